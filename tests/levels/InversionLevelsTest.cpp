// The step "inversions" (levels/InversionLevels.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

// A single warm layer must give exactly one top and one bottom, each placed at the height where
// the rise ends or begins.
TEST(InversionLevelsTest, InversionGivesLevelsAtItsBaseAndTop)
{
    ProfileSounding s;
    // 6.5 K/km, but rising 5 K from 500 to 1000 m.
    s.temp = [](double z) {
        // The pieces meet with no jump: 15 − 6.5·0.5 = 11.75 °C at 500 m, then 11.75 + 10·0.5 =
        // 16.75 °C at 1000 m, a 5 K rise over 500 m.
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
    EXPECT_NEAR(val(top[0], LevelVariable::Pressure), s.pressureAt(1000), 0.01);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(500), 0.01);
    // The top's temperature must be the profile's value at 1000 m, 16.75 °C, to within rounding.
    EXPECT_NEAR(val(top[0], LevelVariable::Temperature), 16.75, 1e-9);
    EXPECT_EQ(val(top[0], LevelVariable::RH), 50.0);
}

// The cases bracket the depth and strength rules: a layer about 35 hPa deep counts even with no
// rise at all, while a layer of about 15 hPa needs more than a 2 K rise; 3 K is enough.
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
        // base uses min(z, bottom), so above the layer's base it is fixed at the base temperature:
        // with the base at 1000 m that is 8.5 °C, and a 3 K rise makes 11.5 °C at 1130 m, after
        // which cooling resumes.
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
        ASSERT_EQ(top.size(), c.expected ? 1u : 0u) << c.ascending << " " << c.top << " " << c.rise;
        ASSERT_EQ(bottom.size(), top.size());
        if (c.expected) {
            // The 1.5 hPa tolerance allows for the bounds landing on the nearest data points
            // rather than exactly at the layer's ends.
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
        // From 4 km the temperature falls again until it is held at −56.5 °C from 13 km up (2 −
        // 6.5·9 = −56.5), a second isothermal layer far above 300 hPa.
        return std::max(2.0 - 6.5 * (z - 4000) / 1000, -56.5);
    };
    s.zStart = 0;
    s.zEnd = 26000;
    s.speed = 20;
    s.build();
    // The flight must reach below 30 hPa so that the upper layer lies in the data; a single
    // reported inversion then shows that the search stopped before it.
    ASSERT_LT(s.pres.y(s.pres.lastIndex()), 30);
    auto lv = s.levels();
    auto top = ofKind(*lv, LevelKind::InversionTop);
    auto bottom = ofKind(*lv, LevelKind::InversionBottom);
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(bottom.size(), 1u);
    EXPECT_NEAR(val(top[0], LevelVariable::Pressure), s.pressureAt(4000), 1.0);
    EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(2000), 1.0);
}

TEST(InversionLevelsTest, InversionThrough300hPaEndsThereAscendingAndDescending)
{
    // An isothermal layer from 8.5 to 10.5 km, 300 hPa inside it: the search
    // is cut at 300 hPa, so the inversion's top lies within a few points
    // (0.44 hPa apart there) of 300 hPa, whichever way the sonde goes.
    for (bool ascending : {true, false}) {
        ProfileSounding s;
        // The temperature is constant from 8.5 km to the flight's 12 km end, so the layer is cut
        // only by the 300 hPa limit.
        s.temp = [](double z) { return 15.0 - 6.5 * std::min(z, 8500.0) / 1000; };
        s.zStart = ascending ? 0 : 12000;
        s.zEnd = ascending ? 12000 : 0;
        s.surfacePoint = !ascending;
        s.build();
        const double z300 = s.zAtPressure(300);
        // 300 hPa must lie well inside the isothermal layer, or the top would land at the layer's
        // own end rather than at the cut.
        ASSERT_GT(z300, 8700);
        ASSERT_LT(z300, 10300);
        auto lv = s.levels();
        auto top = ofKind(*lv, LevelKind::InversionTop);
        auto bottom = ofKind(*lv, LevelKind::InversionBottom);
        SCOPED_TRACE(ascending ? "ascending" : "descending");
        ASSERT_EQ(top.size(), 1u);
        ASSERT_EQ(bottom.size(), 1u);
        EXPECT_NEAR(val(top[0], LevelVariable::Pressure), 300.0, 1.5);
        EXPECT_NEAR(val(bottom[0], LevelVariable::Pressure), s.pressureAt(8500), 1.0);
    }
}
