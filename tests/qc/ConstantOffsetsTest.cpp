// Step "applying offsets" (ConstantOffsets).

#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

// The offset is added to every point after index 0, the launch value. For example, a temperature
// of 20 becomes 20.5, while the value at index 0 stays as it was.
TEST(Offsets, AddedToEverythingButTheLaunchValue)
{
    StepRig rig;
    rig.set("TdryOffset", 0.5);
    const std::vector<double> before = ys(rig.s("QCTdry"));
    rig.engine->applyOffsets();
    const std::vector<double> after = ys(rig.s("QCTdry"));
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[0], before[0]);
    for (size_t i = 1; i < after.size(); ++i) EXPECT_DOUBLE_EQ(after[i], before[i] + 0.5);
}
