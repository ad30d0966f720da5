#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"

namespace {

// The table refers to its series: these live as long as the test program.
const DataSeries& series(const char* name, const std::vector<std::pair<double, double>>& xy)
{
    static std::deque<DataSeries> kept;
    DataSeries& s = kept.emplace_back(NameKey(name));
    for (const auto& p : xy)
        s.append(p.second, p.first);  // append takes (y, x)
    return s;
}

std::vector<double> columnValues(const TimeAlignedTable& t, int c)
{
    const double* v = t.column(c);
    if (!v)
        return {};
    return std::vector<double>(v, v + t.rowCount());
}

}  // namespace

TEST(TimeAlignedTable, MergesSeriesOnExactlyEqualX)
{
    TimeAlignedTable t;
    t.addSeries(series("A", {{0, 10}, {1, 11}}));
    t.addSeries(series("B", {{1, 21}, {2, 22}}));
    t.build();
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(columnValues(t, 0), (std::vector<double>{10, 11, -999}));
    EXPECT_EQ(columnValues(t, 1), (std::vector<double>{-999, 21, 22}));

    TimeAlignedTable near;
    near.addSeries(series("A", {{1.0, 1}}));
    near.addSeries(series("B", {{1.001, 2}}));
    near.build();
    EXPECT_EQ(near.rowCount(), 2);
    EXPECT_EQ(columnValues(near, 0), (std::vector<double>{1, -999}));
}

TEST(TimeAlignedTable, RowsAscendEvenForUnsortedSeriesAndLaterDuplicateWins)
{
    TimeAlignedTable t;
    // A time appended after later ones (as a surface point can be).
    t.addSeries(series("T", {{0, 0}, {5, 5}, {3, 3}}));
    // Two points of one series at the same x: the later one is kept.
    t.addSeries(series("P", {{3, 30}, {3, 31}}));
    t.build();
    ASSERT_EQ(t.rowCount(), 3);
    EXPECT_EQ(columnValues(t, 0), (std::vector<double>{0, 3, 5}));
    EXPECT_EQ(columnValues(t, 1), (std::vector<double>{-999, 31, -999}));
}

TEST(TimeAlignedTable, EmptyTableAndLookups)
{
    TimeAlignedTable empty;
    empty.addSeries(series("A", {}));
    empty.build();
    EXPECT_EQ(empty.rowCount(), 0);
    EXPECT_EQ(empty.column(0), nullptr);
    EXPECT_FALSE(empty.firstRowFlagged());

    TimeAlignedTable t;
    t.addSeries(series("A", {{0, 1}}));
    t.addSeries(series("B", {{0, 2}}));
    t.addSeries(series("A", {{0, 3}}));
    t.build();
    ASSERT_NE(t.columnByName(NameKey("A")), nullptr);
    EXPECT_EQ(t.columnByName(NameKey("A")), t.column(0));
    EXPECT_EQ(*t.columnByName(NameKey("A")), 1);
    EXPECT_EQ(t.columnByName(NameKey("B")), t.column(1));
    EXPECT_EQ(t.columnByName(NameKey("C")), nullptr);
    EXPECT_EQ(t.column(3), nullptr);
    EXPECT_EQ(t.column(-1), nullptr);

    // A column added after the build has no values until the next build.
    t.addSeries(series("D", {{1, 4}}));
    EXPECT_EQ(t.column(3), nullptr);
    t.build();
    EXPECT_EQ(t.rowCount(), 2);
    EXPECT_EQ(columnValues(t, 3), (std::vector<double>{-999, 4}));
    EXPECT_EQ(columnValues(t, 0), (std::vector<double>{1, -999}));
}

TEST(TimeAlignedTable, FirstRowFlaggedByLaunchOrSurfacePointOnly)
{
    struct Case {
        int flags;
        bool inFirstRow;
        bool expected;
    };
    const Case cases[] = {
        {2, true, true},    // surface observation of an ascending sounding
        {1, true, true},    // launch observation of a descending sounding
        {4, true, false},   // an override alone
        {1, false, false},  // a launch flag on a later row
    };
    for (const Case& c : cases) {
        DataSeries time{NameKey("QCTime")};
        time.append(-1, -1);
        time.append(0, 0);
        DataSeries pres{NameKey("QCPres")};
        pres.append(1000, c.inFirstRow ? -1 : 0);
        pres.addFlags(0, c.flags);
        TimeAlignedTable t;
        t.addSeries(time);
        t.addSeries(pres);
        t.build();
        EXPECT_EQ(t.firstRowFlagged(), c.expected) << "flags " << c.flags;
    }
}

