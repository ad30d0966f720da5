// The printed reports of the levels and of the coded message.

#include "levels/Level.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "report/PrintPageList.h"
#include "sounding/SoundingHeader.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

std::unique_ptr<Levels> emptyLevels()
{
    return std::make_unique<Levels>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0,
                                    10.0, 10.0, 10.0, 10.0, false, 0.0, 60.0, -999.0);
}

// n levels with a time and a pressure each.
std::unique_ptr<Levels> levelsOf(int n)
{
    std::unique_ptr<Levels> levels = emptyLevels();
    // The list is cleared of whatever the constructor put in it, so size() equals n.
    levels->levels().clear();
    for (int i = 0; i < n; ++i) {
        Level l(0);
        l.setValue(LevelVariable::Time, i);
        // Time and pressure differ on each level, so rows out of order fail the comparisons.
        l.setValue(LevelVariable::Pressure, 1000.0 - i);
        levels->levels().push_back(l);
    }
    return levels;
}

// A message of n lines: one group on a line of its own each.
WMOMessage messageOf(int n)
{
    WMOMessage message;
    WMOPart part(nullptr, 0, SoundingHeader());
    // Only the one section built below remains in the part.
    part.sections().clear();
    WMOSection section(nullptr, 0);
    for (int i = 0; i < n; ++i) {
        // Group texts 10000, 10001, ... are distinct, so a line missing or out of order on a page
        // shows up.
        section.addGroup(WMOGroup(std::to_string(10000 + i), true));
    }
    part.sections().push_back(section);
    message.addPart(part);
    return message;
}

}  // namespace

TEST(LevelsPrintPages, FiftyLevelsAPageEachPageWithTheHeader)
{
    struct Case {
        int levels;
        std::vector<int> rows;
    };
    // Fifty rows fill a page: 51 levels give 50 + 1, 101 give 50 + 50 + 1, and no levels give an
    // empty list rather than null.
    const std::vector<Case> cases = {{0, {}}, {1, {1}}, {50, {50}}, {51, {50, 1}},
                                     {101, {50, 50, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("levels " + std::to_string(c.levels));
        std::unique_ptr<Levels> levels = levelsOf(c.levels);
        ASSERT_EQ(levels->size(), c.levels);
        std::unique_ptr<PrintPageList> pages(levels->printPages());
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->size(), static_cast<int>(c.rows.size()));
        int index = 0;
        for (int p = 0; p < pages->size(); ++p) {
            const PrintPage* page = pages->pages[static_cast<size_t>(p)];
            EXPECT_EQ(page->title(), "Levels");
            // Each page holds the column header, a blank line and its rows, so 50 rows make 52
            // lines.
            ASSERT_EQ(static_cast<int>(page->lines.size()), c.rows[p] + 2);
            EXPECT_EQ(page->lines[0], "    Time     Pres    T Dry       RH    Speed      Dir      Alt     Type   ");
            // The blank line is a single space, not an empty string.
            EXPECT_EQ(page->lines[1], " ");
            for (int r = 0; r < c.rows[p]; ++r) {
                // The running index continues across pages, so row 50 opens the second page.
                EXPECT_EQ(page->lines[static_cast<size_t>(r + 2)], levels->printRow(index + r));
            }
            index += c.rows[p];
        }
    }
}

TEST(LevelsPrintPages, RowPrintsPresentValuesAndBlanksForAbsentOnes)
{
    std::unique_ptr<Levels> levels = emptyLevels();
    levels->levels().clear();
    Level l(0);
    l.setValue(LevelVariable::Time, 12.3);
    l.setValue(LevelVariable::Pressure, 850.0);
    l.setValue(LevelVariable::Altitude, 1457.0);
    levels->levels().push_back(l);
    const std::string nine(9, ' ');
    // Each absent variable (T Dry, RH, Speed, Dir) prints as nine spaces, keeping the later
    // columns aligned.
    EXPECT_EQ(levels->printRow(0), "    12.3    850.0 " + nine + nine + nine + nine +
                                       "  1457.0 " + l.kindName());
    // An index outside the list, past the end or negative, prints as an empty string.
    EXPECT_EQ(levels->printRow(1), "");
    EXPECT_EQ(levels->printRow(-1), "");
}

TEST(WMOMessagePrintPages, FortyEightLinesAPage)
{
    struct Case {
        int lines;
        std::vector<int> perPage;
    };
    // Pages hold 48 lines with no header line: 49 lines give 48 + 1, and 97 give 48 + 48 + 1.
    const std::vector<Case> cases = {{0, {}}, {1, {1}}, {48, {48}}, {49, {48, 1}},
                                     {97, {48, 48, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lines " + std::to_string(c.lines));
        const WMOMessage message = messageOf(c.lines);
        const std::vector<std::string> text = message.lines();
        ASSERT_EQ(static_cast<int>(text.size()), c.lines);
        std::unique_ptr<PrintPageList> pages(message.printPages());
        ASSERT_NE(pages, nullptr);
        ASSERT_EQ(pages->size(), static_cast<int>(c.perPage.size()));
        size_t next = 0;
        for (int p = 0; p < pages->size(); ++p) {
            const PrintPage* page = pages->pages[static_cast<size_t>(p)];
            EXPECT_EQ(page->title(), "WMO Message");
            EXPECT_TRUE(page->footer().empty());
            ASSERT_EQ(static_cast<int>(page->lines.size()), c.perPage[p]);
            for (const std::string& line : page->lines) {
                EXPECT_EQ(line, text[next++]);
            }
        }
        // Every line of the message is printed once, in order, and none is added.
        EXPECT_EQ(next, text.size());
    }
}
