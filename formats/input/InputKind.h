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

    int fileType;          // InputFileType::Code
    // Looked for anywhere in the lower-cased first line; null for the kind
    // taken when no keyword is found, and for the row of no reader.
    const char* keyword;
    const char* name;      // the kind's name in messages
    // The code of the sounding system that writes the kind's files, as the
    // run reports it (RawSounding::systemKind, ProcessingRun::systemKind):
    // 0 Lofta and QUVAN, 1 CLASS, 2 VORNE, 4 PIRL, 5 CSV and the row of no
    // reader; 3 is never reported. The processing asks the capabilities,
    // never this code, so a new kind takes a code of its own: the next after
    // the highest in the table (6 for a seventh kind).
    int systemKind;
    SoundingCapabilities capabilities;
    ReaderFactory createReader;  // null for the row of no reader
};
