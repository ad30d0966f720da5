// The look-ups the level steps make by walking a series instead of searching
// it (data/SeriesWalk.h, levels/FirstCrossings.h), each against its twin
// in DataSeries, bit for bit, on series shaped as real ones go wrong:
// repeated times, telemetry gaps, pressures that rise again, plateaus.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "data/DataSeries.h"
#include "levels/FirstCrossings.h"
#include "data/SeriesWalk.h"

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// An ascent's pressure against time: about 1 s apart with repeated times
// and gaps of up to 120 s, the pressure falling with noise that makes it
// rise again now and then, plateaus of equal pressures, some points exactly
// at a mandatory pressure.
DataSeries noisyPressure(unsigned seed, int n)
{
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    DataSeries s("PRES");
    double t = 0.0, p = 1013.0;
    for (int i = 0; i < n; ++i) {
        const double r = u(rng);
        if (r < 0.05)
            ;                                   // the same time again
        else if (r < 0.07)
            t += 60.0 + 60.0 * u(rng);          // a gap, some beyond 60 s
        else
            t += 0.5 + u(rng);
        const double q = u(rng);
        if (q < 0.1)
            ;                                   // a plateau
        else if (q < 0.12)
            p = std::round(p / 50.0) * 50.0;    // a round (mandatory) pressure
        else
            p += -1.5 + 2.0 * u(rng);           // falls, rises now and then
        s.append(p, t);
    }
    return s;
}

} // namespace

// SeriesWalk::yAt against DataSeries::yAt: the times of another series
// forwards, backwards, in long jumps, outside the series and NaN.
TEST(SeriesLookUpWalksTest, WalkAnswersAsTheSeriesDoes)
{
    struct Case {
        unsigned seed;
        int n;
        double gap;     // s, the look-ups' gap limit
    };
    for (const Case& c : {Case{1, 3000, 60.0}, Case{7, 3000, 5.0}, Case{42, 500, 60.0},
                          Case{99, 2, 60.0}}) {
        const DataSeries s = noisyPressure(c.seed, c.n);
        ASSERT_TRUE(s.isSorted());
        std::mt19937 rng(c.seed + 1000);
        std::uniform_real_distribution<double> u(0.0, 1.0);
        const double t0 = s.x(0), t1 = s.x(s.lastIndex());
        std::vector<double> times;
        for (int i = 0; i < 4 * c.n; ++i)
            times.push_back(t0 - 10.0 + (t1 - t0 + 20.0) * i / (4.0 * c.n));
        for (int i = 0; i < s.size(); ++i)
            times.push_back(s.x(i));           // exact point times, repeats among them
        std::vector<double> backwards(times.rbegin(), times.rend());
        std::vector<double> jumps;
        for (int i = 0; i < 2000; ++i)
            jumps.push_back(t0 - 5.0 + (t1 - t0 + 10.0) * u(rng));
        jumps.push_back(NAN);
        jumps.push_back(t0);
        jumps.push_back(t1);

        int found = 0, missed = 0, between = 0;
        for (const std::vector<double>* run : {&times, &backwards, &jumps}) {
            SeriesWalk walk(s);
            for (double t : *run) {
                double a = -1.0, b = -1.0;
                const bool okA = walk.yAt(t, c.gap, a);
                const bool okB = s.yAt(t, c.gap, b);
                ASSERT_EQ(okA, okB) << "seed " << c.seed << " t " << t;
                if (!okB) {
                    ++missed;
                    continue;
                }
                ASSERT_TRUE(sameBits(a, b)) << "seed " << c.seed << " t " << t;
                ++found;
                int k = s.lowerBound(t);
                if (k < s.size() && s.x(k) != t)
                    ++between;
            }
        }
        // Interpolated answers, point answers and refusals (gaps, outside)
        // all took part.
        EXPECT_GT(found, 0) << c.seed;
        EXPECT_GT(missed, 0) << c.seed;
        EXPECT_GT(between, 0) << c.seed;
    }
}

// FirstCrossings against DataSeries::xAt at the mandatory pressures (and a
// few more) of pressure series that rise again and stay level.
TEST(SeriesLookUpWalksTest, FirstCrossingsAnswerAsXAt)
{
    const std::vector<double> values = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150,
                                        100,  70,  50,  30,  20,  10,  1013, 1011.5, 980.25,
                                        1100, 850};
    for (unsigned seed : {3u, 11u, 2024u}) {
        for (int n : {2, 40, 1500}) {
            DataSeries s = noisyPressure(seed, n);
            for (bool withNaN : {false, true}) {
                if (withNaN)
                    s.append(NAN, s.x(s.lastIndex()) + 1.0);    // left to xAt
                const FirstCrossings crossings(&s, values);
                int found = 0, missed = 0;
                for (int k = 0; k < static_cast<int>(values.size()); ++k) {
                    double a = -1.0, b = -1.0;
                    const bool okA = crossings.xAt(k, a);
                    const bool okB = s.xAt(values[k], b);
                    ASSERT_EQ(okA, okB) << seed << " " << n << " " << values[k];
                    if (okB) {
                        ASSERT_TRUE(sameBits(a, b)) << seed << " " << n << " " << values[k];
                        ++found;
                    } else {
                        ++missed;
                    }
                }
                if (n > 2) {
                    EXPECT_GT(found, 0) << seed << " " << n;
                }
                EXPECT_GT(missed, 0) << seed << " " << n;
            }
        }
    }
    // A series rising again through a value it passed: the first passage.
    DataSeries up("PRES");
    for (double p : {900.0, 860.0, 840.0, 870.0, 830.0})
        up.append(p, up.size() * 10.0);
    const FirstCrossings twice(&up, {850.0, 835.0});
    double t;
    ASSERT_TRUE(twice.xAt(0, t));
    EXPECT_DOUBLE_EQ(t, 15.0);
    ASSERT_TRUE(twice.xAt(1, t));        // reached only after the rise
    EXPECT_DOUBLE_EQ(t, 38.75);
    EXPECT_FALSE(FirstCrossings(nullptr, {850.0}).xAt(0, t));
}
