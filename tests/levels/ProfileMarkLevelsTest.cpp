/*
 * Checks the marker levels that Levels derives from synthetic ProfileSounding profiles: bounds of
 * temperature and RH gaps, the last point before 110 hPa, inversion bases and tops, the station
 * base pressure, and altitudes extrapolated to mandatory pressures just beyond the data. Each test
 * sets the profile's fields, calls build() to fill the series, may then edit a series, and only
 * then calls levels(). It picks results by kind with ofKind or by pressure window with selectKind.
 * Expected pressures and altitudes come from the profile's own pressureAt and zAtPressure, so
 * tolerances cover only the sampling of the path.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

namespace {

// Standard-atmosphere temperature (deg C): 6.5 K/km to 11 km, isothermal above.
double standardTemp(double z)
{
    // Same as the default profile temperature below 11 km, so profiles using it differ from the
    // default only above 11 km.
    return z < 11000 ? 15.0 - 6.5 * z / 1000.0 : -56.5;
}

} // namespace

TEST(GapLevelsTest, TemperatureGapsLongerThanAMinuteGiveBoundLevels)
{
    struct Case {
        double gap;       // s between the two points around the hole
        bool ascending;
        size_t levels;    // gap levels expected
    };
    // A hole of exactly 60 s gives no levels while 60.5 s gives two, so only a hole longer than 60
    // s counts, on both a dropsonde and an upsonde.
    for (Case c : {Case{30, false, 0}, Case{60, false, 0}, Case{60.5, false, 2},
                   Case{90, false, 2}, Case{90, true, 2}}) {
        ProfileSounding s;
        s.zStart = c.ascending ? 0 : 3000;
        s.zEnd = c.ascending ? 3000 : 0;
        s.speed = 5;
        s.dt = 0.5;
        s.build();
        // Records come every 0.5 s, so cutting the open interval (200, 200 + gap) keeps the points
        // at 200 s and at 200 + gap, and the hole spans exactly gap seconds.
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
        // yAt with a 1 s gap limit reads the pressure at the bound's own record time.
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
    // Default drop from 3000 m at 10 m/s, one record a second: the RH hole spans 90 s, and its
    // lower bound at 190 s lies at 3000 - 1900 = 1100 m, where the temperature series is intact.
    ProfileSounding::cut(s.rh, 100, 190);
    auto lv = s.levels();
    auto top = ofKind(*lv, LevelKind::MissingRHTop);
    auto bottom = ofKind(*lv, LevelKind::MissingRHBottom);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_EQ(val(top[0], LevelVariable::Time), 100);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Temperature), standardTemp(3000 - 1900), 1e-9);
}

TEST(Levels110mbTest, LevelsJustBelowTheCrossingOf110hPa)
{
    struct Case {
        double launchPressure;
        bool expected;
    };
    // A launch at 108 hPa descends through 110 hPa and must give one temperature and one wind
    // level; a launch at 150 hPa starts at a higher pressure than 110 hPa and, descending, never
    // reaches it, so neither level appears.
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
        // pres and tdry come from the same build, so an index found in tdry addresses the same
        // record in pres.
        EXPECT_GT(s.pres.y(i + 1), 110.0);
        EXPECT_EQ(val(w8[0], LevelVariable::Time), val(t7[0], LevelVariable::Time));
        EXPECT_NEAR(val(w8[0], LevelVariable::WindSpeed), 5.0, 1e-9);
    }
}

TEST(InversionLevelsTest, InversionGivesLevelsAtItsBaseAndTop)
{
    ProfileSounding s;
    // 6.5 K/km, but rising 5 K from 500 to 1000 m.
    s.temp = [](double z) {
        if (z < 500)
            return 15.0 - 6.5 * z / 1000;
        if (z < 1000)
            return 11.75 + 10.0 * (z - 500) / 1000;
        return 16.75 - 6.5 * (z - 1000) / 1000;
    };
    s.zStart = 3000;
    s.build();
    auto lv = s.levels();
    auto top = ofKind(*lv, LevelKind::InversionTop);
    auto bottom = ofKind(*lv, LevelKind::InversionBottom);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    // Both corners are record altitudes (3000 m down in 10 m steps), so the bounds are expected
    // within 0.01 hPa of them.
    EXPECT_NEAR(val(top[0], LevelVariable::Pressure), s.pressureAt(1000), 0.01);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(500), 0.01);
    EXPECT_NEAR(val(top[0], LevelVariable::Temperature), 16.75, 1e-9);
    EXPECT_EQ(val(top[0], LevelVariable::RH), 50.0);
}

TEST(InversionLevelsTest, DepthAndStrengthRules)
{
    struct Case {
        bool ascending;
        double bottom, top;   // m
        double rise;          // K over the layer
        bool expected;
    };
    // 300 m is about 35 hPa, 130 m about 15 hPa near the ground.
    for (Case c : {Case{false, 1000, 1300, 0.0, true},     // isothermal, deep
                   Case{false, 1000, 1130, 2.0, false},    // shallow and weak
                   Case{false, 1000, 1130, 3.0, true},     // shallow and strong
                   Case{true, 1000, 1300, 0.0, true},      // deep on an upsonde too
                   Case{true, 1000, 1130, 2.0, false}}) {
        ProfileSounding s;
        // Standard lapse up to bottom, a linear rise of c.rise across the layer, then the standard
        // lapse again from base + rise; min(z, bottom) holds base fixed above bottom.
        s.temp = [c](double z) {
            double base = 15.0 - 6.5 * std::min(z, c.bottom) / 1000;
            if (z <= c.bottom)
                return base;
            if (z <= c.top)
                return base + c.rise * (z - c.bottom) / (c.top - c.bottom);
            return base + c.rise - 6.5 * (z - c.top) / 1000;
        };
        s.zStart = c.ascending ? 0 : 3000;
        s.zEnd = c.ascending ? 3000 : 0;
        s.build();
        auto lv = s.levels();
        auto top = ofKind(*lv, LevelKind::InversionTop);
        auto bottom = ofKind(*lv, LevelKind::InversionBottom);
        // The isothermal 300 m layer counts with no rise at all, while the 130 m layer needs more
        // than 2 K: 3 K passes, 2 K fails whether ascending or descending.
        ASSERT_EQ(top.size(), c.expected ? 1u : 0u) << c.ascending << " " << c.top << " " << c.rise;
        ASSERT_EQ(bottom.size(), top.size());
        if (c.expected) {
            EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(c.bottom), 1.5);
            EXPECT_NEAR(val(top[0], LevelVariable::Pressure), s.pressureAt(c.top), 1.5);
        }
    }
}

TEST(InversionLevelsTest, UpsondeSearchesOnlyUpTo300hPa)
{
    ProfileSounding s;
    s.temp = [](double z) {   // a 2 km isothermal layer at 2 km, stratosphere above 11 km
        if (z < 2000)
            return 15.0 - 6.5 * z / 1000;
        if (z < 4000)
            return 2.0;
        // The max clamps at -56.5 deg C, reached where 2 - 6.5 (z - 4000)/1000 = -56.5, at 13 km;
        // that second isothermal stretch lies far above 300 hPa, and only the 2-4 km pair is
        // expected.
        return std::max(2.0 - 6.5 * (z - 4000) / 1000, -56.5);
    };
    s.zStart = 0;
    s.zEnd = 26000;
    s.speed = 20;
    s.build();
    // Confirms the ascent climbs past 30 hPa, so the isothermal stretch from 13 km is in the data.
    ASSERT_LT(s.pres.y(s.pres.lastIndex()), 30);
    auto lv = s.levels();
    auto top = ofKind(*lv, LevelKind::InversionTop);
    auto bottom = ofKind(*lv, LevelKind::InversionBottom);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_NEAR(val(top[0], LevelVariable::Pressure), s.pressureAt(4000), 1.0);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(2000), 1.0);
}

TEST(StationBasePressureTest, BasePressureBySurfaceAltitude)
{
    struct Case {
        double sfcAlt;
        double base;      // 0: none
    };
    // Surface altitude picks the base: 999 m gives 850 hPa, 1000 and 1400 m give 800 hPa, 2000 m
    // gives 750 hPa, and 2001 m gives none.
    for (Case c : {Case{999, 850}, Case{1000, 800}, Case{1400, 800}, Case{2000, 750},
                   Case{2001, 0}}) {
        ProfileSounding s;
        s.zStart = 4000;
        s.sfcAlt = c.sfcAlt;
        s.build();
        auto lv = s.levels();
        auto l = ofKind(*lv, LevelKind::StationBasePressure);
        ASSERT_EQ(l.size(), c.base > 0 ? 1u : 0u) << c.sfcAlt;
        if (c.base > 0) {
            EXPECT_EQ(val(l[0], LevelVariable::Pressure), c.base);
            double t;
            // The level's time must be the time xAt finds for the base pressure in the pressure
            // series.
            ASSERT_TRUE(s.pres.xAt(c.base, t));
            EXPECT_EQ(val(l[0], LevelVariable::Time), t);
            EXPECT_TRUE(l[0].hasValue(LevelVariable::Temperature));
            EXPECT_TRUE(l[0].hasValue(LevelVariable::RH));
        }
    }
}

TEST(ExtrapolatedAltitudeTest, MandatoryLevelsJustBeyondTheData)
{
    struct Case {
        double launchPressure;
        bool expected;
    };
    // A launch at 104 hPa lies just short of 100 hPa and gets one extrapolated level there; at 126
    // hPa none is expected.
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
    // The descent lasts 300 s whatever its depth, and sfcAlt -999 leaves the surface unknown, so
    // the drop ends aloft at 990 hPa.
    s.speed = (s.zStart - s.zEnd) / 300;
    s.sfcAlt = -999;
    s.build();
    auto lv = s.levels();
    // The 990..2000 hPa window holds the lower end: 1000 hPa, the next mandatory pressure past the
    // last record.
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
