// The step "surface winds" (levels/SurfaceWindLevel.h): the surface wind, the
// lowermost wind (levels/EdgeLevels.h) and the 62626 last wind altitude.

#include <gtest/gtest.h>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(SurfaceLevelsTest, UnknownSurfaceAltitudeGivesLastWindLevel)
{
    struct Case {
        double windCutBelow;   // winds removed below this altitude (m)
        double expectAlt;
    };
    for (Case c : {Case{-1, 10.0}, Case{11.5, 12.0}}) {
        ProfileSounding s = dropsonde(300, 0, true, -999, 1.0);
        // Remove the winds below the given height (times after it).
        double tCut = 300 - c.windCutBelow;
        for (DataSeries* w : {&s.wspd, &s.wdir, &s.u, &s.v})
            ProfileSounding::cut(*w, tCut, 1e9);
        auto lv = s.levels();
        auto w = ofKind(*lv, LevelKind::SurfaceWinds);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NEAR(val(w[0], LevelVariable::Altitude), c.expectAlt, 1e-9);
        auto lw = ofKind(*lv, LevelKind::LastWindAltitude62626);
        ASSERT_EQ(lw.size(), 1u);
        EXPECT_NEAR(val(lw[0], LevelVariable::Altitude), c.expectAlt, 1e-9);
    }
}

TEST(SurfaceLevelsTest, WindsOfOnlyTheLaunchObservationGiveNoLowermostWinds)
{
    ProfileSounding s = dropsonde(3000, 0, true, 0);
    for (DataSeries* w : {&s.wspd, &s.wdir, &s.u, &s.v})
        ProfileSounding::cut(*w, -0.5, 1e9);
    ASSERT_EQ(s.u.size(), 1);
    auto lv = s.levels();
    EXPECT_TRUE(ofKind(*lv, LevelKind::LowermostWinds).empty());
    EXPECT_TRUE(ofKind(*lv, LevelKind::UppermostWinds).empty());
    // The surface winds level stays, without winds.
    auto w = ofKind(*lv, LevelKind::SurfaceWinds);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_FALSE(w[0].hasValue(LevelVariable::WindSpeed));

    // With a real wind profile the lowermost winds level exists.
    ProfileSounding s2 = dropsonde(3000, 0, true, 0);
    ProfileSounding::cut(s2.u, 250, 1e9);   // no wind at 10 m
    auto lv2 = s2.levels();
    EXPECT_EQ(ofKind(*lv2, LevelKind::LowermostWinds).size(), 1u);
}

TEST(SurfaceLevelsTest, AscendingSurfaceWindsFromTheFirstPoints)
{
    for (bool flagged : {true, false}) {
        ProfileSounding s;
        s.zStart = 0;
        s.zEnd = 3000;
        s.surfacePoint = flagged;
        s.sfcAlt = 0;
        s.build();
        auto lv = s.levels();
        auto w = ofKind(*lv, LevelKind::SurfaceWinds);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_NEAR(val(w[0], LevelVariable::Pressure), 1013.25, 1e-9);
        EXPECT_EQ(w[0].hasValue(LevelVariable::WindSpeed), flagged);
        EXPECT_EQ(ofKind(*lv, LevelKind::LowermostWinds).size(), flagged ? 0u : 1u);
    }
}
