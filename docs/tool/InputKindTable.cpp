/*
 * Builds the manual's input-kind table and keyword lists from InputKinds. readNotes fills notes_
 * from a notes file with one field per line. markdown checks notes_ against the code's kinds
 * before writing rows in the order kinds() gives. readNotes has to run first, or every kind is
 * reported as missing. The two keyword lists use only the keyed kinds and need no notes.
 */
#include "InputKindTable.h"

#include "NotesFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "input/InputKinds.h"

namespace {

// The kinds of the code in the manual's order: the keyed ones as they are
// tried, then the fallback.
std::vector<const InputKind*> kinds()
{
    std::vector<const InputKind*> all;
    for (const InputKind& kind : InputKinds::keyed()) all.push_back(&kind);
    // The fallback is appended after all keyed kinds, so it is always the table's last row.
    all.push_back(&InputKinds::fallback());
    return all;
}

// A table cell: the pipe would end the cell.
std::string cell(const std::string& text)
{
    std::string out;
    // Each pipe becomes backslash-pipe: "a|b" gives "a\|b".
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

std::string joined(const std::string& quote)
{
    // Joins the keyed kinds' keywords with ", ", each wrapped in quote. With a double quote and
    // the keywords csv and vorne, this gives "csv", "vorne". The fallback is left out.
    std::string list;
    for (const InputKind& kind : InputKinds::keyed())
        list += (list.empty() ? "" : ", ") + quote + kind.keyword + quote;
    return list;
}

}  // namespace

bool InputKindTable::readNotes(const std::string& path, std::string& error)
{
    std::map<std::string, NotesFile::Fields> read;
    if (!NotesFile::read(path, "input kind notes", 1, "name and what it is", read, error))
        return false;
    // fields[0] is the only field, since NotesFile accepted exactly one per entry.
    for (const auto& [name, fields] : read) notes_[name] = fields[0];
    return true;
}

bool InputKindTable::markdown(std::string& table, std::string& error) const
{
    // Both lists are filled in full before failing, so a single run reports every mismatch at
    // once.
    std::string missing, extra;
    std::set<std::string> names;
    for (const InputKind* kind : kinds()) {
        names.insert(kind->name);
        if (!notes_.count(kind->name))
            missing += std::string(missing.empty() ? "" : ", ") + kind->name;
    }
    for (const auto& [name, note] : notes_)
        if (!names.count(name)) extra += (extra.empty() ? "" : ", ") + name;
    if (!missing.empty() || !extra.empty()) {
        error.clear();
        if (!missing.empty()) error += "input kinds without a note: " + missing;
        // When both lists are present, "; " joins them into one message.
        if (!extra.empty())
            error += std::string(error.empty() ? "" : "; ") + "notes for no input kind: " + extra;
        return false;
    }

    std::ostringstream out;
    out << "| Kind | Keyword | What it is |\n";
    out << "|---|---|---|\n";
    for (const InputKind* kind : kinds())
        out << "| " << kind->name << " | " << (kind->keyword ? kind->keyword : "(none)") << " | "
            << cell(notes_.at(kind->name)) << " |\n";
    table = out.str();
    return true;
}

std::string InputKindTable::quotedKeywords() { return joined("\""); }

std::string InputKindTable::keywordList() { return joined(""); }
