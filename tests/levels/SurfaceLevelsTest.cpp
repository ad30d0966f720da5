#include <gtest/gtest.h>

#include "levels/Levels.h"
#include "ProfileSounding.h"

namespace {

ProfileSounding dropsonde(double zStart, double zEnd, bool surfacePoint, double sfcAlt,
                            double speed = 10.0)
{
    ProfileSounding s;
    s.speed = speed;
    s.zStart = zStart;
    s.zEnd = zEnd;
    s.launchPoint = true;
    s.surfacePoint = surfacePoint;
    s.sfcAlt = sfcAlt;
    s.build();
    return s;
}

} // namespace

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

TEST(SurfaceLevelsTest, ExtrapolationStepIgnoresTooShortIntervals)
{
    ProfileSounding s = dropsonde(3000, 0, true, 0);
    auto lv = s.levels();
    double p = 900, t;
    ASSERT_TRUE(lv->extrapolationStep(p, 5.0, p + 0.005, t));
    EXPECT_EQ(t, 5.0);                      // no extrapolation below 0.01 hPa
    // Above it, the lapse over the mirrored interval per unit of ln p, Tm
    // at p1 - (p2 - p1): T1 + (T1 - Tm) ln(p2 / p1) / ln(p1 / (p1 - (p2 - p1))),
    // a temperature (where a difference over a pressure interval, added to
    // T1, would not be one).
    double tm, tempM;
    ASSERT_TRUE(s.pres.xAt(p - 2.0, tm));
    ASSERT_TRUE(s.tdry.yAt(tm, 60, tempM));
    ASSERT_TRUE(lv->extrapolationStep(p, 5.0, p + 2.0, t));
    EXPECT_NEAR(t, 5.0 + (5.0 - tempM) * std::log((p + 2.0) / p) / std::log(p / (p - 2.0)), 1e-9);
    EXPECT_NEAR(t - 5.0, 5.0 - tempM, 0.01 * std::fabs(5.0 - tempM) + 1e-9)
        << "the same lapse on the far side";
    // The mirrored pressure lies outside the data.
    EXPECT_FALSE(lv->extrapolationStep(1013.0, 15.0, 1013.0 - 400.0 + 2 * 400.0, t));
}

TEST(SurfaceLevelsTest, SondeStoppedCentimetresAboveTheSurface)
{
    // A noisy last temperature would, over a few thousandths of a hPa,
    // extrapolate to an absurd surface temperature.
    ProfileSounding s = dropsonde(3000.03, 0.03, false, 0);
    s.tdry.setY(s.tdry.lastIndex(), s.tdry.y(s.tdry.lastIndex()) + 0.3);
    auto lv = s.levels();
    auto ex = ofKind(*lv, LevelKind::ExtrapolatedSfcPressure);
    ASSERT_EQ(ex.size(), 1u);
    double pLast = s.pres.y(s.pres.lastIndex());
    EXPECT_GT(val(ex[0], LevelVariable::Pressure), pLast);
    EXPECT_LT(val(ex[0], LevelVariable::Pressure), pLast + 0.01);
}
