#pragma once

#include <span>
#include <string>

#include "input/InputKind.h"

// The table of the input kinds, which the type detection of SoundingFile
// reads. A file with the CLASS header layout is a CLASS file whatever its
// texts say; any other file is of the first kind whose keyword its
// lower-cased first line holds, tried in the order of the table, and a
// CLASS file when it holds none:
//
//   file type  kind   keyword   system kind  rh sensors, CRC, transmission
//   6          CSV    "csv"     5            -
//   1          VORNE  "vorne"   2            -
//   3          Lofta  "lofta"   0            yes
//   4          QUVAN  "quvan"   0            yes
//   5          PIRL   "pirl"    4            -
//   2          CLASS  (none)    1            -
//   0          no reader        5            -
//
// A new input kind is its reader's files and one row here, placed where
// its keyword is to be tried.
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
