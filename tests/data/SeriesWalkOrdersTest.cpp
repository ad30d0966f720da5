#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/DataSeries.h"
#include "data/SeriesWalk.h"

namespace {

// What the cursor gave beside what the series itself gives, per look-up.
struct Tally {
    int interpolated = 0;   // found between two points
    int exact = 0;          // found on a point
    int refused = 0;        // not found (outside, gap, NaN)
};

// One look-up by both; the answers must be the same to the bit.
void expectSame(const DataSeries& s, SeriesWalk& cursor, double x, double gap, Tally& tally,
                const std::string& what)
{
    double want = -12345.0, got = -12345.0;
    const bool found = s.yAt(x, gap, want);
    ASSERT_EQ(cursor.yAt(x, gap, got), found) << what << " x " << x << " gap " << gap;
    if (!found) {
        ++tally.refused;
        return;
    }
    ASSERT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
        << what << " x " << x << " gap " << gap << ": " << got << " against " << want;
    const int k = s.lowerBound(x);
    ++(k < s.size() && s.x(k) == x ? tally.exact : tally.interpolated);
}

// A sounding-like series: steps of 0, 0.5 and 1 s (0 repeats an x) with a
// 25 s gap now and then, values that do not follow the times.
DataSeries awkwardSeries(std::mt19937& random, int points)
{
    std::uniform_int_distribution<int> step(0, 40);
    std::uniform_real_distribution<double> value(-80.0, 30.0);
    DataSeries s("S");
    double x = -5.0;
    s.append(value(random), x);
    for (int i = 1; i < points; ++i) {
        const int k = step(random);
        x += k == 40 ? 25.0 : k < 4 ? 0.0 : k < 20 ? 0.5 : 1.0;
        s.append(value(random), x);
    }
    return s;
}

}  // namespace

TEST(SeriesWalk, GivesWhatTheSeriesGivesForEveryOrderOfLookUps)
{
    std::mt19937 random(124);
    const DataSeries s = awkwardSeries(random, 2000);
    ASSERT_TRUE(s.isSorted());
    const double first = s.x(0), last = s.x(s.lastIndex());
    std::uniform_real_distribution<double> anywhere(first - 10.0, last + 10.0);

    // The window ends of a step that looks up t - h and t + h around each
    // of the series' own times (h nearly fixed, and h changing from point
    // to point; on the times' half-second grid or off it), the series' own
    // times backward, and random times with NaN and infinities among them.
    struct Order {
        const char* name;
        std::vector<std::vector<double>> streams;   // one cursor each
    };
    std::vector<Order> orders;
    {
        Order o{"window ends of 30 and 29.9 s", {{}, {}}};
        for (int i = 0; i < s.size(); ++i) {
            const double h = i % 2 == 0 ? 30.0 : 29.9;
            o.streams[0].push_back(s.x(i) - h);
            o.streams[1].push_back(s.x(i) + h);
        }
        orders.push_back(o);
    }
    {
        Order o{"window ends of 2.5 to 150 s", {{}, {}}};
        std::uniform_real_distribution<double> half(2.5, 150.0);
        for (int i = 0; i < s.size(); ++i) {
            // Every other one on the half-second grid of the times.
            const double h = i % 2 == 0 ? std::round(half(random) * 2.0) / 2.0 : half(random);
            o.streams[0].push_back(s.x(i) - h);
            o.streams[1].push_back(s.x(i) + h);
        }
        orders.push_back(o);
    }
    {
        Order o{"the series' own times and halfway, backward", {{}}};
        for (int i = s.lastIndex(); i > 0; --i) {
            o.streams[0].push_back(s.x(i));
            o.streams[0].push_back(0.5 * (s.x(i - 1) + s.x(i)));
        }
        orders.push_back(o);
    }
    {
        Order o{"random, NaN and infinities", {{}}};
        for (int i = 0; i < 3000; ++i) o.streams[0].push_back(anywhere(random));
        for (double odd : {double(NAN), double(INFINITY), -double(INFINITY), first, last})
            o.streams[0].insert(o.streams[0].begin() + 1000, odd);
        orders.push_back(o);
    }

    for (const Order& o : orders) {
        Tally tally;
        for (double gap : {0.0, 0.5, 30.0, 300.0}) {
            std::vector<SeriesWalk> cursors(o.streams.size(), SeriesWalk(s));
            const std::size_t length = o.streams[0].size();
            for (std::size_t i = 0; i < length; ++i)
                for (std::size_t c = 0; c < o.streams.size(); ++c)
                    expectSame(s, cursors[c], o.streams[c][i], gap, tally, o.name);
        }
        // Every kind of answer was asked for.
        EXPECT_GT(tally.interpolated, 0) << o.name;
        EXPECT_GT(tally.exact, 0) << o.name;
        EXPECT_GT(tally.refused, 0) << o.name;
    }
}

TEST(SeriesWalk, FollowsTheSeriesThroughEditsAndOddShapes)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anywhere(-20.0, 600.0);
    DataSeries s = awkwardSeries(random, 400);
    SeriesWalk cursor(s);
    Tally tally;
    const auto lookUps = [&](const std::string& what) {
        for (int i = 0; i < 300; ++i) expectSame(s, cursor, anywhere(random), 1.0, tally, what);
        for (double x = -20.0; x < 600.0; x += 0.75) expectSame(s, cursor, x, 1.0, tally, what);
    };
    lookUps("as made");
    // The cursor's last answer lies past the end once the later half goes.
    double end = 0.0;
    ASSERT_TRUE(cursor.yAt(s.x(s.lastIndex()), 1.0, end));
    s.eraseRange(s.size() / 2, s.size());
    lookUps("later half removed");
    // A launch point put before the first time leaves the series unsorted;
    // the series' own scan answers then.
    s.prepend(3.0, 100.0);
    ASSERT_FALSE(s.isSorted());
    lookUps("unsorted");
    EXPECT_GT(tally.exact + tally.interpolated, 0);

    const DataSeries one = [] {
        DataSeries d("One");
        d.append(7.0, 3.0);
        return d;
    }();
    const DataSeries none("None");
    for (const DataSeries* d : {&one, &none}) {
        SeriesWalk c(*d);
        for (double x : {2.0, 3.0, 4.0, double(NAN)})
            expectSame(*d, c, x, 10.0, tally, d == &one ? "one point" : "no point");
    }
}
