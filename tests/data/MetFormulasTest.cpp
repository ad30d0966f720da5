#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <thread>

#include "data/ArrayHelpers.h"
#include "data/MetFormulas.h"
#include "data/MetHelpers.h"

// These checks pin the system's own formulas and constants to the digit, so
// that the values written from them stay as they are; the physics of each
// formula is checked against published values in PublishedValuesTest.cpp.
namespace {
double magnus(double t)
{
    return 6.1078 * std::pow(273.15 / t, 5.0065) * std::exp(24.84573 * (1 - 273.15 / t));
}
}  // namespace

TEST(MetFormulas, VapourPressureTableRowsAndInterpolation)
{
    struct Row { double t; double es; } rows[] = {
        {210.0, 0.01296}, {250.0, 0.95335}, {273.0, 6.04158}, {300.0, 35.29859}, {310.0, 62.14212},
    };
    for (const Row& r : rows) {
        int i = static_cast<int>((r.t - 210.0) * 2);
        EXPECT_EQ(MetFormulas::tableEntry(i), r.es) << r.t;
    }
    // Every entry is the formula rounded to five decimals.
    for (int i = 0; i < MetFormulas::TableSize; ++i)
        EXPECT_NEAR(MetFormulas::tableEntry(i), magnus(210.0 + 0.5 * i), 0.5e-5 + 1e-12) << i;

    EXPECT_EQ(MetFormulas::saturationVaporPressure(273.0), 6.04158);
    EXPECT_DOUBLE_EQ(MetFormulas::saturationVaporPressure(273.25),
                     0.5 * (MetFormulas::tableEntry(126) + MetFormulas::tableEntry(127)));
    EXPECT_NEAR(MetFormulas::saturationVaporPressure(309.9999),
                MetFormulas::tableEntry(200), 1e-3);
    // The ends and beyond use the formula, not the rounded table.
    for (double t : {210.0, 310.0, 200.0, 320.0})
        EXPECT_DOUBLE_EQ(MetFormulas::saturationVaporPressure(t), magnus(t)) << t;
    EXPECT_NE(MetFormulas::saturationVaporPressure(210.0), 0.01296);
}

TEST(MetFormulas, PotentialTemperaturePolynomialsFollowThePowerLaw)
{
    // Each pressure band's polynomial must stay close to T (1000/p)^0.28537338.
    for (double p : {1050.0, 1000.0, 850.0, 700.0, 501.0, 500.0, 400.0, 300.0, 251.0, 250.0,
                     200.0, 150.0, 126.0, 125.0, 50.0, 10.0}) {
        double exact = 250.0 * std::pow(1000.0 / p, 0.28537338);
        EXPECT_NEAR(MetFormulas::potentialTemperature(250.0, p), exact, 0.02) << p;
    }
    EXPECT_NEAR(MetFormulas::potentialTemperature(300.0, 1000.0), 300.0, 0.01);
}

TEST(MetFormulas, MixingRatioAndEquivalentPotentialTemperature)
{
    EXPECT_NEAR(MetFormulas::mixingRatio(273.0, 1000.0), 622 * 6.04158 / (1000 - 6.04158), 1e-12);
    // Saturated air at 20 °C and 1000 hPa: about 14.9 g/kg.
    EXPECT_NEAR(MetFormulas::mixingRatio(293.15, 1000.0), 14.9, 0.1);

    double theta = MetFormulas::potentialTemperature(300.0, 900.0);
    double moist = MetFormulas::equivalentPotentialTemperature(300.0, 295.0, 900.0);
    double dry = MetFormulas::equivalentPotentialTemperature(300.0, 220.0, 900.0);
    EXPECT_GT(moist, theta + 40);      // about 19 g/kg of vapour: a large gain
    EXPECT_LT(moist, theta + 70);
    EXPECT_NEAR(dry, theta, 0.2);      // almost no vapour
}

TEST(MetHelpers, DewPoint)
{
    EXPECT_NEAR(dewPoint(20, 50), 9.40, 0.005);
    EXPECT_EQ(dewPoint(20, 100), 20);
    EXPECT_EQ(dewPoint(20, 120), 20);          // never above T
    EXPECT_NEAR(dewPoint(-40, 10), -61.02, 0.01);
    EXPECT_NEAR(dewPointDepression(20, 50), 10.60, 0.005);
    // No vapour has no dew point; the iteration must not run away.
    for (double rh : {0.0, -0.0, -5.0, -999.0, static_cast<double>(NAN)})
        EXPECT_EQ(dewPoint(20, rh), -999) << rh;
    EXPECT_EQ(dewPointDepression(20, 0), -999);
}

