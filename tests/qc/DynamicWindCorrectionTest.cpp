// Step "dynamic winds adjustment" (DynamicWindCorrection).

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "qc/QCStep.h"
#include "QCTestRig.h"

TEST(DynamicWindsAdjustment, CorrectedWindsPassTheSpeedLimit)
{
    // A pressure tendency gone wild (|w| of 150 m/s) on a wind changing by
    // 10 m/s per second: the correction adds 150 m/s; such winds leave all
    // four series, which stay in step.
    StepRig rig;
    DataSeries* u = rig.s("QCU");
    DataSeries* v = rig.s("QCV");
    DataSeries* spd = rig.s("QCWspd");
    DataSeries* dir = rig.s("QCWdir");
    DataSeries* w = rig.s("QCDz");
    for (DataSeries* s : {u, v, spd, dir, w}) s->clear();
    for (int i = 0; i <= 40; ++i) {
        const double ui = i < 20 ? 5.0 : 5.0 + 10.0 * (i - 20);   // a ramp from 20 s on
        u->append(std::min(ui, 120.0), i);
        v->append(0.0, i);
        spd->append(std::min(ui, 120.0), i);
        dir->append(270.0, i);
        w->append(i < 30 ? -5.0 : -150.0, i);
    }
    rig.engine->dynamicWindsAdjustment();
    const int n = spd->size();
    ASSERT_GT(n, 20);
    EXPECT_LT(n, 41) << "some corrected winds exceeded the limit";
    for (const DataSeries* s : {u, v, dir}) EXPECT_EQ(s->size(), n);
    for (int i = 0; i < n; ++i) EXPECT_LE(spd->y(i), 150.0) << spd->x(i);
}

namespace {

class SpeedDirection : public QCStep {
public:
    using QCStep::rebuildSpeedDirection;
};

}  // namespace

// Speed and direction rebuilt from the components in two halves at the
// same time (8192 to 200,000 points) are those of one pass over a longer
// series with the same first points, bit for bit, wherever the halves meet.
TEST(DynamicWindsAdjustment, SpeedAndDirectionRebuiltInHalvesAsInOnePass)
{
    const int longCount = 200001;
    DataSeries u("QCU"), v("QCV"), spd("QCWspd"), dir("QCWdir");
    for (int i = 0; i < longCount; ++i) {
        u.append(10.0 * std::cos(1e-3 * i) + 0.3 * std::sin(0.7 * i), i);
        v.append(10.0 * std::sin(1e-3 * i) - 0.2 * std::cos(0.4 * i), i);
        spd.append(0.0, i);
        dir.append(0.0, i);
    }
    DataSeries onePassSpd = spd, onePassDir = dir;
    SpeedDirection::rebuildSpeedDirection(&u, &v, &onePassSpd, &onePassDir);
    for (const int n : {8192, 8193, 20001}) {
        DataSeries halvesSpd = spd, halvesDir = dir;
        halvesSpd.eraseRange(n, longCount);
        halvesDir.eraseRange(n, longCount);
        SpeedDirection::rebuildSpeedDirection(&u, &v, &halvesSpd, &halvesDir);
        for (int i = 0; i < n; ++i) {
            ASSERT_GT(halvesSpd.y(i), 0.0) << "n " << n << ": no speed at " << i;
            ASSERT_EQ(halvesSpd.y(i), onePassSpd.y(i)) << "n " << n << " at " << i;
            ASSERT_EQ(halvesDir.y(i), onePassDir.y(i)) << "n " << n << " at " << i;
        }
    }
}
