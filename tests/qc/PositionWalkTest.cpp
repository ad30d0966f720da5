// Step "compute position" (PositionWalk).

#include <vector>

#include <gtest/gtest.h>

#include "data/MetHelpers.h"
#include "QCTestRig.h"

// Without a launch position there is nothing to walk from, so no positions are produced.
TEST(Position, NoLaunchPositionLeavesLatLonEmpty)
{
    StepRig rig;
    rig.s("QCLat")->clear();
    rig.s("QCLon")->clear();
    rig.engine->computePosition();
    EXPECT_EQ(rig.s("QCLat")->size(), 0);
    EXPECT_EQ(rig.s("QCLon")->size(), 0);
}

// U is zero and V is 10 m/s northward. The latitude gets the -1 anchor plus one point per wind
// time, and from -1 to 100 s is 101 s × 10 m/s = 1.01 km north of 10°. The anchors added to QCU
// and QCV for the walk are removed again afterwards.
TEST(Position, WindPointsBecomePositionsAndTemporaryAnchorsGo)
{
    StepRig rig;
    for (const char* n : {"QCU", "QCV"}) fill(rig.s(n), {{0, 0}, {50, 0}, {100, 0}});
    fill(rig.s("QCV"), {{0, 10}, {50, 10}, {100, 10}});
    rig.engine->computePosition();
    DataSeries* lat = rig.s("QCLat");
    EXPECT_EQ(xs(lat), (std::vector<double>{-1, 0, 50, 100}));
    EXPECT_NEAR(lat->y(3), 10 + 1.01 / kmPerDegreeLatitude(10), 1e-4);
    EXPECT_EQ(xs(rig.s("QCU")), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(xs(rig.s("QCV")), (std::vector<double>{0, 50, 100}));
}
