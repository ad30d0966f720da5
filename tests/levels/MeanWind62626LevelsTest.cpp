// The step "62626" (levels/MeanWind62626Levels.h).

#include <gtest/gtest.h>

#include <cmath>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(Mean62626Test, BoundaryLayerMeanNeeds35WindPointsBelow500m)
{
    for (int n : {34, 35}) {
        ProfileSounding s;
        s.zStart = 1000;
        // At 10 m/s the lowest 500 m take 50 s, so dt = 50/n leaves n records below 500 m besides
        // the one at 500 m: 34 must give no boundary-layer mean, 35 exactly one.
        s.dt = 500.0 / (10.0 * n);
        s.build();
        auto lv = s.levels();
        auto bl = ofKind(*lv, LevelKind::MeanBLWind62626);
        ASSERT_EQ(bl.size(), n >= 35 ? 1u : 0u) << n;
        if (!bl.empty()) {
            EXPECT_EQ(val(bl[0], LevelVariable::Altitude), 500);
            EXPECT_NEAR(val(bl[0], LevelVariable::WindSpeed), 5.0, 1e-9);
            EXPECT_NEAR(val(bl[0], LevelVariable::Pressure), s.pressureAt(500), 1e-6);
        }
    }
}

TEST(Mean62626Test, LayerMeansOfTheLowestWinds)
{
    struct Case {
        double zEnd;       // altitude of the last wind
        double ptuWindDt;  // s
        bool expected;
    };
    // The 120 m and 130 m cases differ only in the lowest wind's altitude; 130 m must give no 150
    // m layer mean.
    for (Case c : {Case{120, 0, true}, Case{120, 2, true}, Case{130, 0, false}}) {
        ProfileSounding s;
        s.zStart = 2000;
        s.zEnd = c.zEnd;
        s.launchPoint = true;
        s.ptuWindDt = c.ptuWindDt;
        // u grows 1 m/s per 100 m, so the mean over 120..270 m is 5 + 195/100 = 6.95 m/s.
        s.uOf = [](double z) { return 5.0 + z / 100; };
        s.build();
        auto lv = s.levels();
        auto l150 = ofKind(*lv, LevelKind::Layer150mMeanWind62626);
        ASSERT_EQ(l150.size(), c.expected ? 1u : 0u) << c.zEnd;
        if (c.expected) {
            // Middle of the layer, moved by the wind lag (descending at 10 m/s).
            EXPECT_NEAR(val(l150[0], LevelVariable::Altitude), c.zEnd + 75 - 10 * c.ptuWindDt, 1e-9);
            // Mean of u over 120..270 m.
            EXPECT_NEAR(val(l150[0], LevelVariable::WindSpeed), 5.0 + 1.95, 1e-6);
        }
        // The deep-layer mean leaves out the launch observation.
        auto deep = ofKind(*lv, LevelKind::DeepLayerMeanWind62626);
        ASSERT_EQ(deep.size(), 1u);
        // Index 0 is the launch record at t = -1, so the deep layer is expected to start at index
        // 1.
        EXPECT_NEAR(val(deep[0], LevelVariable::LayerFirstPressure), s.pres.y(1), 1e-9);
        EXPECT_NEAR(val(deep[0], LevelVariable::LayerLastPressure), s.pres.y(s.pres.lastIndex()),
                    1e-9);
        // Mean u over zEnd..2000 m; for zEnd 120 that is 5 + 2120/200 = 15.6 m/s.
        EXPECT_NEAR(val(deep[0], LevelVariable::WindSpeed), 5.0 + (2000 + c.zEnd) / 200, 1e-6);
    }
}
