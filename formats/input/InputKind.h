#pragma once

#include <istream>
#include <string>

#include "sounding/SoundingCapabilities.h"

class SoundingReader;

// One input kind: how its files are told apart, the reader that reads
// them, its name in messages, and what its files carry. The rows are in
// InputKinds.
struct InputKind {
    // Creates the kind's reader, which reads the rest of input; firstLine
    // is the file's first line, already read.
    using ReaderFactory = SoundingReader* (*)(std::istream& input, const std::string& firstLine);

    int fileType;          // SoundingFile::FileType
    // Looked for anywhere in the lower-cased first line; null for the kind
    // taken when no keyword is found, and for the row of no reader.
    const char* keyword;
    const char* name;      // the kind's name in messages
    int systemKind;        // RawSounding::systemKind
    SoundingCapabilities capabilities;
    ReaderFactory createReader;  // null for the row of no reader
};
