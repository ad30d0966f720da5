// The steps "110 mb thermodynamic" and "110 mb wind" (levels/Level110To100mb.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(Levels110mbTest, LevelsJustBelowTheCrossingOf110hPa)
{
    struct Case {
        double launchPressure;
        bool expected;
    };
    // Launched at 108 hPa and falling 3000 m, the sonde crosses 110 hPa; launched at 150 hPa it
    // never meets 110 hPa, so neither level appears.
    for (Case c : {Case{108, true}, Case{150, false}}) {
        ProfileSounding s;
        s.temp = standardTemp;
        s.zStart = s.zAtPressure(c.launchPressure);
        s.zEnd = s.zStart - 3000;
        s.build();
        auto lv = s.levels();
        auto t7 = ofKind(*lv, LevelKind::Temperature110mb);
        auto w8 = ofKind(*lv, LevelKind::Winds110mb);
        ASSERT_EQ(t7.size(), c.expected ? 1u : 0u) << c.launchPressure;
        ASSERT_EQ(w8.size(), c.expected ? 1u : 0u);
        if (!c.expected)
            continue;
        double p = val(t7[0], LevelVariable::Pressure);
        EXPECT_GE(p, 100.0);
        EXPECT_LE(p, 110.0);
        // The last point before the crossing: the next one is beyond 110 hPa.
        int i = s.tdry.lowerBound(val(t7[0], LevelVariable::Time));
        EXPECT_GT(s.pres.y(i + 1), 110.0);
        EXPECT_EQ(val(w8[0], LevelVariable::Time), val(t7[0], LevelVariable::Time));
        EXPECT_NEAR(val(w8[0], LevelVariable::WindSpeed), 5.0, 1e-9);
    }
}
