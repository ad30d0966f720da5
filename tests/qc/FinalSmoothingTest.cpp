// Step "final smoothing" (FinalSmoothing).

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

// All four wind series alternate 6 and 5. A NaN in u at index 5 makes the wind smoothing fail,
// which records exactly one failure line and leaves speed and v unchanged.
TEST(FinalSmoothing, FailedComponentLeavesWindsAndAddsOneLine)
{
    StepRig rig;
    DataSeries* u = rig.s("QCU");
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"}) {
        rig.s(n)->clear();
        for (int i = 0; i < 20; ++i) rig.s(n)->append(i % 2 ? 5 : 6, i);
    }
    u->setY(5, std::nan(""));
    const std::vector<double> spd = ys(rig.s("QCWspd")), v = ys(rig.s("QCV"));
    rig.engine->finalSmoothing();
    std::string text;
    EXPECT_TRUE(rig.engine->failureText(text));
    EXPECT_EQ(text, "Final smoothing failed for winds\n");
    EXPECT_EQ(ys(rig.s("QCWspd")), spd);
    EXPECT_EQ(ys(rig.s("QCV")), v);
}

// An empty series and a single-point series are not smoothing failures, so failureText returns
// false and leaves the text empty.
TEST(FinalSmoothing, EmptyAndOnePointSeriesRecordNothing)
{
    StepRig rig;
    for (const char* n : {"QCTdry", "QCRH", "QCWspd", "QCWdir", "QCU", "QCV"}) rig.s(n)->clear();
    rig.s("QCTdry")->append(3, 1);
    rig.engine->finalSmoothing();
    std::string text;
    EXPECT_FALSE(rig.engine->failureText(text));
    EXPECT_EQ(text, "");
}
