#pragma once
// The manual's table of the data files the programs write and its list of
// those the Save dialog offers, made from the code's own table of outputs
// (OutputKinds) so that the outputs and which program writes each cannot
// drift from the programs. What each file holds comes from a notes file
// beside the manual, one output a line: its name, a tab, what the file
// holds. Lines that are empty or start with '#' are skipped.
//
// Every data file of the code needs a note and every note must name one;
// otherwise the table is refused with the names at fault. The coded
// message is no data file and has no row.

#include <map>
#include <string>

class OutputKindTable {
public:
    // Reads the notes; false with error set when the file cannot be read or
    // a line is malformed or repeated.
    bool readNotes(const std::string& path, std::string& error);

    // The Markdown table (header, separator and one row per data file in
    // the table's order: name, what it holds, which program writes it).
    // False with error set when notes are missing or extra.
    bool markdown(std::string& table, std::string& error) const;

    // The names of the outputs the Save dialog offers, in its order:
    // "CLASS, netCDF, CSV or IXO".
    static std::string savedList();

private:
    std::map<std::string, std::string> notes_;
};
