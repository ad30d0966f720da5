// The temperature sensor's time constant along a sounding
// (TdryTimeConstantCurve, SensorTimeConstant): values that do not depend on
// what was asked before.

#include <bit>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "data/DataSeries.h"
#include "qc/SensorTimeConstant.h"
#include "qc/TdryTimeConstantCurve.h"

namespace {

std::uint64_t bits(double v)
{
    return std::bit_cast<std::uint64_t>(v);
}

// The time constant computed on a thread of its own: nothing asked before.
double afresh(double p, double t, double w)
{
    double tau = 0.0;
    std::thread([&] { tau = SensorTimeConstant().compute(p, t, w); }).join();
    return tau;
}

}  // namespace

TEST(SensorTimeConstant, SameValueWhateverWasAskedBefore)
{
    // Temperatures repeated, alternating and new, as a record given to a
    // hundredth of a degree asks for them, with the pressure and speed
    // changing at every call; -0 and +0 deg C, and 0 K (no value).
    struct Ask { double p, t, w; };
    const std::vector<Ask> asks = {
        {1000, 15.0, 5}, {999, 15.0, 5.1}, {998, 14.99, 5.2}, {997, 15.0, 4.9},
        {300, -40.0, 6}, {299, -40.0, -12}, {298, 0.0, 5}, {297, -0.0, 5},
        {296, 0.0, 5}, {10, -60.0, 30}, {9, -273.15, 5}, {8, -60.0, 30},
        {1000, 15.0, 5},
    };
    SensorTimeConstant sensor;
    int differ = 0;
    for (std::size_t i = 0; i < asks.size(); ++i) {
        const Ask& a = asks[i];
        const double tau = sensor.compute(a.p, a.t, a.w);
        const double want = afresh(a.p, a.t, a.w);
        if (std::isnan(want)) {
            EXPECT_TRUE(std::isnan(tau)) << "ask " << i;
            continue;
        }
        EXPECT_EQ(bits(tau), bits(want)) << "ask " << i << ": " << tau << " against " << want;
        differ += i > 0 && tau != sensor.compute(asks[i - 1].p, asks[i - 1].t, asks[i - 1].w);
    }
    EXPECT_GT(differ, 8) << "the asks must give different values";
}

TEST(TdryTimeConstantCurve, RebuiltCurveAnswersFromItsNewSeries)
{
    // A first build over 200 s, its values asked up to the end; then a
    // build over 20 s with other temperatures and speeds, asked backwards
    // and at random: every answer is the new series' (the value at a time
    // between its points the straight line between them).
    const auto make = [](int n, double t0, double w) {
        DataSeries pres("QCPres"), temp("QCTdry"), speed("QCDz");
        for (int i = 0; i < n; ++i) {
            pres.append(900.0 - i, i);
            temp.append(t0 - 0.1 * i, i);
            speed.append(w, i);
        }
        return std::vector<DataSeries>{pres, temp, speed};
    };
    TdryTimeConstantCurve curve;
    const std::vector<DataSeries> first = make(200, 10.0, 5.0);
    curve.build(&first[0], &first[1], &first[2]);
    double v = 0.0;
    for (double t = 0.0; t <= 199.0; t += 0.5) ASSERT_TRUE(curve.value(t, v)) << t;

    const std::vector<DataSeries> second = make(20, -30.0, 12.0);
    curve.build(&second[0], &second[1], &second[2]);
    ASSERT_EQ(curve.series()->size(), 20);
    const auto expected = [&](double t) {
        const int i = static_cast<int>(std::floor(t));
        const double a = SensorTimeConstant().compute(900.0 - i, -30.0 - 0.1 * i, 12.0);
        if (i == t) return a;
        const double b = SensorTimeConstant().compute(899.0 - i, -30.0 - 0.1 * (i + 1), 12.0);
        return a + (b - a) * (t - i) / 1.0;
    };
    for (double t : {19.0, 18.5, 3.0, 12.25, 0.0, 7.5, 19.0, 0.5}) {
        ASSERT_TRUE(curve.value(t, v)) << t;
        EXPECT_EQ(bits(v), bits(expected(t))) << "t " << t;
    }
    // Up to endReach past the new end its last value, beyond that none
    // (the first curve's series reached 199 s).
    EXPECT_TRUE(curve.value(19.0 + TdryTimeConstantCurve::endReach, v));
    EXPECT_EQ(bits(v), bits(expected(19.0)));
    EXPECT_FALSE(curve.value(100.0, v));
}
