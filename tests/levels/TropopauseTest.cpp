#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "levels/Levels.h"
#include "levels/TropopauseFinder.h"
#include "ProfileSounding.h"

namespace {

// 6.5 K/km up to zTrop, isothermal above.
ProfileSounding tropProfile(double zTrop, double zBottom, double zTop, bool ascending,
                              double lapse = 6.5)
{
    ProfileSounding s;
    s.temp = [zTrop, lapse](double z) { return 15.0 - lapse * std::min(z, zTrop) / 1000.0; };
    s.zStart = ascending ? zBottom : zTop;
    s.zEnd = ascending ? zTop : zBottom;
    s.speed = 5;
    s.build();
    return s;
}

} // namespace

TEST(TropopauseTest, LapseRateTropopauseAt11km)
{
    for (bool ascending : {true, false}) {
        ProfileSounding s = tropProfile(11000, 0, 16000, ascending);
        auto lv = s.levels();
        auto tp = ofKind(*lv, LevelKind::Tropopause);
        ASSERT_EQ(tp.size(), 1u) << ascending;
        EXPECT_NEAR(val(tp[0], LevelVariable::Altitude), 11000, 250) << ascending;
        EXPECT_NEAR(val(tp[0], LevelVariable::Pressure), s.pressureAt(11000), 4.0);
        EXPECT_NEAR(val(tp[0], LevelVariable::Temperature), -56.5, 1.0);
        EXPECT_TRUE(tp[0].hasValue(LevelVariable::RH));
        EXPECT_TRUE(tp[0].hasValue(LevelVariable::WindSpeed));
    }
}

TEST(TropopauseTest, RepeatingAndReversingAltitudesAreAccepted)
{
    ProfileSounding s = tropProfile(11000, 0, 16000, true);
    // Plateaus and small reversals of the altitude, as a real profile has.
    for (int i = 0; i < s.alt.size(); ++i) {
        if (i % 50 == 1)
            s.alt.setY(i, s.alt.y(i - 1));          // repeats
        else if (i % 70 == 3)
            s.alt.setY(i, s.alt.y(i) - 8.0);        // steps back below the previous one
    }
    TropopauseFinder f(&s.tdry, &s.alt, &s.pres, 60, true);
    ASSERT_EQ(f.tropopauses().size(), 1u);
    double z;
    ASSERT_TRUE(s.alt.yAt(f.tropopauses()[0], 60, z));
    EXPECT_NEAR(z, 11000, 300);
}

TEST(TropopauseTest, SoundingsThatStayBelow200hPaOrAreTooShortHaveNone)
{
    // Never above 200 hPa (about 11.8 km).
    ProfileSounding low = tropProfile(9000, 0, 11000, true);
    EXPECT_TRUE(ofKind(*low.levels(), LevelKind::Tropopause).empty());
    // A dropsonde launched at 250 hPa.
    ProfileSounding s;
    s.temp = [](double z) { return 15.0 - 6.5 * std::min(z, 9000.0) / 1000.0; };
    s.zStart = s.zAtPressure(250);
    s.zEnd = 0;
    s.speed = 5;
    s.build();
    EXPECT_TRUE(ofKind(*s.levels(), LevelKind::Tropopause).empty());
    // Nine usable samples only.
    ProfileSounding few = tropProfile(11000, 0, 16000, true);
    few.speed = 2000;
    few.build();
    ASSERT_EQ(few.tdry.size(), 9);
    TropopauseFinder f(&few.tdry, &few.alt, &few.pres, 60, true);
    EXPECT_EQ(f.sampleCount(), 0);
    EXPECT_TRUE(f.tropopauses().empty());
}

TEST(TropopauseTest, TheTwoKilometreLayerMustBeCovered)
{
    // Data ending 1.5 km above the break give no tropopause; 2.5 km do.
    for (double above : {1500.0, 2500.0}) {
        ProfileSounding s = tropProfile(11000, 0, 11000 + above, true);
        auto tp = ofKind(*s.levels(), LevelKind::Tropopause);
        EXPECT_EQ(tp.size(), above > 2000 ? 1u : 0u) << above;
    }
}

