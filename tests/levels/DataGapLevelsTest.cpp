// The steps "missing temperature" and "missing RH" (levels/DataGapLevels.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(GapLevelsTest, TemperatureGapsLongerThanAMinuteGiveBoundLevels)
{
    struct Case {
        double gap;       // s between the two points around the hole
        bool ascending;
        size_t levels;    // gap levels expected
    };
    for (Case c : {Case{30, false, 0}, Case{60, false, 0}, Case{60.5, false, 2},
                   Case{90, false, 2}, Case{90, true, 2}}) {
        ProfileSounding s;
        s.zStart = c.ascending ? 0 : 3000;
        s.zEnd = c.ascending ? 3000 : 0;
        s.speed = 5;
        s.dt = 0.5;
        s.build();
        ProfileSounding::cut(s.tdry, 200, 200 + c.gap);
        auto lv = s.levels();
        auto top = ofKind(*lv, LevelKind::MissingTemperatureTop);
        auto bottom = ofKind(*lv, LevelKind::MissingTemperatureBottom);
        ASSERT_EQ(top.size() + bottom.size(), c.levels) << c.gap;
        if (c.levels == 0)
            continue;
        ASSERT_EQ(top.size(), 1u);
        ASSERT_EQ(bottom.size(), 1u);
        // The top of the hole is at the earlier time of a dropsonde and at
        // the later time of an upsonde; each bound is at its own pressure.
        double tTop = c.ascending ? 200 + c.gap : 200;
        double tBottom = c.ascending ? 200 : 200 + c.gap;
        double pTop, pBottom;
        ASSERT_TRUE(s.pres.yAt(tTop, 1, pTop));
        ASSERT_TRUE(s.pres.yAt(tBottom, 1, pBottom));
        EXPECT_EQ(val(top[0], LevelVariable::Time), tTop);
        EXPECT_EQ(val(bottom[0], LevelVariable::Time), tBottom);
        EXPECT_EQ(val(top[0], LevelVariable::Pressure), pTop);
        EXPECT_EQ(val(bottom[0], LevelVariable::Pressure), pBottom);
        EXPECT_LT(pTop, pBottom);
        double tt;
        ASSERT_TRUE(s.tdry.yAt(tTop, 0, tt));
        EXPECT_EQ(val(top[0], LevelVariable::Temperature), tt);
        EXPECT_EQ(val(top[0], LevelVariable::RH), 50.0);
    }
}

TEST(GapLevelsTest, RHGapBoundsCarryTheTemperature)
{
    ProfileSounding s;
    s.zStart = 3000;
    s.build();
    ProfileSounding::cut(s.rh, 100, 190);
    auto lv = s.levels();
    auto top = ofKind(*lv, LevelKind::MissingRHTop);
    auto bottom = ofKind(*lv, LevelKind::MissingRHBottom);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(val(top[0], LevelVariable::Time), 100);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Temperature), standardTemp(3000 - 1900), 1e-9);
}