TEST(TimeAlignedTable, NotANumberTimeGetsARowOfItsOwnAtTheEnd)
{
    const double nan = std::nan("");
    TimeAlignedTable t;
    t.addSeries(series("A", {{1, 10}, {nan, 11}, {0, 12}}));
    t.addSeries(series("B", {{nan, 21}, {1, 22}}));
    t.build();
    ASSERT_EQ(t.rowCount(), 4);
    const std::vector<double> a = columnValues(t, 0);
    const std::vector<double> b = columnValues(t, 1);
    EXPECT_EQ(a[0], 12);
    EXPECT_EQ(a[1], 10);
    EXPECT_EQ(b[1], 22);
    // The two NaN points land in the two last rows, one each.
    EXPECT_EQ(a[2] + a[3] + b[2] + b[3], 11 - 999 + 21 - 999);
}

// Columns whose times interleave in every way (before, between and after the
// rows so far, repeated within a column, wholly among the rows already, an
// empty one, just the rows or the rows up to a point): the rows are the distinct times of all columns in ascending
// order, and each column's value stands in the row of its time.
TEST(TimeAlignedTable, RowsAreTheDistinctTimesOfAllColumnsWhateverTheirOrder)
{
    struct Case {
        const char* what;
        std::vector<std::vector<std::pair<double, double>>> columns;
    };
    const std::vector<Case> cases = {
        {"later column within the first", {{{0, 1}, {1, 2}, {2, 3}}, {{1, 20}, {2, 30}}}},
        {"later column before, between and after",
         {{{1, 1}, {3, 3}}, {{0, 10}, {2, 12}, {4, 14}}, {{2.5, 25}, {5, 35}}}},
        {"later column sharing some times and adding others",
         {{{0, 1}, {2, 2}, {4, 4}}, {{1, 11}, {2, 12}, {3, 13}, {4, 14}, {5, 15}}}},
        {"repeated times within columns",
         {{{0, 1}, {0, 2}, {2, 3}}, {{1, 11}, {1, 12}, {2, 13}, {2, 14}}}},
        {"empty column, then one after all", {{{0, 1}}, {}, {{7, 70}}}},
        {"first column empty", {{}, {{2, 20}, {3, 30}}, {{1, 10}, {3, 31}}}},
        // Later columns that are the rows, or are them up to a point.
        {"later column of just the rows", {{{0, 1}, {1, 2}, {2, 3}}, {{0, 10}, {1, 20}, {2, 30}}}},
        {"later column of the rows' count ending in a repeat",
         {{{0, 1}, {1, 2}, {2, 3}}, {{0, 10}, {1, 20}, {1, 21}}}},
        {"later column of the rows' count ending in a new time", {{{0, 1}, {1, 2}}, {{0, 10}, {5, 50}}}},
        {"later column of the rows and one more", {{{0, 1}, {1, 2}}, {{0, 10}, {1, 20}, {3, 30}}}},
        {"column of the rows, then one adding a row among them",
         {{{0, 1}, {1, 2}}, {{0, 10}, {1, 20}}, {{0.5, 5}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TimeAlignedTable t;
        std::vector<double> expected;
        for (const auto& col : c.columns) {
            t.addSeries(series("S", col));
            for (const auto& p : col) expected.push_back(p.first);
        }
        t.build();
        std::sort(expected.begin(), expected.end());
        expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
        ASSERT_EQ(t.rowCount(), static_cast<int>(expected.size()));
        for (std::size_t k = 0; k < c.columns.size(); ++k) {
            const std::vector<double> values = columnValues(t, static_cast<int>(k));
            std::vector<double> want(expected.size(), -999.0);
            // The later of repeated times wins, as the table takes it.
            for (const auto& p : c.columns[k])
                want[std::lower_bound(expected.begin(), expected.end(), p.first) -
                     expected.begin()] = p.second;
            EXPECT_EQ(values, want) << "column " << k;
        }
    }
}