TEST(MetHelpers, WindComponentsRoundTrip)
{
    double u = 0, v = 0, s = 0, d = 0;
    windComponents(10, 90, u, v);     // from the east: blowing westward
    EXPECT_NEAR(u, -10, 1e-4);
    EXPECT_NEAR(v, 0, 1e-3);
    windComponents(10, 180, u, v);    // from the south
    EXPECT_NEAR(u, 0, 1e-3);
    EXPECT_NEAR(v, 10, 1e-4);
    windSpeedDirection(-10, 0, s, d);
    EXPECT_DOUBLE_EQ(s, 10);
    EXPECT_NEAR(d, 90, 1e-9);
    windSpeedDirection(0, -10, s, d);   // from the north: just below 360 with pi 3.14159
    EXPECT_NEAR(d, 360, 1e-3);
    EXPECT_LT(d, 360);

    for (double dir : {0.0, 1.0, 45.0, 90.0, 135.0, 179.5, 180.0, 225.0, 270.0, 315.0, 359.0}) {
        for (double speed : {0.5, 12.0, 80.0}) {
            windComponents(speed, dir, u, v);
            windSpeedDirection(u, v, s, d);
            EXPECT_NEAR(s, speed, 1e-9);
            // pi is taken as 3.14159, so a turn comes back within a few
            // ten-thousandths of a degree.
            double diff = std::fmod(d - dir + 540.0, 360.0) - 180.0;
            EXPECT_NEAR(diff, 0, 1e-3) << dir;
            EXPECT_GE(d, 0);
            EXPECT_LT(d, 360);
        }
    }
}

TEST(MetHelpers, VirtualTemperatureAndMixingRatio)
{
    EXPECT_DOUBLE_EQ(virtualTemperature(1000, 20, 0), 293.16);
    // Goff-Gratch at the triple point: about 6.107 hPa.
    EXPECT_NEAR(saturationMixingRatio(273.16, 1000), 0.62197 * 6.107 / (1000 - 6.107), 1e-6);
    double tv = virtualTemperature(1000, 20, 100);
    EXPECT_NEAR(tv - 293.16, 293.16 * 0.609 * saturationMixingRatio(293.16, 1000), 1e-9);
    EXPECT_NEAR(tv, 295.8, 0.05);
}

// The vapour pressure of the last temperature asked for is kept: a value
// must not depend on what was asked before it (each is checked against a
// fresh thread, which has nothing kept).
TEST(MetHelpers, SaturationMixingRatioDoesNotDependOnTheCallBefore)
{
    const struct { double tK, p; } calls[] = {
        {293.16, 1000}, {293.16, 850}, {253.16, 850}, {293.16, 850}, {253.16, 500},
        {253.16, 500},  {213.16, 100}, {293.16, 1000}, {273.16, 1000}, {273.16000000000003, 1000},
    };
    int repeats = 0;
    double previous = 0.0;
    for (const auto& c : calls) {
        double fresh = 0.0;
        std::thread([&] { fresh = saturationMixingRatio(c.tK, c.p); }).join();
        const double here = saturationMixingRatio(c.tK, c.p);
        EXPECT_EQ(std::memcmp(&here, &fresh, sizeof here), 0) << c.tK << " K, " << c.p << " hPa";
        repeats += c.tK == previous;
        previous = c.tK;
    }
    EXPECT_GE(repeats, 2);  // the kept value was used
}

TEST(MetHelpers, LayerThicknessAndPressureAtHeight)
{
    // 1000 to 500 hPa in dry air near 0 °C: about 5.5 km.
    double dz = layerThickness(1000, 500, 0, 0, 0, 0);
    EXPECT_NEAR(dz, 29.270577215782694 * 273.16 * std::log(2.0), 1e-9);
    EXPECT_LT(layerThickness(500, 1000, 0, 0, 0, 0), 0);

    // Degenerate layers: a zero log-pressure sum or a non-positive pressure.
    EXPECT_EQ(layerThickness(2, 0.5, -50, -50, 10, 10), -999);
    EXPECT_EQ(layerThickness(0, 500, 0, 0, 0, 0), -999);
    EXPECT_EQ(layerThickness(1000, -3, 0, 0, 0, 0), -999);

    EXPECT_EQ(pressureAtHeight(850, 10, 5, 50, 50, 1500, 1500), 850);
    double up = pressureAtHeight(850, 10, 9, 50, 50, 1500, 1600);
    EXPECT_LT(up, 850);
    EXPECT_NEAR(850 - up, 10.5, 1.0);          // about 1 hPa per 9.5 m here
    EXPECT_GT(pressureAtHeight(850, 10, 11, 50, 50, 1500, 1400), 850);
    EXPECT_EQ(pressureAtHeight(0, 10, 9, 50, 50, 1500, 1600), -999);
    EXPECT_EQ(pressureAtHeight(-5, 10, 9, 50, 50, 1500, 1600), -999);
    // The result inverts the thickness of the same layer (same constants
    // differ slightly: 0.03414 against 1 / 29.2706).
    double p2 = pressureAtHeight(1000, 15, 8.5, 0, 0, 0, 1000);
    EXPECT_NEAR(layerThickness(1000, p2, 15, 8.5, 0, 0), 1000, 2.0);
}

