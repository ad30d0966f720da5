// Step "limit checks" (LimitChecks).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

// The entry at x = -1 carries a third field and survives although 80 is out of range, while the 80
// at x = 0 goes. A time removed from any wind series, such as direction 400 at 0 or speed 160 at
// 1, goes from all four.
TEST(LimitChecks, OutOfRangeValuesAreRemovedWindsInStep)
{
    StepRig rig;
    fill(rig.s("QCTdry"), {{-1, 80, 1}, {0, 80}, {1, 20}, {2, -150}});
    fill(rig.s("QCRH"), {{0, 150}, {1, 50}, {2, -1}});
    fill(rig.s("QCPres"), {{0, 0.5}, {1, 500}, {2, 1300}});
    fill(rig.s("QCWspd"), {{0, 10}, {1, 160}, {2, 10}});
    fill(rig.s("QCWdir"), {{0, 400}, {1, 90}, {2, 90}});
    fill(rig.s("QCU"), {{0, 1}, {1, 2}, {2, 3}});
    fill(rig.s("QCV"), {{0, 1}, {1, 2}, {2, 3}});
    rig.engine->limitChecks();
    EXPECT_EQ(xs(rig.s("QCTdry")), (std::vector<double>{-1, 1})) << "launch value kept";
    EXPECT_EQ(xs(rig.s("QCRH")), (std::vector<double>{1}));
    EXPECT_EQ(xs(rig.s("QCPres")), (std::vector<double>{1}));
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(rig.s(n)), (std::vector<double>{2})) << n;
}
