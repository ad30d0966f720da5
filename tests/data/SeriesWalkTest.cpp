/*
 * Checks that a SeriesWalk cursor answers each look-up as the series' own yAt does, both in
 * whether a value is found and in the value's bits. Each of five series shapes meets each of five
 * query orders, with a fresh walk per order, so any place the walk keeps between calls is
 * exercised from its start.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/DataSeries.h"
#include "data/SeriesWalk.h"

namespace {

struct Shape {
    const char* name;
    std::vector<double> xs;
};

// The shapes are an even grid, times repeated three times with a 31 s jump halfway (above the gap
// of 2 used below), a series where every tenth time steps back so it is unsorted, one point, and
// none.
std::vector<Shape> shapes()
{
    std::vector<Shape> out;
    Shape even{"every 0.5 s", {}};
    for (int i = 0; i < 200; ++i) even.xs.push_back(0.5 * i);
    out.push_back(even);
    Shape repeats{"each time three times, a 30 s gap", {}};
    for (int i = 0; i < 150; ++i)
        repeats.xs.push_back(std::floor(i / 3.0) + (i >= 75 ? 30.0 : 0.0));
    out.push_back(repeats);
    Shape unordered{"out of order", {}};
    for (int i = 0; i < 100; ++i) unordered.xs.push_back(i % 10 == 3 ? i - 5.0 : double(i));
    out.push_back(unordered);
    out.push_back({"one point", {4.0}});
    out.push_back({"empty", {}});
    return out;
}

// The orders step forward and backward in quarter steps, give pairs 14 s apart as the ends of a
// moving window, pick random quarter-step times, and list NaN and a far value.
std::vector<std::vector<double>> orders()
{
    std::vector<std::vector<double>> out(5);
    for (double x = -2.0; x <= 110.0; x += 0.25) out[0].push_back(x);                 // forward
    for (double x = 110.0; x >= -2.0; x -= 0.25) out[1].push_back(x);                 // backward
    for (double x = -2.0; x <= 110.0; x += 0.25)                                      // window ends
        for (double d : {-7.0, 7.0}) out[2].push_back(x + d);
    std::mt19937 random(17);
    std::uniform_real_distribution<double> anywhere(-5.0, 115.0);
    for (int i = 0; i < 400; ++i) out[3].push_back(std::round(anywhere(random) * 4.0) / 4.0);
    out[4] = {NAN, 3.0, NAN, -1.0, 1e9, 2.5};                                         // odd x
    return out;
}

}  // namespace

// A walk that keeps its own place gives the series' own look-up's answer
// and value, bit for bit, for every shape of series and order of look-ups
// (gaps beyond the limit, repeated times, points out of order, the ends).
TEST(SeriesWalk, AnswersAsTheSeriesLookUp)
{
    for (const Shape& shape : shapes()) {
        DataSeries s(NameKey("S"));
        for (std::size_t i = 0; i < shape.xs.size(); ++i)
            s.append(std::sin(0.1 * i) * 10.0, shape.xs[i]);
        int o = 0;
        for (const auto& queries : orders()) {
            SeriesWalk walk(s);
            int found = 0, refused = 0;
            for (double x : queries) {
                double want = -1.0, got = -2.0;
                const bool wantOk = s.yAt(x, 2.0, want);
                const bool gotOk = walk.yAt(x, 2.0, got);
                ASSERT_EQ(gotOk, wantOk) << shape.name << ", order " << o << ", x " << x;
                if (wantOk) {
                    // Comparing bits makes a zero of the other sign count as different, which ==
                    // would hide.
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want))
                        << shape.name << ", order " << o << ", x " << x;
                }
                (wantOk ? found : refused) += 1;
            }
            // The one-point and empty series and the odd-x list need not give both kinds of
            // answer. The others must, which shows that gaps and ends were reached.
            if (shape.xs.size() > 1 && o < 4) {
                EXPECT_GT(found, 0) << shape.name << ", order " << o;
                EXPECT_GT(refused, 0) << shape.name << ", order " << o;
            }
            ++o;
        }
    }
}
