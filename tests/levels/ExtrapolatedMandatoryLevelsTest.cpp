// The step "extrapolate mandatory altitude"
// (levels/ExtrapolatedMandatoryLevels.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(ExtrapolatedAltitudeTest, MandatoryLevelsJustBeyondTheData)
{
    struct Case {
        double launchPressure;
        bool expected;
    };
    for (Case c : {Case{104, true}, Case{126, false}}) {
        ProfileSounding s;
        s.temp = standardTemp;
        s.rhOf = [](double) { return 0.0; };
        s.zStart = s.zAtPressure(c.launchPressure);
        s.zEnd = s.zStart - 2000;
        s.build();
        auto lv = s.levels();
        // The upper end (the lower end of this sonde stopped aloft may have
        // one too).
        auto ex = lv->selectKind(LevelKind::ExtrapolatedAltitude, 0, 101, true);
        ASSERT_EQ(ex.size(), c.expected ? 1u : 0u) << c.launchPressure;
        if (!c.expected)
            continue;
        EXPECT_EQ(val(ex[0], LevelVariable::Pressure), 100.0);
        EXPECT_EQ(val(ex[0], LevelVariable::Time), 0.0);
        // Hypsometric height of 100 hPa in the isothermal stratosphere.
        EXPECT_NEAR(val(ex[0], LevelVariable::Altitude), s.zAtPressure(100), 3.0);
    }
}

TEST(ExtrapolatedAltitudeTest, DropsondeStoppedAloftGetsTheNextMandatoryBelow)
{
    ProfileSounding s;
    s.rhOf = [](double) { return 0.0; };
    s.zStart = 3000;
    s.zEnd = s.zAtPressure(990);
    s.speed = (s.zStart - s.zEnd) / 300;
    s.sfcAlt = -999;
    s.build();
    auto lv = s.levels();
    auto ex = lv->selectKind(LevelKind::ExtrapolatedAltitude, 990, 2000, true);
    ASSERT_EQ(ex.size(), 1u);
    EXPECT_EQ(val(ex[0], LevelVariable::Pressure), 1000.0);
    // The upper end at 3000 m lies just below 700 hPa.
    auto up = lv->selectKind(LevelKind::ExtrapolatedAltitude, 0, 990, true);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(val(up[0], LevelVariable::Pressure), 700.0);
    EXPECT_NEAR(val(up[0], LevelVariable::Altitude), s.zAtPressure(700), 3.0);
    EXPECT_NEAR(val(ex[0], LevelVariable::Altitude), s.zAtPressure(1000), 3.0);
}
