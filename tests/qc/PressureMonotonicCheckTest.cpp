// Step "pressure mono check" (PressureMonotonicCheck).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"
#include "sounding/SeriesCollection.h"

TEST(PressureMonoCheck, WrongWayAndTinyValuesGo)
{
    StepRig rig;
    DataSeries* p = rig.s("QCPres");
    fill(p, {{0, 1000}, {1, 990}, {2, 995}, {3, 980}, {4, 0.5}});
    rig.engine->pressureMonoCheck(true);
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 990, 980}));
    fill(p, {{0, 0.5}, {1, 300}, {2, 298}, {3, 301}});
    rig.engine->pressureMonoCheck(false);
    EXPECT_EQ(ys(p), (std::vector<double>{0.5, 300, 301})) << "the first value always stays";
}

// The rig's file gives its pressures in whole hPa: a pressure that goes
// back by no more than that is the reading's step, smoothed, and stays,
// without becoming the reference for the points after it.
TEST(PressureMonoCheck, StepsBackWithinTheFilesResolutionStay)
{
    StepRig rig;
    ASSERT_EQ(rig.engine->collection()->pressureResolution(), 1.0);
    DataSeries* p = rig.s("QCPres");
    fill(p, {{0, 1000}, {1, 990}, {2, 990.8}, {3, 991.5}, {4, 980}});
    rig.engine->pressureMonoCheck(true);
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 990, 990.8, 980}));
    fill(p, {{0, 500}, {1, 510}, {2, 509.2}, {3, 508.5}, {4, 511}});
    rig.engine->pressureMonoCheck(false);
    EXPECT_EQ(ys(p), (std::vector<double>{500, 510, 509.2, 511}));
}
