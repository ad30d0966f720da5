/*
 * Builds the manual's table of data files from OutputKinds. Only kinds whose isDataFile() holds
 * get a row or need a note. markdown refuses the table unless notes_ and those kinds name exactly
 * the same outputs. The Written-by column comes from each kind's option and saveLabel, not from
 * the notes. savedList reads OutputKinds::saved() alone and needs no notes.
 */
#include "OutputKindTable.h"

#include "NotesFile.h"

#include <fstream>
#include <set>
#include <sstream>
#include <vector>

#include "output/OutputKinds.h"

namespace {

// A table cell: the pipe would end the cell.
std::string cell(const std::string& text)
{
    std::string out;
    for (char c : text) out += c == '|' ? std::string("\\|") : std::string(1, c);
    return out;
}

// Which program writes the row's file: the console program when it has an
// option, the interactive program when its Save dialog offers it.
std::string writtenBy(const OutputKind& kind)
{
    // option 0 means no console option and a null saveLabel means no Save entry. A kind with both
    // gives "both programs". A kind with neither falls through to "the interactive program".
    if (kind.option != 0 && kind.saveLabel) return "both programs";
    return kind.option != 0 ? "the console program" : "the interactive program";
}

}  // namespace

bool OutputKindTable::readNotes(const std::string& path, std::string& error)
{
    std::map<std::string, NotesFile::Fields> read;
    if (!NotesFile::read(path, "output notes", 1, "name and what it holds", read, error))
        return false;
    // fields[0] is the only field, since NotesFile accepted exactly one per entry.
    for (const auto& [name, fields] : read) notes_[name] = fields[0];
    return true;
}

bool OutputKindTable::markdown(std::string& table, std::string& error) const
{
    std::string missing, extra;
    std::set<std::string> names;
    for (const OutputKind& kind : OutputKinds::all()) {
        // Kinds that are not data files are skipped here and in the rows below, so a note naming
        // one counts as extra.
        if (!kind.isDataFile()) continue;
        names.insert(kind.name);
        if (!notes_.count(kind.name))
            missing += std::string(missing.empty() ? "" : ", ") + kind.name;
    }
    for (const auto& [name, note] : notes_)
        if (!names.count(name)) extra += (extra.empty() ? "" : ", ") + name;
    if (!missing.empty() || !extra.empty()) {
        error.clear();
        if (!missing.empty()) error += "outputs without a note: " + missing;
        if (!extra.empty())
            error += std::string(error.empty() ? "" : "; ") + "notes for no output: " + extra;
        return false;
    }

    std::ostringstream out;
    out << "| Kind | Content | Written by |\n";
    out << "|---|---|---|\n";
    for (const OutputKind& kind : OutputKinds::all())
        if (kind.isDataFile())
            out << "| " << kind.name << " | " << cell(notes_.at(kind.name)) << " | "
                << writtenBy(kind) << " |\n";
    table = out.str();
    return true;
}

std::string OutputKindTable::savedList()
{
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    std::string list;
    // No separator goes before the first name, " or " before the last, and ", " elsewhere: A, B,
    // C, D give "A, B, C or D"; two names give "A or B"; one gives just its name.
    for (std::size_t k = 0; k < saved.size(); ++k)
        list += (k == 0 ? "" : k + 1 == saved.size() ? " or " : ", ") + std::string(saved[k]->name);
    return list;
}
