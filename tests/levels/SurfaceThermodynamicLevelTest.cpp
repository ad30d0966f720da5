// The step "surfce thermodynamic" (levels/SurfaceThermodynamicLevel.h): the
// surface level, the lowermost thermodynamic levels and the extrapolated
// surface pressure.

#include <gtest/gtest.h>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(SurfaceLevelsTest, DropsondeOnTheGroundGetsOneCompleteSurfaceLevel)
{
    ProfileSounding s = dropsonde(3000, 0, true, 0);
    auto lv = s.levels();
    auto sfc = ofKind(*lv, LevelKind::SurfaceThermodynamic);
    ASSERT_EQ(sfc.size(), 1u);
    EXPECT_NEAR(val(sfc[0], LevelVariable::Pressure), 1013.25, 1e-6);
    EXPECT_NEAR(val(sfc[0], LevelVariable::Temperature), 15.0, 1e-9);
    EXPECT_EQ(val(sfc[0], LevelVariable::RH), 50.0);
    EXPECT_EQ(val(sfc[0], LevelVariable::Altitude), 0.0);
    EXPECT_EQ(val(sfc[0], LevelVariable::Latitude), 20.0);
    EXPECT_EQ(val(sfc[0], LevelVariable::Longitude), -70.0);
    EXPECT_TRUE(ofKind(*lv, LevelKind::LowermostThermodynamic).empty());
    EXPECT_TRUE(ofKind(*lv, LevelKind::ExtrapolatedSfcPressure).empty());
    // Surface wind at 10 m above the known surface: no last-wind level.
    auto w = ofKind(*lv, LevelKind::SurfaceWinds);
    ASSERT_EQ(w.size(), 1u);
    EXPECT_EQ(val(w[0], LevelVariable::Altitude), 10.0);
    EXPECT_NEAR(val(w[0], LevelVariable::WindSpeed), 5.0, 1e-9);
    EXPECT_TRUE(ofKind(*lv, LevelKind::LastWindAltitude62626).empty());
}

TEST(SurfaceLevelsTest, SurfacePositionFallsBackToTheLastFix)
{
    ProfileSounding s = dropsonde(3000, 0, true, 0);
    // Positions end 100 s before the surface point: the last fix is used.
    ProfileSounding::cut(s.lat, 200, 1e9);
    ProfileSounding::cut(s.lon, 200, 1e9);
    s.lat.setY(s.lat.lastIndex(), 21.5);
    auto lv = s.levels();
    auto sfc = ofKind(*lv, LevelKind::SurfaceThermodynamic);
    ASSERT_EQ(sfc.size(), 1u);
    EXPECT_EQ(val(sfc[0], LevelVariable::Latitude), 21.5);
}

TEST(SurfaceLevelsTest, DropsondeStoppedAloftGetsLowermostAndExtrapolatedLevels)
{
    ProfileSounding s = dropsonde(3000, 200, false, 0);
    auto lv = s.levels();
    auto sfc = ofKind(*lv, LevelKind::SurfaceThermodynamic);
    ASSERT_EQ(sfc.size(), 1u);
    EXPECT_EQ(sfc[0].values().size(), 1u);     // the time only
    EXPECT_EQ(val(sfc[0], LevelVariable::Time), s.pres.x(s.pres.lastIndex()));
    auto low = ofKind(*lv, LevelKind::LowermostThermodynamic);
    ASSERT_EQ(low.size(), 1u);                 // it has an RH: one level
    EXPECT_NEAR(val(low[0], LevelVariable::Pressure), s.pressureAt(200), 1e-6);
    auto ex = ofKind(*lv, LevelKind::ExtrapolatedSfcPressure);
    ASSERT_EQ(ex.size(), 1u);
    // Hypsometric extrapolation to the ground of the known profile.
    EXPECT_NEAR(val(ex[0], LevelVariable::Pressure), s.pressureAt(0), 0.3);
}

TEST(SurfaceLevelsTest, LowermostLevelsWithoutRHAtTheLowestTemperature)
{
    ProfileSounding s = dropsonde(3000, 200, false, -999);
    ProfileSounding::cut(s.rh, 200, 1e9);   // RH ends well above the lowest temperature
    auto lv = s.levels();
    auto low = ofKind(*lv, LevelKind::LowermostThermodynamic);
    ASSERT_EQ(low.size(), 2u);
    EXPECT_FALSE(low[0].hasValue(LevelVariable::RH) && low[1].hasValue(LevelVariable::RH));
    EXPECT_TRUE(low[0].hasValue(LevelVariable::RH) || low[1].hasValue(LevelVariable::RH));
    // Without a surface altitude nothing is extrapolated.
    EXPECT_TRUE(ofKind(*lv, LevelKind::ExtrapolatedSfcPressure).empty());
}
