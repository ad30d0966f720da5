/*
 * Checks how DataTablePages lays PrintColumns out as printed pages. Rows go 56 to a page, and each
 * page holds a header line of the column names, a line of one space, and then its rows. Each cell
 * is the value in its column's format followed by one space, and a -999 value prints as blanks.
 * headerLine and cellText are also tested on their own, and the last test checks that a
 * PrintColumn copied into a vector keeps its values pointer and settings.
 */
#include "report/DataTablePages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Row i holds start + i, so with start 0 the first row on each page prints its own row index,
// which the paging test uses to check where pages split.
std::vector<double> ramp(int n, double start)
{
    std::vector<double> v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        v[static_cast<size_t>(i)] = start + i;
    }
    return v;
}

}  // namespace

TEST(DataTablePages, RowsSplitIntoPagesOf56)
{
    struct Case {
        int rows;
        std::vector<int> rowsPerPage;
    };
    // Row counts around the page boundary: no rows give no pages at all, and 57 gives a full page
    // plus a page of one row.
    const std::vector<Case> cases = {
        {0, {}}, {1, {1}}, {56, {56}}, {57, {56, 1}}, {112, {56, 56}}, {113, {56, 56, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("rows " + std::to_string(c.rows));
        const std::vector<double> time = ramp(c.rows, 0.0);
        const std::vector<PrintColumn> cols = {PrintColumn(time.data(), "%6.1f", 6, "Time")};
        DataTablePages pages(cols, c.rows, "Raw data", "stamp");
        ASSERT_EQ(pages.size(), static_cast<int>(c.rowsPerPage.size()));
        int row = 0;
        for (int p = 0; p < pages.size(); ++p) {
            const PrintPage* page = pages.pages[static_cast<size_t>(p)];
            EXPECT_EQ(page->title(), "Raw data");
            EXPECT_EQ(page->footer(), "stamp");
            // The two extra lines are the header line and the one-space line above the rows.
            ASSERT_EQ(static_cast<int>(page->lines.size()), c.rowsPerPage[p] + 2);
            EXPECT_EQ(page->lines[0], "  Time ");
            EXPECT_EQ(page->lines[1], " ");
            // The rows continue where the previous page stopped.
            char expect[32];
            // For example, the second page of the 57-row case must begin with " 56.0 ", the row
            // after the 56 on page one.
            std::snprintf(expect, sizeof expect, "%6.1f ", static_cast<double>(row));
            EXPECT_EQ(page->lines[2], expect);
            row += c.rowsPerPage[p];
        }
        EXPECT_EQ(row, c.rows);
    }
}

TEST(DataTablePages, HeaderPadsNamesToTheirWidthAndKeepsLongNames)
{
    const double v[1] = {1.0};
    const std::vector<PrintColumn> cols = {
        PrintColumn(v, "%6.1f", 6, "Pres"),
        PrintColumn(v, "%3.0f", 3, "Status"),   // longer than its width
        PrintColumn(v, "%11.1f", 11, "Lat"),
    };
    // Each name is right-aligned to its column width and followed by one space. "Pres" becomes "
    // Pres" and "Lat" gets eight blanks in front, while "Status" is longer than its width 3 and is
    // kept whole, not cut.
    EXPECT_EQ(DataTablePages::headerLine(cols), "  Pres Status         Lat ");
}

TEST(DataTablePages, EmptyCellsKeepTheColumnsAligned)
{
    const double values[3] = {12.34, -999.0, -5.0};
    struct Case {
        int width;
        std::string format;
        std::vector<std::string> cells;
    };
    // The -999 value gives width + 1 blanks, so an empty cell is as wide as a filled one, until
    // the cap of 19. At width 25 the empty cell has 19 blanks where a filled cell has 26
    // characters.
    const std::vector<Case> cases = {
        {6, "%6.1f", {"  12.3 ", "       ", "  -5.0 "}},
        {11, "%11.1f", {"       12.3 ", "            ", "       -5.0 "}},
        {6, "%6.0f", {"    12 ", "       ", "    -5 "}},
        {18, "%18.2f", {std::string(13, ' ') + "12.34 ", std::string(19, ' '),
                        std::string(13, ' ') + "-5.00 "}},
        // Wider columns get at most 19 blanks for an empty cell.
        {25, "%25.1f", {std::string(21, ' ') + "12.3 ", std::string(19, ' '),
                        std::string(21, ' ') + "-5.0 "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.width));
        const PrintColumn col(values, c.format, c.width, "X");
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(DataTablePages::cellText(col, r), c.cells[static_cast<size_t>(r)]);
        }
    }
}

TEST(DataTablePages, RowLineJoinsTheCellsOfEveryColumn)
{
    const double time[2] = {-1.0, 10.0};
    const double pres[2] = {1013.2, -999.0};
    const double sats[2] = {-999.0, 7.0};
    const std::vector<PrintColumn> cols = {
        PrintColumn(time, "%6.1f", 6, "Time"),
        PrintColumn(pres, "%6.1f", 6, "Pres"),
        PrintColumn(sats, "%6.0f", 6, "Sats"),
    };
    DataTablePages pages(cols, 2, "QC", "");
    ASSERT_EQ(pages.size(), 1);
    const std::vector<std::string>& lines = pages.pages[0]->lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "  Time   Pres   Sats ");
    // The missing Sats value still gives 7 blanks, so the line keeps the full width of three
    // 7-character cells.
    EXPECT_EQ(lines[2], "  -1.0 1013.2        ");
    EXPECT_EQ(lines[3], "  10.0 " + std::string(7, ' ') + "     7 ");
}

TEST(PrintColumn, CopiesKeepTheSameValuesAndSettings)
{
    const double v[2] = {1.5, 2.5};
    const PrintColumn a(v, "%6.1f", 6, "Wspd");
    std::vector<PrintColumn> list;
    list.push_back(a);
    // This compares pointers: the copy refers to the caller's array and does not copy the values,
    // so the array must outlive every column made from it.
    EXPECT_EQ(list[0].values(), v);
    EXPECT_EQ(list[0].format(), "%6.1f");
    EXPECT_EQ(list[0].width(), 6);
    EXPECT_EQ(list[0].name(), "Wspd");
}
