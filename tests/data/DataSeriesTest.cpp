/*
 * Unit tests that pin down DataSeries, a named sequence of points each holding a value, an x and
 * flag bits, along with DataPoint, IndexedPoint, NameKey and LinearFit. Small helpers build a
 * series from parallel x and y vectors, and a plain front-to-back interpolation scan serves as the
 * oracle for yAt. The tests cover deep copies and moves, the remembered-position lowerBound
 * checked against std::lower_bound under many query orders and after edits, interpolation and
 * extrapolation look-ups, sorted insertion, removals by range, mask and value, least-squares fits,
 * text dumps and the intersection of two series on x.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/DataSeries.h"
#include "data/IndexedPoint.h"
#include "data/LinearFit.h"
#include "data/NameKey.h"

namespace {

// Appends ys[i] at xs[i] in order (append takes the value first, then x); ys must be at least as
// long as xs because it is indexed by xs.size().
DataSeries makeSeries(const std::vector<double>& xs, const std::vector<double>& ys,
                      const char* name = "S")
{
    DataSeries s(name);
    for (std::size_t i = 0; i < xs.size(); ++i) s.append(ys[i], xs[i]);
    return s;
}

DataSeries makeSeries(const std::vector<double>& xs)
{
    // Uses the x values as the y values too, for tests that only look at x positions.
    return makeSeries(xs, xs);
}

std::vector<double> xsOf(const DataSeries& s)
{
    return s.xValues();
}

// The interpolation rule written out as a scan over every pair from the
// front; the series' own look-up must agree with it.
bool referenceYAt(const DataSeries& s, double x, double maxGap, double& out)
{
    if (s.size() == 0) return false;
    // A lone point answers only an exact x match, and no gap check applies to it.
    if (s.size() == 1) {
        if (s.x(0) != x) return false;
        out = s.y(0);
        return true;
    }
    // Pairs are scanned from the front, so with repeated or unsorted x the first pair that holds x
    // wins; an exact match on either end returns the stored y before any gap test, which also
    // keeps a zero-width pair from reaching the division.
    for (int i = 1; i < s.size(); ++i) {
        double a = s.x(i - 1), b = s.x(i);
        if (x == a) { out = s.y(i - 1); return true; }
        if (x == b) { out = s.y(i); return true; }
        // Either orientation counts, so a descending pair in an unsorted series still brackets x.
        if ((a <= x && x <= b) || (b <= x && x <= a)) {
            // A bracketing pair wider than maxGap ends the search in failure; later pairs are not
            // tried.
            if (std::fabs(b - a) > maxGap) return false;
            // Example: a = 0, b = 10 with y 10 and 20 and x = 5 gives 10 + 10 * 5 / 10 = 15.
            out = s.y(i - 1) + (s.y(i) - s.y(i - 1)) * (x - a) / (b - a);
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(DataPoint, ValueComesFirstAndFlagsOnlyAccumulate)
{
    DataPoint p(7.0, 3.0);
    EXPECT_EQ(p.y(), 7.0);
    EXPECT_EQ(p.x(), 3.0);
    // addFlags ORs bits in, so 1 then 4 gives 5; testFlags(m) holds only when every bit of m is
    // set, so 0 always passes and 3 fails because bit value 2 is missing from 5.
    EXPECT_EQ(p.flags(), 0);
    p.addFlags(1);
    p.addFlags(4);
    EXPECT_EQ(p.flags(), 5);
    EXPECT_TRUE(p.testFlags(5));
    EXPECT_TRUE(p.testFlags(0));
    EXPECT_FALSE(p.testFlags(3));
    EXPECT_TRUE(DataPoint(0, 1).lessByX(DataPoint(0, 2)));
    // lessByX is strict: equal x is not less.
    EXPECT_FALSE(DataPoint(0, 2).lessByX(DataPoint(0, 2)));
    IndexedPoint ip(1.5, 2.5, 3);
    EXPECT_EQ(ip.column(), 3);
    EXPECT_EQ(ip.x(), 2.5);
}

TEST(NameKey, OrdersByPlainByteComparison)
{
    // Plain byte order puts 'U' before 'u', and a name before any longer name it prefixes.
    EXPECT_TRUE(NameKey("QCU") < NameKey("QCu"));     // upper case first
    EXPECT_TRUE(NameKey("Raw") < NameKey("RawPres"));
    EXPECT_TRUE(NameKey(std::string("a")).equals(NameKey("a")));
    EXPECT_TRUE(NameKey("a").differs(NameKey("b")));
    EXPECT_EQ(NameKey().name(), "");
}

TEST(DataSeries, ConstructionNamesAndDeepCopies)
{
    DataSeries unnamed;
    // A default-constructed series is named "Unassigned" and, being empty, reports lastIndex -1.
    EXPECT_EQ(unnamed.name().name(), "Unassigned");
    EXPECT_EQ(unnamed.lastIndex(), -1);

    DataSeries a = makeSeries({0, 1, 2}, {1, 3, 5}, "A");
    a.addFlags(0, 2);
    // Both copies are taken before a is changed; the setY and append that follow must not reach
    // them, so points and flags are copied, not shared.
    DataSeries b(a, NameKey("B"));
    DataSeries c(a);
    a.setY(0, 100);
    a.append(9, 3);
    EXPECT_EQ(b.name().name(), "B");
    EXPECT_EQ(c.name().name(), "A");
    EXPECT_EQ(b.size(), 3);
    EXPECT_EQ(b.y(0), 1);
    EXPECT_EQ(b.flags(0), 2);
    EXPECT_EQ(c.y(0), 1);

    // xArray and yArray hand back new[] arrays that the caller owns and must delete[].
    double* xs = b.xArray();
    double* ys = b.yArray();
    EXPECT_EQ(xs[2], 2);
    EXPECT_EQ(ys[2], 5);
    delete[] xs;
    delete[] ys;
}

// A move hands over the points themselves; the emptied series stays usable
// (its remembered look-up position does not outlive its points).
TEST(DataSeries, MovesTakeThePointsAndLeaveAUsableEmptySeries)
{
    DataSeries a = makeSeries({0, 1, 2, 3}, {1, 3, 5, 7}, "A");
    double y = 0;
    ASSERT_TRUE(a.yAt(2.5, 10, y));  // leaves the look-up position at the end
    // The buffer address is kept so the move can be shown to hand over the same storage instead of
    // copying it.
    const DataPoint* storage = a.points().data();
    DataSeries b(std::move(a));
    EXPECT_EQ(b.points().data(), storage);
    EXPECT_EQ(b.size(), 4);
    EXPECT_EQ(b.name().name(), "A");
    EXPECT_TRUE(a.empty());
    EXPECT_FALSE(a.yAt(2.5, 10, y));
    // The value 4 at x 0.5 is the only point, so the look-up succeeds by exact match from whatever
    // position the series kept.
    a.append(4, 0.5);
    ASSERT_TRUE(a.yAt(0.5, 10, y));
    EXPECT_EQ(y, 4);

    DataSeries c(NameKey("C"));
    c = std::move(b);
    EXPECT_EQ(c.points().data(), storage);
    EXPECT_EQ(c.name().name(), "A");
    EXPECT_TRUE(b.empty());
    // With no points, lowerBound of any x is 0, the size.
    EXPECT_EQ(b.lowerBound(1.0), 0);
    ASSERT_TRUE(c.yAt(0.5, 10, y));
    // c holds x 0..3 with y 1, 3, 5, 7, so x 0.5 lies halfway between 1 and 3 and gives 2.
    EXPECT_EQ(y, 2);
}

// The search starts from its last answer: whatever the order of the
// look-ups (forward one point at a time, forward by strides, backward,
// jumping about), each answer is the first point not before x, ties and
// the ends included.
TEST(DataSeries, LowerBoundFromAnyLastAnswerIsTheFirstPointNotBefore)
{
    std::vector<double> xs;
    // floor(i / 3) gives 0,0,0,1,1,1,...,99, so each tie must resolve to the first of its three
    // copies.
    for (int i = 0; i < 300; ++i) xs.push_back(std::floor(i / 3.0));  // each x three times
    const DataSeries s = makeSeries(xs, std::vector<double>(xs.size(), 1.0));
    const auto expected = [&](double x) {
        return static_cast<int>(std::lower_bound(xs.begin(), xs.end(), x) - xs.begin());
    };
    // A fixed seed keeps the random order the same on every run.
    std::mt19937 random(56);
    std::uniform_real_distribution<double> anywhere(-5.0, 105.0);
    struct Order { const char* name; std::vector<double> queries; };
    std::vector<Order> orders(7);
    orders[0].name = "forward";
    orders[1].name = "strides";
    orders[2].name = "backward";
    orders[3].name = "random";
    orders[4].name = "window ends";
    orders[5].name = "four places";
    orders[6].name = "seven places";
    for (double x = -1.0; x <= 101.0; x += 0.5) orders[0].queries.push_back(x);
    // The step grows 0.5, 1.5, 4.5, 13.5, then fmod wraps 40.5 to 6.5, 19.5 to 2.5 and so on,
    // giving jumps of varied size.
    for (double x = -1.0, step = 0.5; x <= 101.0; x += step, step = std::fmod(step * 3.0, 17.0))
        orders[1].queries.push_back(x);
    for (double x = 101.0; x >= -1.0; x -= 0.5) orders[2].queries.push_back(x);
    // Rounding to halves lands many queries exactly on stored x, while the range runs off both
    // ends.
    for (int i = 0; i < 500; ++i) orders[3].queries.push_back(std::round(anywhere(random) * 2.0) / 2.0);
    // Several places of the series walked at once, each by half a point
    // (the two ends of a moving window; two windows; more places than the
    // series remembers), running off both ends.
    const auto together = [](std::vector<double>& queries, std::vector<double> offsets) {
        for (double x = -12.0; x <= 112.0; x += 0.5)
            for (double d : offsets) queries.push_back(x + d);
    };
    together(orders[4].queries, {-10.0, 10.0});
    together(orders[5].queries, {-10.0, 10.0, -3.0, 3.0});
    together(orders[6].queries, {-10.0, 10.0, -3.0, 3.0, 0.0, -20.0, 20.0});
    for (const Order& o : orders) {
        // far counts look-ups whose answer is more than 8 points from the previous answer, proving
        // each jumping order really leaves the neighbourhood of the last answer.
        int far = 0;
        int last = 0;
        for (double x : o.queries) {
            const int want = expected(x);
            far += std::abs(want - last) > 8;
            last = want;
            EXPECT_EQ(s.lowerBound(x), want) << o.name << " x " << x;
        }
        // Half-point steps move the answer by at most three points, so the two monotone walks are
        // exempt.
        if (std::string(o.name) != "forward" && std::string(o.name) != "backward") {
            EXPECT_GT(far, 0) << o.name << ": no look-up far from the last answer";
        }
    }
}

// The answers remembered from earlier look-ups go stale when the series is
// edited (points removed before or after them, the series cut short or
// grown at the front): each later look-up still finds the first point not
// before x.
TEST(DataSeries, LowerBoundAfterEditsIsTheFirstPointNotBefore)
{
    struct Edit { const char* name; std::function<void(DataSeries&)> apply; };
    const std::vector<Edit> edits = {
        {"cut to 10 points", [](DataSeries& s) { s.eraseRange(10, s.size()); }},
        {"front half removed", [](DataSeries& s) { s.eraseRange(0, s.size() / 2); }},
        {"middle removed", [](DataSeries& s) { s.removeBetween(20.0, 80.0); }},
        {"points put in front", [](DataSeries& s) {
             // Each prepend goes in front of the last, so the front reads -30 up to -1 and the
             // series stays sorted.
             for (int k = 0; k < 30; ++k) s.prepend(0.0, -1.0 - k);
         }},
        {"emptied", [](DataSeries& s) { s.clear(); }},
        {"emptied and refilled", [](DataSeries& s) {
             s.clear();
             // Five points at x 40..44, fewer than several of the positions remembered before the
             // clear.
             for (int k = 0; k < 5; ++k) s.append(0.0, 40.0 + k);
         }},
    };
    for (const Edit& e : edits) {
        std::vector<double> xs;
        for (int i = 0; i < 100; ++i) xs.push_back(i);
        DataSeries s = makeSeries(xs, std::vector<double>(xs.size(), 1.0));
        // Remember answers all over the series, then edit it.
        for (double x : {95.5, 5.5, 60.5, 30.5, 99.0, 0.0}) s.lowerBound(x);
        e.apply(s);
        std::vector<double> now;
        // The oracle is rebuilt from the edited series' own x values.
        for (int i = 0; i < s.size(); ++i) now.push_back(s.x(i));
        for (double x = -40.0; x <= 110.0; x += 0.5) {
            const int want =
                static_cast<int>(std::lower_bound(now.begin(), now.end(), x) - now.begin());
            EXPECT_EQ(s.lowerBound(x), want) << e.name << " x " << x;
        }
    }
}

TEST(DataSeries, YAtInterpolatesWithinMaxGap)
{
    DataSeries s = makeSeries({0, 10}, {10, 20});
    // The gap tested is the width of the bracketing pair, here 10; x outside 0..10 fails whatever
    // maxGap is, and NaN matches nothing.
    struct Case { double x, gap; bool ok; double y; } cases[] = {
        {5, 20, true, 15},
        {5, 10, true, 15},       // a gap equal to maxGap is bridged
        {5, 9.99, false, 0},
        {10, 0, true, 20},       // exact match needs no gap
        {0, 0, true, 10},
        {-1, 100, false, 0},
        {10.5, 100, false, 0},
        {NAN, 100, false, 0},
    };
    for (const auto& c : cases) {
        double out = -1;
        EXPECT_EQ(s.yAt(c.x, c.gap, out), c.ok) << "x " << c.x << " gap " << c.gap;
        if (c.ok) {
            EXPECT_DOUBLE_EQ(out, c.y) << "x " << c.x;
        }
    }

    DataSeries one = makeSeries({3}, {7});
    double out = 0;
    EXPECT_TRUE(one.yAt(3, 0, out));
    EXPECT_EQ(out, 7);
    // A single point bridges no gap, however large maxGap is.
    EXPECT_FALSE(one.yAt(3.0001, 100, out));
    EXPECT_FALSE(DataSeries().yAt(0, 100, out));
}

TEST(DataSeries, YAtAgreesWithTheFrontScanOnAwkwardSeries)
{
    // Repeated x, zero-width pairs, wide gaps and an unsorted series (a
    // launch point prepended before negative times) must all give what the
    // scan from the front gives.
    std::mt19937 rng(42);
    std::uniform_int_distribution<int> step(0, 3);
    std::uniform_real_distribution<double> val(-50, 50);
    for (int trial = 0; trial < 20; ++trial) {
        DataSeries s("R");
        double x = -5;
        s.append(val(rng), x);
        for (int i = 0; i < 60; ++i) {
            int k = step(rng);
            // k of 0, 1 or 2 steps x by 0, 0.5 or 1; k = 3 jumps 25, which only the 30 gap below
            // can bridge.
            x += (k == 3) ? 25.0 : k * 0.5;          // 0 gives a repeated x
            s.append(val(rng), x);
        }
        if (trial % 4 == 0) s.prepend(val(rng), -1);  // lands after x = -5: unsorted
        // The series must be unsorted exactly on the trials that prepended.
        ASSERT_EQ(s.isSorted(), trial % 4 != 0);
        // Ascending, then shuffled: both the forward walk and jumps.
        std::vector<double> queries;
        // Quarter steps from before the first x to 3 past the last.
        for (double q = -8; q < x + 3; q += 0.25) queries.push_back(q);
        std::vector<double> shuffled(queries);
        std::shuffle(shuffled.begin(), shuffled.end(), rng);
        queries.insert(queries.end(), shuffled.begin(), shuffled.end());
        for (double q : queries) {
            for (double gap : {0.0, 0.5, 1.0, 30.0}) {
                double got = 1e9, want = 1e9;
                bool ok = s.yAt(q, gap, got);
                bool okRef = referenceYAt(s, q, gap, want);
                ASSERT_EQ(ok, okRef) << "trial " << trial << " x " << q << " gap " << gap;
                if (ok) {
                    ASSERT_DOUBLE_EQ(got, want) << "trial " << trial << " x " << q;
                }
            }
        }
    }
}

TEST(DataSeries, XAtFindsTheFirstCrossing)
{
    double out = 0;
    DataSeries flat = makeSeries({4, 6}, {5, 5});
    // A flat pair level with the target gives the midpoint of its x, 5 here.
    ASSERT_TRUE(flat.xAt(5, out));
    EXPECT_DOUBLE_EQ(out, 5);

    // Pressure that falls, rises and falls again: the first crossing wins.
    DataSeries p = makeSeries({0, 10, 20, 30}, {1000, 900, 950, 800});
    ASSERT_TRUE(p.xAt(925, out));
    // The first pair, 1000 to 900 over x 0..10, crosses 925 at 10 * 75 / 100 = 7.5, ahead of the
    // later crossings.
    EXPECT_DOUBLE_EQ(out, 7.5);
    EXPECT_FALSE(p.xAt(1001, out));

    DataSeries one = makeSeries({3}, {7});
    ASSERT_TRUE(one.xAt(7, out));
    EXPECT_EQ(out, 3);
    EXPECT_FALSE(one.xAt(8, out));
}

TEST(DataSeries, YAtExtrapolatedUsesEndPointsWithinWindowOfTarget)
{
    double out = 0;
    DataSeries one = makeSeries({3}, {7});
    // A single point within the window of the target returns its own y.
    ASSERT_TRUE(one.yAtExtrapolated(5, 2, out));
    EXPECT_EQ(out, 7);
    EXPECT_FALSE(one.yAtExtrapolated(5, 1, out));

    DataSeries line = makeSeries({0, 1, 2}, {0, 1, 2});
    ASSERT_TRUE(line.yAtExtrapolated(3, 1.5, out));   // only x = 2 is near enough
    EXPECT_DOUBLE_EQ(out, 2);
    ASSERT_TRUE(line.yAtExtrapolated(3, 2, out));     // x = 2 and 1: the line
    EXPECT_DOUBLE_EQ(out, 3);
    ASSERT_TRUE(line.yAtExtrapolated(-2, 3, out));    // from the front
    EXPECT_DOUBLE_EQ(out, -2);
    ASSERT_TRUE(line.yAtExtrapolated(1.5, 1, out));   // inside: interpolation
    EXPECT_DOUBLE_EQ(out, 1.5);
    EXPECT_FALSE(line.yAtExtrapolated(1.5, 0.5, out)); // inside, gap too wide

    DataSeries sameX = makeSeries({0, 5, 5}, {1, 2, 3});
    // Both points near x 6 share x = 5, so no line can be fitted.
    EXPECT_FALSE(sameX.yAtExtrapolated(6, 2, out));    // Sxx = 0
    EXPECT_FALSE(DataSeries().yAtExtrapolated(0, 10, out));
}

TEST(DataSeries, InsertSortedGoesBeforeEqualX)
{
    DataSeries s = makeSeries({0, 2, 4}, {0, 20, 40});
    DataPoint p(99, 2);
    p.addFlags(4);
    // Equal x goes in front of the existing point, and the flags travel with the inserted point.
    EXPECT_EQ(s.insertSorted(p), 1);
    EXPECT_EQ(s.y(1), 99);
    EXPECT_EQ(s.y(2), 20);
    // x 10 is past every point, so it lands at the end, index 4 of what is now five points.
    EXPECT_EQ(s.insertSorted(DataPoint(5, 10)), 4);
    EXPECT_EQ(s.insertSorted(DataPoint(5, -10)), 0);
    EXPECT_TRUE(s.isSorted());

    DataSeries e;
    DataPoint f(1, 1);
    f.addFlags(2);
    // Inserting into an empty series puts the point at 0 with its flags.
    EXPECT_EQ(e.insertSorted(f), 0);
    ASSERT_EQ(e.size(), 1);
    EXPECT_EQ(e.flags(0), 2);
}

TEST(DataSeries, RemoveBeforeAndAfterKeepTheirAnchorPoint)
{
    // removeBefore keeps the last point at or before x and everything after it; removeAfter drops
    // points after x but never the first point.
    struct Case { const char* op; double x; std::vector<double> left; } cases[] = {
        {"before", 1.5, {1, 2, 3}},
        {"before", 1.0, {1, 2, 3}},
        {"before", -1, {0, 1, 2, 3}},
        {"before", 5, {3}},
        {"after", 1.5, {0, 1}},
        {"after", 1.0, {0, 1}},
        {"after", -1, {0}},
        {"after", 5, {0, 1, 2, 3}},
    };
    for (const auto& c : cases) {
        DataSeries s = makeSeries({0, 1, 2, 3});
        if (std::string(c.op) == "before")
            s.removeBefore(c.x);
        else
            s.removeAfter(c.x);
        EXPECT_EQ(xsOf(s), c.left) << c.op << " " << c.x;
    }

    // Out-of-order points: every point after x goes, the first always stays.
    DataSeries u = makeSeries({5, 1, 7, 2, 9});
    ASSERT_FALSE(u.isSorted());
    u.removeAfter(3);
    // 7 and 9 lie after 3 and go; 5 stays because it is the first point.
    EXPECT_EQ(xsOf(u), (std::vector<double>{5, 1, 2}));
}

TEST(DataSeries, RemoveBetweenKeepsBoundsAndIgnoresEmptyRanges)
{
    // Example: with bounds 0 and 3, the points strictly inside are 1 and 2; 2 is the last before 3
    // and stays, so only 1 goes.
    struct Case { double x1, x2; std::vector<double> left; } cases[] = {
        {0.5, 2.5, {0, 2, 3}},       // the last point before x2 stays
        {-1, 2.5, {2, 3}},        // nothing up to x1
        {0, 3, {0, 2, 3}},
        {-1, 10, {3}},
        {1.2, 1.8, {0, 1, 2, 3}},    // no point inside: nothing (was a reversed erase)
        {0.5, 0.7, {0, 1, 2, 3}},
        {2.5, 0.5, {0, 1, 2, 3}},    // reversed bounds
        {-5, -1, {0, 1, 2, 3}},      // no point below x2
        {5, 9, {0, 1, 2, 3}},        // no point after x1
    };
    for (const auto& c : cases) {
        DataSeries s = makeSeries({0, 1, 2, 3});
        s.removeBetween(c.x1, c.x2);
        EXPECT_EQ(xsOf(s), c.left) << c.x1 << ".." << c.x2;
    }
    DataSeries e;
    e.removeBetween(0, 1);
    // An empty series takes the call without effect.
    EXPECT_EQ(e.size(), 0);
}

TEST(DataSeries, BulkRemovalsTakeOnePass)
{
    DataSeries s = makeSeries({0, 1, 2, 3, 4, 5});
    s.addFlags(2, 4);
    // The mask removes x 0 and 3, and x 2 moves to index 1 with its flag 4.
    EXPECT_EQ(s.eraseMarked({true, false, false, true}), 2);   // short mask: rest kept
    EXPECT_EQ(xsOf(s), (std::vector<double>{1, 2, 4, 5}));
    EXPECT_EQ(s.flags(1), 4);

    // The count is of points removed: 5 and 1 go, and 3.5 matches nothing.
    EXPECT_EQ(s.removeXValues({5, 1, 3.5}), 2);
    EXPECT_EQ(xsOf(s), (std::vector<double>{2, 4}));
    DataSeries u = makeSeries({5, 1, 7, 1});
    // Every match goes, so both copies of 1 and the 7 are removed even in an unsorted series.
    EXPECT_EQ(u.removeXValues({7, 1}), 3);
    EXPECT_EQ(xsOf(u), (std::vector<double>{5}));

    DataSeries r = makeSeries({0, 1, 2, 3, 4});
    // A range with its end before its start removes nothing, and an end past the size is cut to
    // the size.
    r.eraseRange(3, 1);
    EXPECT_EQ(r.size(), 5);
    r.eraseRange(3, 99);
    EXPECT_EQ(xsOf(r), (std::vector<double>{0, 1, 2}));
    r.erase(1);
    EXPECT_EQ(xsOf(r), (std::vector<double>{0, 2}));
    r.clear();
    EXPECT_EQ(r.size(), 0);
}

TEST(DataSeries, FitIsLeastSquaresAndFollowsChanges)
{
    DataSeries s = makeSeries({0, 1, 2}, {1, 3, 5});
    LinearFit f = s.fit();
    EXPECT_DOUBLE_EQ(f.slope(), 2);
    EXPECT_DOUBLE_EQ(f.intercept(), 1);
    EXPECT_EQ(f.residualStdDev(), 0);

    // Residuals -2/3, 4/3, -2/3: rms over n = 3 points.
    s.setY(1, 2);
    s.setY(2, 0);
    s.setY(0, 0);
    f = s.fit();
    EXPECT_NEAR(f.slope(), 0, 1e-12);
    EXPECT_NEAR(f.intercept(), 2.0 / 3, 1e-12);
    EXPECT_NEAR(f.residualStdDev(), std::sqrt(8.0 / 9), 1e-12);

    // The value 10 at x 3 pulls the slope up.
    s.append(10, 3);
    EXPECT_GT(s.fit().slope(), 1);       // recomputed after the append
    s.erase(3);
    EXPECT_NEAR(s.fit().slope(), 0, 1e-12);

    EXPECT_EQ(LinearFit(DataSeries()).residualStdDev(), 0);
    // Two points at the same x have zero x spread, so the slope is not finite.
    EXPECT_FALSE(std::isfinite(makeSeries({1, 1}, {2, 3}).fit().slope()));
}

TEST(DataSeries, DumpLowersLastIndex)
{
    DataSeries s = makeSeries({0, 1.5, 3}, {1000, 990.25, -5}, "QCPres");
    // The end index 99 is cut to the last index 2, which the header shows as 0:2.
    std::vector<std::string> lines = s.dump(0, 99, "after smoothing");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "QCPres values for indices 0:2 after smoothing\n");
    EXPECT_EQ(lines[1], "     1.0e+03 (t    0.0)");
    EXPECT_EQ(lines[2], "     9.9e+02 (t    1.5)");
    EXPECT_EQ(lines[3], "    -5.0e+00 (t    3.0)");
    // A start after the end gives just the header; a start past the last index, or below zero,
    // gives nothing.
    EXPECT_EQ(s.dump(2, 1, "x").size(), 1u);
    EXPECT_TRUE(s.dump(3, 5, "x").empty());
    EXPECT_TRUE(s.dump(-1, 5, "x").empty());

    DataSeries huge = makeSeries({1e300}, {1e300}, "H");
    // A 1e300 value still yields one point line after the header.
    EXPECT_EQ(huge.dump(0, 0, "").size(), 2u);
}

TEST(DataSeries, CommonPointsIntersectOnXTakingFirstOfRepeats)
{
    // x 1 repeats in a with y 11 and 12, and x 2 repeats in b with y 22 and 23; only the first of
    // each pairs up.
    DataSeries a = makeSeries({0, 1, 1, 2, 4, 6}, {10, 11, 12, 13, 14, 16}, "RawWspd");
    DataSeries b = makeSeries({1, 2, 2, 3, 4, 7}, {21, 22, 23, 24, 25, 27}, "RawWdir");
    a.addFlags(1, 4);
    b.addFlags(1, 2);
    DataSeries ca, cb;
    a.commonPoints(b, ca, cb);
    EXPECT_EQ(ca.name().name(), "RawWspd");
    EXPECT_EQ(cb.name().name(), "RawWdir");
    EXPECT_EQ(xsOf(ca), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(xsOf(cb), (std::vector<double>{1, 2, 4}));
    EXPECT_EQ(ca.yValues(), (std::vector<double>{11, 13, 14}));
    EXPECT_EQ(cb.yValues(), (std::vector<double>{21, 22, 25}));
    // Flags follow their points: a's x 1 flag lands at index 0 of ca, and b's x 2 flag at index 1
    // of cb.
    EXPECT_EQ(ca.flags(0), 4);
    EXPECT_EQ(cb.flags(1), 2);

    DataSeries only;
    // Against an empty series the output is empty but still takes the caller's name.
    b.commonPoints(DataSeries(), only);
    EXPECT_EQ(only.size(), 0);
    EXPECT_EQ(only.name().name(), "RawWdir");
}
