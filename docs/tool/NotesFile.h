#pragma once
// A notes file beside the manual: one entry a line, its name and then its
// fields, separated by tabs; lines that are empty or start with '#' are
// skipped, and a CR before the line end is dropped. The option, input-kind
// and output tables each read their notes through it.

#include <map>
#include <string>
#include <vector>

class NotesFile {
public:
    using Fields = std::vector<std::string>;

    // Reads the file into notes (name -> its fields). Every entry must have
    // exactly fieldCount non-empty fields after its name; false with error
    // set ("cannot read the <what> <path>", "<path>:<line>: expected
    // <expected>", "<path>:<line>: <name> noted twice") otherwise.
    static bool read(const std::string& path, const std::string& what, std::size_t fieldCount,
                     const std::string& expected, std::map<std::string, Fields>& notes,
                     std::string& error);
};
