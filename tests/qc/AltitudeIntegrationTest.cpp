// Step "compute altitudes" (AltitudeIntegration) and the altitude series
// the engine chooses from its results.

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

TEST(Altitudes, DropsondeFromLaunchAltitudeWithoutSurfaceContact)
{
    StepRig rig;
    rig.set("DropsondeHitSfc", 0);
    rig.define("launchAltOverride", 10000);
    rig.engine->computeAltitudes();
    DataSeries* dn = rig.s("QCAltDn");
    ASSERT_EQ(dn->size(), rig.s("QCPres")->size());
    // The aircraft's 10000 m (geometric) is 9984.3 m geopotential: r0 Z /
    // (r0 + Z), r0 = 6356766 m.
    EXPECT_NEAR(dn->y(0), 9984.29, 0.01);
    EXPECT_TRUE(dn->testFlags(0, 1));
    for (int i = 1; i < dn->size(); ++i) EXPECT_LT(dn->y(i), dn->y(i - 1));
    EXPECT_EQ(rig.s("QCAltUp")->size(), 0);
    EXPECT_EQ(rig.engine->altitudeSeries(), dn);
}

TEST(Altitudes, SurfaceAltitudeUnknownSkipsTheUpwardSeries)
{
    StepRig rig;
    rig.set("SfcAltUnknown", 1);
    rig.engine->computeAltitudes();
    EXPECT_EQ(rig.s("QCAltUp")->size(), 0);
    EXPECT_GT(rig.s("QCAltDn")->size(), 0);
    EXPECT_EQ(rig.engine->altitudeSeries(), rig.s("QCAltDn"));
    rig.set("SetHtsMissing", 1);
    EXPECT_EQ(rig.engine->altitudeSeries(), rig.s("QCAltMissing"));
    EXPECT_EQ(rig.engine->altitudeSeries()->size(), 0);
}

TEST(Altitudes, AnchorFromRawPressureOrNothingWhenThereIsNone)
{
    StepRig rig(false, false);
    rig.define("launchAltOverride", 5000);
    rig.engine->computeAltitudes();
    DataSeries* dn = rig.s("QCAltDn");
    // The anchor stays in QCAltDn; the first layer takes the temperature
    // of 0 s for -1 s as well, so every data point is reached.
    EXPECT_EQ(xs(dn), (std::vector<double>{-1, 0, 1, 2, 3}));
    EXPECT_NEAR(dn->y(0), 4996.07, 0.01) << "5000 m geometric, geopotential";
    EXPECT_EQ(rig.s("QCPres")->x(0), 0.0) << "and is gone from QCPres";

    // No raw pressure at all but a known launch altitude: nothing to anchor.
    rig.s("RawPres")->clear();
    rig.s("QCPres")->clear();
    rig.s("QCAltDn")->clear();
    rig.engine->computeAltitudes();
    EXPECT_EQ(rig.s("QCAltDn")->size(), 0);
}