TEST(MetHelpers, SmallFormulas)
{
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(-2.5), -2);
    EXPECT_EQ(roundHalfUp(2.49), 2);
    EXPECT_NEAR(kmPerDegreeLatitude(0), 110.566158, 1e-6);
    EXPECT_NEAR(kmPerDegreeLatitude(90), 111.698022, 1e-3);
    EXPECT_NEAR(kmPerDegreeLongitude(0), 111.3207, 1e-6);
    EXPECT_NEAR(kmPerDegreeLongitude(60), 55.80, 0.01);
    EXPECT_NEAR(kmPerDegreeLongitude(90), 0, 1e-3);
}

TEST(ArrayHelpers, MissingInputsGiveMissingOutputs)
{
    const double t[] = {20, -999, 20, 20, -1500};
    const double rh[] = {50, 50, -999, 0, 50};
    const double p[] = {1000, 1000, 1000, -999, 1000};
    double out[5];

    dewPoints(t, rh, out, 5);
    EXPECT_NEAR(out[0], 9.40, 0.005);
    EXPECT_EQ(out[1], -999);
    EXPECT_EQ(out[2], -999);
    EXPECT_EQ(out[3], -999);       // RH 0: no dew point
    EXPECT_EQ(out[4], -999);       // below -999 counts as missing

    mixingRatios(t, p, out, 5);
    EXPECT_DOUBLE_EQ(out[0], MetFormulas::mixingRatio(293.16, 1000));
    EXPECT_EQ(out[1], -999);
    EXPECT_EQ(out[3], -999);

    potentialTemperatures(t, p, out, 5);
    EXPECT_DOUBLE_EQ(out[0], MetFormulas::potentialTemperature(293.16, 1000));
    EXPECT_EQ(out[1], -999);

    const double tk[] = {293.16, -999, 300, 300, 300};
    potentialTemperaturesK(tk, p, out, 5);
    EXPECT_DOUBLE_EQ(out[0], MetFormulas::potentialTemperature(293.16, 1000));
    EXPECT_EQ(out[1], -999);
    EXPECT_EQ(out[3], -999);

    const double td[] = {10, 10, -999, 10, 10};
    equivalentPotentialTemperatures(t, td, p, out, 5);
    EXPECT_DOUBLE_EQ(out[0], MetFormulas::equivalentPotentialTemperature(293.16, 283.16, 1000));
    EXPECT_EQ(out[1], -999);
    EXPECT_EQ(out[2], -999);
    EXPECT_EQ(out[3], -999);

    virtualTemperatures(t, rh, p, out, 5);
    EXPECT_DOUBLE_EQ(out[0], virtualTemperature(1000, 20, 50));
    EXPECT_EQ(out[1], -999);
    EXPECT_EQ(out[2], -999);
    EXPECT_EQ(out[3], -999);
}

TEST(ArrayHelpers, CopiesForwardAndReversed)
{
    const double in[] = {1.5, 2.5, -999, 4.25};
    float f[4];
    double d[4];
    toFloatArray(in, f, 4, false);
    EXPECT_EQ(f[2], -999.0f);
    EXPECT_EQ(f[3], 4.25f);
    toFloatArray(in, f, 4, true);
    EXPECT_EQ(f[0], 4.25f);
    EXPECT_EQ(f[3], 1.5f);
    copyDoubleArray(in, d, 4, true);
    EXPECT_EQ(d[0], 4.25);
    EXPECT_EQ(d[1], -999);
    copyDoubleArray(d, d, 4, true);    // in place
    EXPECT_EQ(d[0], 1.5);
    EXPECT_EQ(d[3], 4.25);
    copyDoubleArray(in, d, 0, true);   // nothing to do
    EXPECT_EQ(d[0], 1.5);
}
