// The step "GDL winds" (levels/SignificantWindLevels.h): the wind split at
// 850 hPa of a dropsonde.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(GdlLevelsTest, DropsondeSpeedThresholdsBelowAndAbove850hPa)
{
    // A 3 knot bump in an otherwise constant wind, at 700 m (below
    // 850 hPa, threshold 2.5 knots) or at 3000 m (above it, 10 knots).
    for (double zBump : {700.0, 3000.0}) {
        ProfileSounding s;
        s.zStart = 4500;
        s.surfacePoint = true;
        s.sfcAlt = 0;
        s.uOf = [zBump](double z) {
            double d = std::fabs(z - zBump);
            return 10.0 + (d < 200 ? 3.0 / 1.94 * (1 - d / 200) : 0.0);
        };
        s.build();
        auto lv = s.levels();
        int near = 0;
        for (const Level& l : ofKind(*lv, LevelKind::GDLWindSpeed)) {
            double t = val(l, LevelVariable::Time), z;
            ASSERT_TRUE(s.alt.yAt(t, 60, z));
            near += std::fabs(z - zBump) < 50;
        }
        EXPECT_EQ(near, zBump < 1000 ? 1 : 0) << zBump;
        // The 850 hPa level is always there.
        EXPECT_EQ(lv->selectKind(LevelKind::GDLWindSpeed, 850, 850.0001, true).size(), 1u);
    }
}
