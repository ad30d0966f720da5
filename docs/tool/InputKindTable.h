#pragma once
// The manual's table of the input kinds and its list of their keywords,
// made from the code's own table (InputKinds) so that the kinds, their
// keywords and the order in which the keywords are tried cannot drift from
// what the programs read. What each kind is comes from a notes file beside
// the manual, one kind a line: its name, a tab, what it is. Lines that are
// empty or start with '#' are skipped.
//
// Every kind of the code needs a note and every note must name a kind of
// the code; otherwise the table is refused with the names at fault.

#include <map>
#include <string>

class InputKindTable {
public:
    // Reads the notes; false with error set when the file cannot be read or
    // a line is malformed or repeated.
    bool readNotes(const std::string& path, std::string& error);

    // The Markdown table (header, separator and one row per kind: the keyed
    // kinds in the order their keywords are tried, then the kind of a file
    // without a keyword). False with error set when notes are missing or
    // extra.
    bool markdown(std::string& table, std::string& error) const;

    // The keywords in the order they are tried, each in double quotes:
    // "csv", "vorne", ...
    static std::string quotedKeywords();
    // The same as the programs name them in a message: csv, vorne, ...
    static std::string keywordList();

private:
    std::map<std::string, std::string> notes_;
};
