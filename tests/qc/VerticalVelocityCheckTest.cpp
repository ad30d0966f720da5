// Step "vertical velocity check" (VerticalVelocityCheck).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

TEST(VerticalVelocityCheck, RemovesDisagreeingWindsButNotTheEnds)
{
    StepRig rig;
    fill(rig.s("RawDz"), {{0, -12}, {1, -12}, {2, -12}, {3, -12}, {4, -12}, {5, -12}});
    // QCDz disagrees with RawDz by 10 m/s at 0, 2, 4 and 5 s; the wind point at 5 s carries flag
    // 2.
    fill(rig.s("QCDz"), {{0, -2}, {1, -12}, {2, -2}, {3, -12}, {4, -2}, {5, -2}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(rig.s(n), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1, 2}});
    rig.engine->verticalVelocityCheck();
    // first 0, last 4 (flagged last point): indexes 0 and 2 go, 4 is "last".
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(rig.s(n)), (std::vector<double>{1, 3, 4, 5})) << n;

    // Ascending with every QCDz 12 m/s off RawDz still removes nothing, so the check applies only
    // to descents.
    StepRig up(true);
    fill(up.s("RawDz"), {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {4, 12}});
    fill(up.s("QCDz"), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(up.s(n), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    up.engine->verticalVelocityCheck();
    EXPECT_EQ(up.s("QCWspd")->size(), 5) << "ascending: changes nothing";
}
