// Step "RH lower limiting" (RHFloor).

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "qc/QCOpSmooth.h"
#include "QCTestRig.h"

TEST(RHFloor, RaisedTo02)
{
    StepRig rig;
    // 0.1 and -5 lie below the 0.2 floor; 30 is above it.
    fill(rig.s("QCRH"), {{0, 0.1}, {1, -5}, {2, 30}});
    rig.engine->rhLowerLimiting();
    EXPECT_EQ(ys(rig.s("QCRH")), (std::vector<double>{0.2, 0.2, 30}));
}

TEST(RHFloor, SmoothedSaturatedLayerStaysAtSaturation)
{
    // Saturated for 20 s, then dry: the smoothing spline overshoots 100 %.
    StepRig rig;
    DataSeries* rh = rig.s("QCRH");
    rh->clear();
    for (int i = 0; i <= 60; ++i) rh->append(i <= 20 ? 100.0 : 10.0, i);
    bool failed = true;
    // failed starts true, so the assertion shows that apply cleared it.
    QCOpSmooth().apply(rh, 5, failed);
    ASSERT_FALSE(failed);
    double top = 0;
    for (int i = 0; i < rh->size(); ++i) top = std::max(top, rh->y(i));
    ASSERT_GT(top, 100.0) << "the overshoot is there";
    rig.engine->rhLowerLimiting();
    top = 0;
    for (int i = 0; i < rh->size(); ++i) top = std::max(top, rh->y(i));
    // The step also caps the overshoot at exactly 100, not just the floor.
    EXPECT_EQ(top, 100.0);
}