TEST(TropopauseTest, LowTropopauseBelow500hPaByTheDownwardSearch)
{
    // 4 K/km up to 4 km (about 620 hPa), isothermal to 15 km (190 hPa).
    ProfileSounding s = tropProfile(4000, 0, 15000, true, 4.0);
    auto tp = ofKind(*s.levels(), LevelKind::Tropopause);
    ASSERT_EQ(tp.size(), 1u);
    EXPECT_GT(val(tp[0], LevelVariable::Pressure), 500.0);
    EXPECT_NEAR(val(tp[0], LevelVariable::Altitude), 4000, 300);
}

TEST(TropopauseTest, LayerTestsAtTheEndOfTheSamples)
{
    ProfileSounding s = tropProfile(11000, 0, 16000, true);
    TropopauseFinder f(&s.tdry, &s.alt, &s.pres, 60, true);
    int n = f.sampleCount();
    ASSERT_GT(n, 10);
    // Past the last sample: 3, without reading it.
    EXPECT_EQ(f.layerExceedTest(n, 1000, 3), 3);
    EXPECT_EQ(f.layerExceedTest(n + 5, 1000, 3), 3);
    // The last sample itself: nothing lies 1 km above it.
    EXPECT_EQ(f.layerExceedTest(n - 1, 1000, 3), 2);
    // Coarse lapse rates of 6.5 K/km lie above a sample in the troposphere.
    EXPECT_EQ(f.layerExceedTest(0, 1000, 3), 4);
    // The lapse test over the isothermal layer, and over the troposphere.
    const auto& z = f.altitudes();
    int top = n - 1;
    int strat = int(std::lower_bound(z.begin(), z.end(), 12000.0) - z.begin());
    EXPECT_EQ(f.layerLapseTest(strat + 1, 2000, 2, z[strat], -56.5), 3);
    EXPECT_EQ(f.layerLapseTest(top - 3, 2000, 2, z[top - 4], -56.5), 2);
    EXPECT_EQ(f.layerLapseTest(11, 2000, 2, z[10], 15.0 - 6.5 * z[10] / 1000), 4);
}

TEST(TropopauseTest, LayerLapseTestAgreesWithTheSampleBySampleDefinition)
{
    // A noisy profile with repeating and reversing altitudes: the fast range
    // search must give what visiting every sample gives.
    ProfileSounding s = tropProfile(11000, 0, 16000, true);
    unsigned seed = 12345;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) % 1000) / 1000.0 - 0.5;
    };
    for (int i = 0; i < s.tdry.size(); ++i)
        s.tdry.setY(i, s.tdry.y(i) + 0.8 * noise());
    for (int i = 1; i < s.alt.size(); ++i)
        if (i % 701 == 0)
            s.alt.setY(i, s.alt.y(i - 1) - 3.0);
    TropopauseFinder f(&s.tdry, &s.alt, &s.pres, 60, true);
    const int n = f.sampleCount();
    ASSERT_GT(n, 1000);
    const auto& z = f.altitudes();
    const auto& t = f.profile();
    int counts[5] = {0, 0, 0, 0, 0};
    for (int c = 0; c + 1 < n; c += 3) {
        for (double baseT : {t[c], t[c] + 0.3, t[c] - 0.3}) {
            // The definition: samples from c + 2 while below z[c] + 2 km.
            int expect = 2;
            for (int j = c + 2; j < n; ++j) {
                if (!(z[j] < z[c] + 2000)) {
                    expect = 3;
                    break;
                }
                if (z[j] != z[c] && (baseT - t[j]) / ((z[j] - z[c]) / 1000) > 2) {
                    expect = 4;
                    break;
                }
            }
            int got = f.layerLapseTest(c + 1, 2000, 2, z[c], baseT);
            ASSERT_EQ(got, expect) << c;
            ++counts[got];
        }
    }
    // Every outcome occurred.
    EXPECT_GT(counts[2], 0);
    EXPECT_GT(counts[3], 0);
    EXPECT_GT(counts[4], 0);
}

