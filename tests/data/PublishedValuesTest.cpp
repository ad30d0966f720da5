#include <gtest/gtest.h>

#include <cmath>

#include "data/DataConstants.h"
#include "data/MetFormulas.h"
#include "data/MetHelpers.h"

// The formulas of the catalogue in data/MetFormulas.h held to published
// values, each within the accuracy its header states: the saturation
// vapour pressure over liquid water (Murphy and Koop 2005, rounded; Hyland
// and Wexler 1983 agree to about 0.1 % here) and the U.S. Standard
// Atmosphere (1976) for the hypsometric equation.

namespace {

struct VapourPressure {
    double celsius;
    double es;   // hPa
};

const VapourPressure kPublished[] = {
    {-40.0, 0.1905}, {-20.0, 1.2540}, {0.0, 6.1121},  {10.0, 12.281},
    {20.0, 23.388},  {30.0, 42.455},  {40.0, 73.83},
};

double relativeError(double value, double published) { return std::fabs(value / published - 1.0); }

// A standard level of the U.S. Standard Atmosphere (1976): pressure (hPa),
// geopotential height (m) and temperature (degC, 15 - 6.5 per km up to the
// tropopause at 11 km, -56.5 above).
struct StandardLevel {
    double p;
    double z;
    double t;
};

const StandardLevel kStandard[] = {
    {1000.0, 110.9, 14.28},   {850.0, 1457.2, 5.53},    {700.0, 3012.1, -4.58},
    {500.0, 5574.4, -21.23},  {300.0, 9164.0, -44.57},  {200.0, 11784.0, -56.5},
    {100.0, 16180.0, -56.5},
};

}  // namespace

// Formula 1: the integrated Clausius-Clapeyron equation, looked up in its
// table inside 210 to 310 K.
TEST(PublishedValues, VapourPressureOfTheMixingRatioWithinThreeTenthsOfAPercent)
{
    for (const VapourPressure& v : kPublished) {
        const double es = MetFormulas::saturationVaporPressure(v.celsius + 273.15);
        EXPECT_LT(relativeError(es, v.es), 0.003) << v.celsius << " degC: " << es;
    }
    // Saturated air at 20 degC and 1000 hPa: 622 es / (p - es) = 14.90 g/kg.
    EXPECT_NEAR(MetFormulas::mixingRatio(293.15, 1000.0), 14.90, 0.05);
}

// Formula 3: Goff and Gratch, read back from the saturation mixing ratio
// w = 0.62197 es / (p - es).
TEST(PublishedValues, GoffGratchVapourPressureWithinItsStatedAccuracy)
{
    const double p = 1000.0;
    for (const VapourPressure& v : kPublished) {
        const double w = saturationMixingRatio(v.celsius + 273.15, p);
        const double es = p * w / (0.62197 + w);
        const double limit = v.celsius < -30.0 ? 0.01 : 0.002;
        EXPECT_LT(relativeError(es, v.es), limit) << v.celsius << " degC: " << es;
    }
}

// Formula 2: the dew point of air at T whose vapour pressure is the
// published es at Td is Td, within 0.7 K, for every pair of the table.
TEST(PublishedValues, DewPointsWithinSevenTenthsOfAKelvin)
{
    int pairs = 0;
    for (const VapourPressure& air : kPublished)
        for (const VapourPressure& dew : kPublished) {
            if (dew.celsius >= air.celsius) continue;
            const double rh = 100.0 * dew.es / air.es;
            EXPECT_NEAR(dewPoint(air.celsius, rh), dew.celsius, 0.7)
                << air.celsius << " degC at " << rh << " %";
            ++pairs;
        }
    EXPECT_EQ(pairs, 21);
    // Saturated air has its own temperature as dew point.
    EXPECT_NEAR(dewPoint(20.0, 100.0), 20.0, 0.005);
}

// The hypsometric equation: each layer between standard levels of dry air
// within 0.3 % of the standard atmosphere's thickness, 1 % for the layer
// that holds the tropopause (its temperature is not linear in log p).
TEST(PublishedValues, LayerThicknessesOfTheStandardAtmosphere)
{
    const int n = sizeof kStandard / sizeof kStandard[0];
    for (int i = 0; i + 1 < n; ++i) {
        const StandardLevel& a = kStandard[i];
        const StandardLevel& b = kStandard[i + 1];
        const double dz = layerThickness(a.p, b.p, a.t, b.t, 0.0, 0.0);
        const double limit = (a.z < 11000.0 && b.z > 11000.0) ? 0.01 : 0.003;
        EXPECT_LT(relativeError(dz, b.z - a.z), limit) << a.p << " to " << b.p << " hPa: " << dz;
    }
    // The pressure at a height, over the lowest standard layer up and down.
    const StandardLevel& low = kStandard[0];
    const StandardLevel& high = kStandard[1];
    EXPECT_NEAR(pressureAtHeight(low.p, low.t, high.t, 0.0, 0.0, low.z, high.z), high.p, 0.3);
    EXPECT_NEAR(pressureAtHeight(high.p, high.t, low.t, 0.0, 0.0, high.z, low.z), low.p, 0.3);
}

// The knot: 1852 m in 3600 s, so 1.943844 kt per m/s; the system's factor
// is that to three figures.
TEST(PublishedValues, KnotsPerMetrePerSecond)
{
    EXPECT_NEAR(kKnotsPerMetrePerSecond, 3600.0 / 1852.0, 0.005);
}
