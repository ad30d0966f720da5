#pragma once
// The manual's table of the standard processing options, made from the
// code's own option table (StandardConfigSet::definitions) so that names,
// defaults and ranges cannot drift from what the programs use. The unit and
// meaning of each option come from a notes file beside the manual, one
// option a line: name, a tab, the unit ("-" for none), a tab, the meaning.
// Lines that are empty or start with '#' are skipped.
//
// Every option of the code needs a note and every note must name an option
// of the code; otherwise the table is refused with the names at fault.

#include <map>
#include <string>

class OptionTable {
public:
    // Reads the notes; false with error set when the file cannot be read or
    // a line is malformed or repeated.
    bool readNotes(const std::string& path, std::string& error);

    // The Markdown table (header, separator and one row per option in the
    // code's order). False with error set when notes are missing or extra.
    bool markdown(std::string& table, std::string& error) const;

    // The default of a definition as the manual shows it: numbers in the
    // shortest form ("676", "2.5"), texts as they stand, "(empty)" for the
    // empty text.
    static std::string defaultText(int index);
    // "min to max" for numeric options, "text" for text options.
    static std::string rangeText(int index);

private:
    struct Note {
        std::string unit;
        std::string meaning;
    };
    std::map<std::string, Note> notes_;
};
