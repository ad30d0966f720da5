/*
 * Builds the manual's option table from StandardConfigSet::definitions. readNotes fills notes_
 * with each option's unit and meaning. markdown checks that notes and definitions name the same
 * options, then writes one row per definition in index order. defaultText and rangeText format a
 * definition's values for the Default and Range columns and need no notes.
 */
#include "OptionTable.h"

#include "NotesFile.h"

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

#include "config/StandardConfigSet.h"

namespace {

std::string shortNumber(double v)
{
    char buf[64];
    // %.10g keeps at most ten significant digits and drops trailing zeros: 676.0 gives "676", 2.5
    // gives "2.5", and 0.1 gives "0.1" instead of its full binary expansion.
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A table cell: the pipe would end the cell.
std::string cell(const std::string& text)
{
    std::string out;
    for (char c : text) {
        if (c == '|')
            out += "\\|";
        else
            out += c;
    }
    return out;
}

}  // namespace

bool OptionTable::readNotes(const std::string& path, std::string& error)
{
    std::map<std::string, NotesFile::Fields> read;
    if (!NotesFile::read(path, "option notes", 2, "name, unit and meaning", read, error))
        return false;
    // fields[0] is the unit and fields[1] the meaning, in the file's column order.
    for (const auto& [name, fields] : read) notes_[name] = Note{fields[0], fields[1]};
    return true;
}

std::string OptionTable::defaultText(int index)
{
    // index is not range-checked; callers pass 0 to definitionCount() - 1.
    const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[index];
    if (d.numeric)
        return shortNumber(d.defaultValue);
    // A null defaultText is treated as empty text, which the next line shows as "(empty)".
    const std::string text = d.defaultText ? d.defaultText : "";
    return text.empty() ? "(empty)" : text;
}

std::string OptionTable::rangeText(int index)
{
    const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[index];
    if (!d.numeric)
        return "text";
    // Both bounds are formatted like defaults: a min of 0 and a max of 5000 give "0 to 5000".
    return shortNumber(d.min) + " to " + shortNumber(d.max);
}

bool OptionTable::markdown(std::string& table, std::string& error) const
{
    const StandardConfigSet::Definition* defs = StandardConfigSet::definitions();
    const int count = StandardConfigSet::definitionCount();
    std::string missing, extra;
    std::set<std::string> names;
    // Every missing and extra name is collected before failing, so one run reports all of them.
    for (int i = 0; i < count; ++i) {
        names.insert(defs[i].name);
        if (!notes_.count(defs[i].name))
            missing += std::string(missing.empty() ? "" : ", ") + defs[i].name;
    }
    for (const auto& [name, note] : notes_) {
        if (!names.count(name))
            extra += (extra.empty() ? "" : ", ") + name;
    }
    if (!missing.empty() || !extra.empty()) {
        error.clear();
        if (!missing.empty())
            error += "options without a note: " + missing;
        if (!extra.empty())
            error += std::string(error.empty() ? "" : "; ") + "notes for no option: " + extra;
        return false;
    }

    std::ostringstream out;
    out << "| Option | Default | Range | Unit | Meaning |\n";
    out << "|---|---|---|---|---|\n";
    for (int i = 0; i < count; ++i) {
        // at() cannot throw here: the check above proved that every definition has a note.
        const Note& note = notes_.at(defs[i].name);
        // A unit of "-" means none and leaves the Unit cell empty. rangeText is not escaped, as it
        // holds only numbers or "text".
        out << "| " << defs[i].name << " | " << cell(defaultText(i)) << " | " << rangeText(i)
            << " | " << cell(note.unit == "-" ? "" : note.unit) << " | " << cell(note.meaning)
            << " |\n";
    }
    table = out.str();
    return true;
}
