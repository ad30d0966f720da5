// The step "standard" (levels/StandardLevels.h).

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "data/MetHelpers.h"
#include "levels/Levels.h"
#include "ProfileSounding.h"

namespace {

// Altitude of pressure p in a dry atmosphere with T = T0 - G z from p0 at
// the ground (hypsometric equation integrated for a constant lapse rate).
double constantLapseHeight(double p, double p0, double t0K, double lapsePerM)
{
    return t0K / lapsePerM * (1.0 - std::pow(p / p0, 29.2706 * lapsePerM));
}

std::set<double> standardPressures(const Levels& lv, bool onlyPlaceholders)
{
    std::set<double> out;
    for (const Level& l : ofKind(lv, LevelKind::Standard))
        if (!onlyPlaceholders || l.values().size() == 1)
            out.insert(val(l, LevelVariable::Pressure));
    return out;
}

} // namespace

TEST(StandardLevelsTest, HypsometricHeightsOfAKnownProfile)
{
    ProfileSounding s;
    s.temp = standardTemp;
    s.rhOf = [](double) { return 0.0; };
    s.zStart = 12000;
    s.launchPoint = true;
    s.surfacePoint = true;
    s.sfcAlt = 0;
    s.build();
    auto lv = s.levels();
    int checked = 0;
    for (const Level& l : ofKind(*lv, LevelKind::Standard)) {
        double p = val(l, LevelVariable::Pressure);
        ASSERT_TRUE(l.hasValue(LevelVariable::Altitude)) << p;
        EXPECT_TRUE(l.hasValue(LevelVariable::Temperature)) << p;
        EXPECT_TRUE(l.hasValue(LevelVariable::WindSpeed)) << p;
        if (p < 250)
            continue;
        EXPECT_NEAR(val(l, LevelVariable::Altitude), constantLapseHeight(p, 1013.25, 288.15, 0.0065),
                    3.0)
            << p;
        ++checked;
    }
    EXPECT_EQ(checked, 8);   // 1000 ... 250 hPa
    // Nothing is placed above the highest standard level (200 hPa).
    EXPECT_EQ(standardPressures(*lv, false),
              (std::set<double>{1000, 925, 850, 700, 500, 400, 300, 250, 200}));
}

TEST(StandardLevelsTest, The1000hPaLevelOfSondesThatStopNearIt)
{
    struct Case {
        double p0;             // surface pressure (hPa) at z = 0
        double zEnd;           // where the data end
        bool surface;          // reached the ground
        double sfcAlt;
        bool withAltitude;     // the 1000 hPa level gets an altitude
    };
    ProfileSounding ref;
    for (Case c : {Case{1003, 90, false, 0, false},     // stopped in the air at ~990 hPa
                   Case{960, 0, true, 0, true},         // ground at 960 hPa
                   Case{960, 0, true, 350, true},       // the same ground 350 m up
                   Case{940, 0, true, 0, false}}) {     // ground at 940 hPa
        ProfileSounding s;
        s.p0 = c.p0;
        s.zStart = 3000;
        s.zEnd = c.zEnd;
        s.surfacePoint = c.surface;
        s.sfcAlt = c.sfcAlt;
        s.build();
        if (c.sfcAlt != 0) {
            for (int i = 0; i < s.alt.size(); ++i)
                s.alt.setY(i, s.alt.y(i) + c.sfcAlt);
        }
        auto lv = s.levels();
        auto l1000 = lv->selectKind(LevelKind::Standard, 1000, 1000.0001, true);
        ASSERT_EQ(l1000.size(), 1u) << c.p0;
        EXPECT_FALSE(l1000[0].hasValue(LevelVariable::Time));
        ASSERT_EQ(l1000[0].hasValue(LevelVariable::Altitude), c.withAltitude) << c.p0;
        if (c.withAltitude) {
            // Below the ground: the surface altitude minus the thickness of
            // the layer from the surface pressure down to 1000 hPa.
            double thick = 29.2706 * (15.0 + 273.16) * std::log(1000.0 / c.p0);
            EXPECT_NEAR(val(l1000[0], LevelVariable::Altitude), c.sfcAlt - thick, 3.0);
            EXPECT_LT(val(l1000[0], LevelVariable::Altitude), c.sfcAlt);
        }
    }
}

