// Step "satellite check" (SatelliteCheck).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

TEST(SatelliteCheck, FirstCommonPointNeverTestedOthersRemovedInStep)
{
    StepRig rig;
    // Satellite counts 1, 8, 2, 8 at 0–3 s; wind at -1 s has no count.
    fill(rig.s("RawSats"), {{0, 1}, {1, 8}, {2, 2}, {3, 8}, {9, 0}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(rig.s(n), {{-1, 1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}});
    // Only 2 s goes: 0 s has 1 satellite but is the first common point, and -1 s has no count to
    // test.
    rig.engine->satelliteCheck();
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(rig.s(n)), (std::vector<double>{-1, 0, 1, 3})) << n;
}