namespace {

// Altitudes (m) of the tropopauses found.
std::vector<double> tropopauseAltitudes(const ProfileSounding& s)
{
    TropopauseFinder f(&s.tdry, &s.alt, &s.pres, 60, s.ascending());
    std::vector<double> out;
    for (double t : f.tropopauses()) {
        double z;
        if (s.alt.yAt(t, 60, z))
            out.push_back(z);
    }
    return out;
}

// Piecewise linear temperature (deg C) through (altitude m, temperature).
std::function<double(double)> piecewise(std::vector<std::pair<double, double>> knots)
{
    return [knots](double z) {
        if (z <= knots.front().first)
            return knots.front().second;
        for (size_t i = 1; i < knots.size(); ++i)
            if (z <= knots[i].first) {
                const auto& [z0, t0] = knots[i - 1];
                const auto& [z1, t1] = knots[i];
                return t0 + (t1 - t0) * (z - z0) / (z1 - z0);
            }
        return knots.back().second;
    };
}

} // namespace

TEST(TropopauseTest, FurtherTropopausesNeedALayerOfMoreThan3KPerKmAboveThePrevious)
{
    // A first tropopause at 11 km, 2.2 km isothermal; then a layer of lapse
    // rate L up to the next break, and isothermal again above it.
    struct Case {
        double lapse;       // K/km of the layer above the first tropopause
        double depth;       // m of that layer
        size_t found;
    };
    const Case cases[] = {
        {2.5, 1500, 1},     // weakly stable: never a second tropopause
        {2.9, 1500, 1},     // not more than 3 K/km
        {4.0, 700, 1},      // too shallow: 2.8 K over any 1 km
        {4.0, 1500, 2},     // a real 3 K/km layer: the second tropopause above it
        {6.0, 1200, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lapse << " K/km over " << c.depth << " m");
        const double zBreak = 13200, zSecond = zBreak + c.depth;
        const double tBreak = 15.0 - 6.5 * 11.0;
        ProfileSounding s;
        s.temp = piecewise({{0, 15.0},
                            {11000, tBreak},
                            {zBreak, tBreak},
                            {zSecond, tBreak - c.lapse * c.depth / 1000.0},
                            {zSecond + 4000, tBreak - c.lapse * c.depth / 1000.0}});
        s.zStart = 0;
        s.zEnd = zSecond + 4000;
        s.speed = 5;
        s.build();
        const std::vector<double> z = tropopauseAltitudes(s);
        ASSERT_EQ(z.size(), c.found);
        EXPECT_NEAR(z[0], 11000, 250);          // the first one as before
        if (c.found > 1) {
            EXPECT_NEAR(z[1], zSecond, 250);
        }
    }
}

TEST(TropopauseTest, CandidatesAcrossAWeaklyStableLayerGiveOneTropopause)
{
    // Above the first tropopause the lapse rate swings between 2.6 and 0
    // K/km every 600 m (never a 1 km layer above 3 K/km): every dip below
    // 2 K/km is a candidate that passes the 2 km test, but only the first
    // is a tropopause. A 5 K/km layer of 1.2 km higher up gives a second.
    std::vector<std::pair<double, double>> knots = {{0, 15.0}, {11000, -56.5}};
    double z = 11000, t = -56.5;
    for (int k = 0; k < 6; ++k) {
        knots.push_back({z += 1200, t});           // isothermal
        knots.push_back({z += 600, t -= 1.56});    // 2.6 K/km
    }
    const double zUnstable = z;
    knots.push_back({z += 1200, t -= 6.0});        // 5 K/km
    const double zSecond = z;
    knots.push_back({z += 4000, t});
    ProfileSounding s;
    s.temp = piecewise(knots);
    s.zStart = 0;
    s.zEnd = z;
    s.speed = 5;
    s.build();
    const std::vector<double> found = tropopauseAltitudes(s);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_NEAR(found[0], 11000, 250);
    EXPECT_GT(found[1], zUnstable);
    EXPECT_NEAR(found[1], zSecond, 250);
}