TEST(StandardLevelsTest, HighestLevelTakesTheLaunchWindWhenItHasNone)
{
    ProfileSounding s;
    s.temp = standardTemp;
    s.zStart = s.zAtPressure(499);
    s.zEnd = s.zStart - 3000;
    s.launchPoint = true;
    s.uOf = [](double z) { return z > 5000 ? 20.0 : 5.0; };
    s.build();
    // No winds for the first 100 s but the launch observation.
    for (DataSeries* w : {&s.wspd, &s.wdir, &s.u, &s.v})
        ProfileSounding::cut(*w, -0.5, 100);
    auto lv = s.levels();
    auto l500 = lv->selectKind(LevelKind::Standard, 500, 500.0001, true);
    ASSERT_EQ(l500.size(), 1u);
    EXPECT_EQ(val(l500[0], LevelVariable::WindSpeed), 20.0);
    EXPECT_EQ(val(l500[0], LevelVariable::U), 20.0);
}

TEST(StandardLevelsTest, SurfaceWithinTheCodeResolutionOfTheTopIsReached)
{
    // The QC leaves the top of an ascent to 100 hPa a little short of it
    // (100.000076 hPa in a real ascent): a surface the top stops short of by
    // less than the 0.1 hPa of the pressure code is reached at the top; a
    // dropsonde launched just below a surface likewise.
    struct Case {
        double top;
        bool ascending;
        bool reached;
    };
    const Case cases[] = {{100.000076, true, true}, {100.04, true, true}, {100.06, true, false},
                          {100.2, true, false},     {100.00007, false, true}, {100.07, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.top << (c.ascending ? " up" : " down"));
        ProfileSounding s;
        s.temp = standardTemp;
        const double zTop = s.zAtPressure(c.top);
        s.zStart = c.ascending ? zTop - 3000 : zTop;
        s.zEnd = c.ascending ? zTop : zTop - 3000;
        s.build();
        // Exactly the top pressure at the top point.
        const int top = c.ascending ? s.pres.lastIndex() : 0;
        s.pres.setY(top, c.top);
        auto lv = s.levels();
        auto at100 = lv->selectKind(LevelKind::Standard, 100, 100.0001, true);
        ASSERT_EQ(at100.size(), c.reached ? 1u : 0u);
        // A reached surface is not extrapolated as well; one missed by more
        // than the code's resolution is.
        auto extrapolated = lv->selectKind(LevelKind::ExtrapolatedAltitude, 100, 100.0001, true);
        EXPECT_EQ(extrapolated.size(), c.reached ? 0u : 1u);
        if (!c.reached)
            continue;
        const Level& l = at100[0];
        EXPECT_EQ(val(l, LevelVariable::Time), s.pres.x(top));
        EXPECT_NEAR(val(l, LevelVariable::Altitude), zTop, 1.0);
        EXPECT_NEAR(val(l, LevelVariable::Temperature), standardTemp(zTop), 0.01);
        EXPECT_TRUE(l.hasValue(LevelVariable::WindSpeed));
    }
}

// Where the pressure passes a standard surface across a gap of more than a
// minute in the pressures alone (the QC took them out, the sensor read
// nothing), the time there is a guess between the pressures on either side:
// the level holds its pressure only, as in a break of all the data; across
// a shorter gap the values at that time are the level's.
TEST(StandardLevelsTest, AStandardSurfacePassedAcrossAPressureGapHoldsItsPressureAlone)
{
    for (const double gap : {50.0, 120.0}) {
        ProfileSounding s;
        s.zStart = 3000;
        s.zEnd = 0;
        s.speed = 10;
        s.dt = 0.5;
        s.build();
        // 850 hPa lies near 1460 m, passed some 154 s after the start.
        const double t850 = (3000 - s.zAtPressure(850)) / s.speed;
        ProfileSounding::cut(s.pres, t850 - gap / 2, t850 + gap / 2);
        auto lv = s.levels();
        int found = 0;
        for (const Level& l : ofKind(*lv, LevelKind::Standard)) {
            if (val(l, LevelVariable::Pressure) != 850) continue;
            ++found;
            EXPECT_EQ(l.hasValue(LevelVariable::Temperature), gap <= 60) << gap;
            EXPECT_EQ(l.hasValue(LevelVariable::RH), gap <= 60) << gap;
            EXPECT_EQ(l.hasValue(LevelVariable::WindSpeed), gap <= 60) << gap;
        }
        EXPECT_EQ(found, 1) << gap;
    }
}
