// The step "maxwind" (levels/MaximumWindLevel.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(MaxWindTest, SpeedAndPressureLimits)
{
    struct Case {
        double speed;      // m/s in a 600 m thick layer
        double pressure;   // hPa at its middle
        bool expected;
    };
    // 31.0 m/s is not reported and 31.2 m/s is, which brackets the speed threshold; 40 m/s at 600
    // hPa is not reported, which shows the pressure limit.
    for (Case c : {Case{31.0, 400, false}, Case{31.2, 400, true}, Case{40, 600, false}}) {
        ProfileSounding s;
        s.temp = standardTemp;
        double zc = s.zAtPressure(c.pressure);
        // The speed is raised only within 300 m of the layer's centre, a layer 600 m thick with 10
        // m/s everywhere else.
        s.uOf = [zc, c](double z) { return std::fabs(z - zc) < 300 ? c.speed : 10.0; };
        s.zStart = 9500;
        s.build();
        auto lv = s.levels();
        auto mw = ofKind(*lv, LevelKind::MaximumWind);
        ASSERT_EQ(mw.size(), c.expected ? 1u : 0u) << c.speed << " " << c.pressure;
        if (c.expected) {
            EXPECT_NEAR(val(mw[0], LevelVariable::WindSpeed), c.speed, 1e-9);
            EXPECT_NEAR(val(mw[0], LevelVariable::Pressure), c.pressure, 20);
            EXPECT_EQ(ofKind(*lv, LevelKind::WindShearAbove).size(), 1u);
            EXPECT_EQ(ofKind(*lv, LevelKind::WindShearBelow).size(), 1u);
        }
    }
}

TEST(MaxWindTest, JetMaximumIsFoundAtItsCore)
{
    ProfileSounding s;
    s.temp = standardTemp;
    // A jet of 10 m/s plus a 30 m/s Gaussian bump centred at 10 km, so the core speed is 40 m/s.
    s.uOf = [](double z) { return 10 + 30 * std::exp(-std::pow((z - 10000) / 1000, 2)); };
    s.zStart = 14000;
    s.surfacePoint = true;
    s.sfcAlt = 0;
    s.build();
    auto lv = s.levels();
    auto mw = ofKind(*lv, LevelKind::MaximumWind);
    ASSERT_EQ(mw.size(), 1u);
    EXPECT_NEAR(val(mw[0], LevelVariable::Altitude), 10000, 100);
    EXPECT_NEAR(val(mw[0], LevelVariable::WindSpeed), 40, 0.5);
    auto above = ofKind(*lv, LevelKind::WindShearAbove);
    auto below = ofKind(*lv, LevelKind::WindShearBelow);
    ASSERT_EQ(above.size(), 1u);
    ASSERT_EQ(below.size(), 1u);
    double zMax = val(mw[0], LevelVariable::Altitude);
    // The shear levels sit exactly 914 m above and below the maximum's altitude, to within 1e-6 m.
    EXPECT_NEAR(val(above[0], LevelVariable::Altitude), zMax + 914, 1e-6);
    EXPECT_NEAR(val(below[0], LevelVariable::Altitude), zMax - 914, 1e-6);
    EXPECT_LT(val(above[0], LevelVariable::WindSpeed), 40);
    // The level above has the lower pressure and a weaker wind than the 40 m/s core.
    EXPECT_LT(val(above[0], LevelVariable::Pressure), val(mw[0], LevelVariable::Pressure));
}
