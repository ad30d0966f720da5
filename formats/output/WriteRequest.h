#pragma once

#include <string>

#include "output/SoundingWriter.h"
#include "output/WriterColumns.h"
#include "sounding/SoundingHeader.h"

// One data file to write with an output's writer (OutputKind::write): the
// writers' arguments, the columns by name (WriterColumns). The header and
// the attributes are not owned and must outlive the write.
struct WriteRequest : WriterColumns {
    std::string fileName;   // in the writer's error texts
    int rowCount = 0;
    const SoundingHeader* header = nullptr;
    const WriterAttributes* attributes = nullptr;
    // CSV only: the attribute lines are written, and the first row (a
    // launch or surface row) is left out of the data lines.
    bool withAttributes = false;
    bool skipFirstRow = false;
};
