// Step "dynamic winds adjustment" (DynamicWindCorrection).

#include <algorithm>

#include <gtest/gtest.h>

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
