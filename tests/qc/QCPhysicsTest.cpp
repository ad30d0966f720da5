// Sensor and sonde physics, equilibration and the time-constant curves.

#include <cmath>

#include <gtest/gtest.h>

#include "data/DataSeries.h"
#include "qc/QCOpEquilibration.h"
#include "qc/RHTimeConstantCurve.h"
#include "qc/SensorTimeConstant.h"
#include "qc/SondeFallSpeed.h"
#include "qc/TdryTimeConstantCurve.h"

TEST(SondePhysics, FallSpeedAndTimeConstant)
{
    // Air density at 500 hPa and -20 °C from p / (R T), with 50000 Pa and 253.15 K, about 0.688
    // kg/m3; it feeds the expected fall speed below.
    const double rho = 50000.0 / (287.0 * 253.15);
    // The expected speed is the square root of 0.395·19.6 over rho·0.0676·0.61, so 395 enters
    // scaled by 1/1000 and 676 by 1/10000; with rho 0.688 that is 7.742 / 0.02838 ≈ 272.8, and its
    // root is about 16.5 m/s.
    EXPECT_NEAR(SondeFallSpeed().compute(500, -20, 676, 0.61, 395),
                std::sqrt(0.395 * 19.6 / (rho * 0.0676 * 0.61)), 1e-9);
    EXPECT_NEAR(SondeFallSpeed().compute(500, -20, 676, 0.61, 395), 16.5, 0.05);

    SensorTimeConstant tc;
    // The same air is ventilated at 5 and at 20 m/s, so only the speed changes between the two
    // values.
    const double slow = tc.compute(500, -20, 5), fast = tc.compute(500, -20, 20);
    EXPECT_GT(slow, fast) << "better ventilation, faster sensor";
    EXPECT_GT(fast, 0.5);
    EXPECT_LT(slow, 20.0);
    // Exact equality: compute uses only the magnitude of the speed.
    EXPECT_EQ(tc.compute(500, -20, -5), slow) << "the speed's sign does not matter";
    EXPECT_FALSE(std::isfinite(tc.compute(500, -20, 0))) << "no ventilation, no time constant";
}

TEST(Equilibration, CountsAndTimes)
{
    QCOpEquilibration eq;
    // The count is ln(|error| / tolerance), and an error of zero gives zero instead of minus
    // infinity.
    EXPECT_EQ(eq.equilibrationCount(0, 0.2), 0);
    // -45 K against 0.2 gives ln(225) ≈ 5.42, so the sign of the error is dropped.
    EXPECT_NEAR(eq.equilibrationCount(-45, 0.2), std::log(225.0), 1e-12);
    EXPECT_EQ(eq.equilibrationCount(0.1, 0.2), 0) << "already within tolerance";

    // Temperature and pressure start at 2 s and RH at 3 s; the pressure rises 1 hPa per record
    // from 500, so it is 501 hPa at the first RH time.
    DataSeries t("QCTdry"), p("QCPres"), rh("QCRH");
    for (int i = 0; i < 100; ++i) {
        t.append(-20, 2.0 + i);
        p.append(500 + i, 2.0 + i);
        rh.append(50, 3.0 + i);
    }
    // Launch 25 °C against a first reading of -20 °C is an error of 45 K; the time is the first
    // temperature time plus count time constants, at the sonde's computed fall speed.
    auto [time, count] = eq.temperature(&t, &p, 500, -20, 25, 0.2, 395, 676);
    const double speed = SondeFallSpeed().compute(500, -20, 676, 0.61, 395);
    EXPECT_NEAR(count, std::log(45 / 0.2), 1e-12);
    EXPECT_NEAR(time, 2.0 + count * SensorTimeConstant().compute(500, -20, speed), 1e-9);

    // Equal temperatures give no wait: the first data time and a count of 0.
    auto same = eq.temperature(&t, &p, 500, 25, 25, 0.2, 395, 676);
    EXPECT_EQ(same.first, 2.0);
    EXPECT_EQ(same.second, 0.0);
    // The humidity error scales with the temperature difference, so equal temperatures give a
    // count of 0 whatever the RH.
    EXPECT_EQ(eq.humidity(&rh, &p, 500, 50, 25, 25, 5).second, 0.0);

    // RH: the time constant at the first RH time (pressure 501 hPa there).
    auto [rt, rc] = eq.humidity(&rh, &p, 500, 50, -20, 25, 5);
    // 45 K at 50 % RH gives 2250 · 4302.645 / 223.5², about 193.8 % RH; ln(193.8 / 5) ≈ 3.66 time
    // constants.
    const double err = 45 * 50 * 4302.645 / ((-20 + 243.5) * (-20 + 243.5));
    EXPECT_NEAR(rc, std::log(err / 5), 1e-12);
    EXPECT_NEAR(rt, 3.0 + rc * RHTimeConstantCurve::atPressure(501), 1e-9);

    // No pressure at all: 5.5 time constants, taken at the ambient pressure.
    DataSeries none("QCPres");
    // With no pressure the count is fixed at 5.5 and the time constant is taken at the ambient 700
    // hPa, which keeps the time finite.
    auto [nt, nc] = eq.humidity(&rh, &none, 700, 50, -20, 25, 5);
    EXPECT_EQ(nc, 5.5);
    EXPECT_NEAR(nt, 3.0 + 5.5 * RHTimeConstantCurve::atPressure(700), 1e-9);
    EXPECT_TRUE(std::isfinite(nt));

    DataSeries empty("QCTdry");
    // An empty temperature series gives time and count both 0.
    auto z = eq.temperature(&empty, &p, 500, -20, 25, 0.2, 395, 676);
    EXPECT_EQ(z.first, 0.0);
    EXPECT_EQ(z.second, 0.0);
}

TEST(TimeConstantCurves, ValuesWhereDefinedOnly)
{
    DataSeries p("QCPres");
    // Two pressures 100 s apart, the first negative.
    p.append(-5, 0);
    p.append(1000, 100);
    RHTimeConstantCurve rh(&p);
    double v = 0;
    EXPECT_FALSE(rh.value(0, v)) << "negative pressure";
    ASSERT_TRUE(rh.value(100, v));
    // At 1000 hPa the four terms sum to 8.19.
    EXPECT_NEAR(v, 18.3 - 29.21 + 33.1 - 14.0, 1e-9);
    EXPECT_FALSE(rh.value(50, v)) << "100 s gap";

    DataSeries pres("QCPres"), temp("QCTdry"), w("QCDz");
    for (int i = 0; i < 10; ++i) {
        pres.append(800 + i, i);
        temp.append(5, i);
        // The speed is -10 m/s for the first five records and 0 after, where the time constant is
        // not finite.
        w.append(i < 5 ? -10.0 : 0.0, i);   // at rest from 5 s on
    }
    TdryTimeConstantCurve curve;
    // Before build there is no series, so every value is refused.
    EXPECT_FALSE(curve.value(1, v)) << "never built";
    curve.build(&pres, &temp, &w);
    ASSERT_NE(curve.series(), nullptr);
    EXPECT_EQ(curve.series()->name().name(), "RH80TdryTimeConstant");
    EXPECT_EQ(curve.series()->size(), 5) << "no finite time constant at rest";
    ASSERT_TRUE(curve.value(2, v));
    // At a point time the value is the time constant of that record: 802 hPa, 5 °C, -10 m/s.
    EXPECT_NEAR(v, SensorTimeConstant().compute(802, 5, -10), 1e-12);
    for (int i = 0; i < curve.series()->size(); ++i)
        EXPECT_TRUE(std::isfinite(curve.series()->y(i)));
}
