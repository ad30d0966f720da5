#include <gtest/gtest.h>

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
