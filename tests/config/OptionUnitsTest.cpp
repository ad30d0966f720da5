#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "config/StandardConfigSet.h"

// The unit and meaning of each standard option live in one table,
// docs/option-notes.tsv, from which the manual's option table is made. The
// option table in StandardConfigSet.cpp names a row's unit in its trailing
// comment; these tests hold the comments to the notes, so that neither can
// drift from the other.

namespace {

std::string readSource(const std::string& relative)
{
    std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// name -> unit column of the notes.
std::map<std::string, std::string> noteUnits()
{
    std::map<std::string, std::string> units;
    std::istringstream in(readSource("docs/option-notes.tsv"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const auto a = line.find('\t');
        const auto b = line.find('\t', a + 1);
        if (a == std::string::npos || b == std::string::npos) continue;
        units[line.substr(0, a)] = line.substr(a + 1, b - a - 1);
    }
    return units;
}

struct TableRow {
    std::string name;
    std::string comment;   // empty when the row has none
};

// The rows of the option table in the source, with their comments.
std::vector<TableRow> tableRows()
{
    std::vector<TableRow> rows;
    const std::regex row(R"re(^\s*\{OptionName::(\w+),.*\},(?:\s*//\s*(.*\S))?\s*$)re");
    std::istringstream in(readSource("core/config/StandardConfigSet.cpp"));
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_match(line, m, row)) rows.push_back({m[1], m[2]});
    return rows;
}

// Units that need no comment: the value is a switch, a code, an index or a
// count, or a text.
const std::set<std::string> kPlainUnits = {"flag", "-", "code", "index", "count"};

}  // namespace

TEST(OptionUnits, TheSourceTableAndTheNotesNameTheSameOptionsInOrder)
{
    const std::vector<TableRow> rows = tableRows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(StandardConfigSet::definitionCount()))
        << "the rows of the option table were not all found in the source";
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i)
        EXPECT_EQ(rows[i].name, StandardConfigSet::definitions()[i].name) << "row " << i;

    const std::map<std::string, std::string> units = noteUnits();
    EXPECT_EQ(units.size(), rows.size());
    for (const TableRow& r : rows) EXPECT_TRUE(units.count(r.name)) << r.name << " has no note";
}

TEST(OptionUnits, EveryRowCommentNamesTheUnitOfTheNotes)
{
    const std::map<std::string, std::string> units = noteUnits();
    int commented = 0;
    for (const TableRow& r : tableRows()) {
        const auto u = units.find(r.name);
        if (u == units.end()) continue;   // reported by the test above
        const std::string& unit = u->second;
        if (r.comment.empty()) {
            EXPECT_TRUE(kPlainUnits.count(unit))
                << r.name << ": the notes give the unit \"" << unit
                << "\" but the table's row names none";
            continue;
        }
        ++commented;
        const bool named = r.comment == unit || r.comment.rfind(unit + " ", 0) == 0;
        EXPECT_TRUE(named) << r.name << ": the row's comment \"" << r.comment
                           << "\" does not begin with the notes' unit \"" << unit << "\"";
    }
    EXPECT_GE(commented, 30) << "the table's unit comments were not read";
}

// The outlier limits are factors of the residual standard deviation of the
// check's straight-line fit, not amounts in the unit of their quantity.
TEST(OptionUnits, OutlierLimitsAreFactorsOfTheResidualDeviation)
{
    const std::map<std::string, std::string> units = noteUnits();
    int seen = 0;
    for (const TableRow& r : tableRows()) {
        if (r.name.size() < 7 || r.name.compare(r.name.size() - 7, 7, "Outlier") != 0) continue;
        ++seen;
        EXPECT_EQ(units.at(r.name), "factor") << r.name;
        EXPECT_NE(r.comment.find("residual"), std::string::npos) << r.name << ": " << r.comment;
    }
    EXPECT_EQ(seen, 4);
}
