// Step "pressure adjustment" (SurfacePressureAdjustment).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

TEST(PressureAdjustment, LinearRampToTheSurfaceOverride)
{
    StepRig rig;
    DataSeries* p = rig.s("QCPres");
    fill(p, {{0, 1000}, {50, 1005}, {100, 1010}});
    // Without a surface override the step leaves the pressures alone.
    rig.engine->pressureAdjustment();
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1005, 1010})) << "no override: nothing";
    rig.define("sfcPresOverride", 1012);
    rig.engine->pressureAdjustment();
    // The 2 hPa gap between 1010 and 1012 is ramped linearly in time from 0 at 0 s, so +1 at 50 s;
    // the last point gets flag 4.
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1006, 1012}));
    EXPECT_TRUE(p->testFlags(2, 4));
    fill(p, {{0, 1000}, {50, 1005}});
    // With DropsondeHitSfc 0 the override is ignored.
    rig.set("DropsondeHitSfc", 0);
    rig.engine->pressureAdjustment();
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1005}));
}
