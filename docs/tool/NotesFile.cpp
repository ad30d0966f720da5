/*
 * Parses a tab-separated notes file line by line into a map from each entry's first field to its
 * other fields. It stops at the first bad or repeated line, with that line's number in error.
 */
#include "NotesFile.h"

#include <fstream>

bool NotesFile::read(const std::string& path, const std::string& what, std::size_t fieldCount,
                     const std::string& expected, std::map<std::string, Fields>& notes,
                     std::string& error)
{
    std::ifstream in(path);
    if (!in) {
        error = "cannot read the " + what + " " + path;
        return false;
    }
    std::string line;
    // number counts every line read, skipped ones included, so positions in error match the file.
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Dropping the CR of a CRLF file keeps it out of the last field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        Fields parts;
        std::string::size_type from = 0;
        // Splits at every tab: "a\t\tb" gives three parts with an empty middle one, which the
        // check below refuses, as it does a trailing tab.
        for (;;) {
            const std::string::size_type tab = line.find('\t', from);
            parts.push_back(line.substr(from, tab == std::string::npos ? tab : tab - from));
            if (tab == std::string::npos) break;
            from = tab + 1;
        }
        // fieldCount + 1 because the name is counted as a part.
        bool wellFormed = parts.size() == fieldCount + 1;
        for (const std::string& part : parts) wellFormed = wellFormed && !part.empty();
        if (!wellFormed) {
            error = path + ":" + std::to_string(number) + ": expected " + expected;
            return false;
        }
        const std::string name = parts.front();
        // Repeats are checked against notes as passed in, so entries already in the map also
        // count.
        if (notes.count(name)) {
            error = path + ":" + std::to_string(number) + ": " + name + " noted twice";
            return false;
        }
        parts.erase(parts.begin());
        notes[name] = std::move(parts);
    }
    return true;
}
