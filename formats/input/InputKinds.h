#pragma once

#include <span>
#include <string>

#include "input/InputKind.h"

// The table of the input kinds, which the type detection of SoundingFile
// reads; its rows are in InputKinds.cpp, one InputKind each (file type,
// keyword, name, system kind, what its files carry, reader). A file with
// the CLASS header layout is a CLASS file whatever its texts say; any other
// file is of the first kind whose keyword its lower-cased first line holds,
// tried in the order of the rows, and of the fallback kind (CLASS) when it
// holds none.
//
// A new input kind is its reader's files and one row there, placed where
// its keyword is to be tried (docs/architecture.md lists the rest).
class InputKinds {
public:
    // The kinds with a keyword, in the order in which they are tried.
    static std::span<const InputKind> keyed();
    // The kind of a file whose first line holds no keyword (CLASS).
    static const InputKind& fallback();
    // The row of a file that gave no reader (not read, empty, refused).
    static const InputKind& none();
    // The first keyed kind whose keyword lowerFirstLine holds, else the
    // fallback.
    static const InputKind& detect(const std::string& lowerFirstLine);
};
