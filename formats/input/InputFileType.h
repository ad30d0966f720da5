#pragma once

// The file type codes of the input kinds: which reader a file was given
// (SoundingFile::fileType, the rows of InputKinds). A new kind takes the
// next code after the highest.
struct InputFileType {
    enum Code {
        TYPE_NONE = 0,   // no reader: stream not good, empty file or first line
        TYPE_VORNE = 1,
        TYPE_CLASS = 2,
        TYPE_LOFTA = 3,
        TYPE_QUVAN = 4,
        TYPE_PIRL = 5,
        TYPE_CSV = 6
    };
};
