// Steps "updating time constants" and "dynamic tdry adjustment"
// (TemperatureLagCorrection).

#include <cmath>

#include <gtest/gtest.h>

#include "qc/TdryTimeConstantCurve.h"
#include "QCTestRig.h"

TEST(DynamicTdryAdjustment, CorrectedValuesPassTheTemperatureLimits)
{
    // At 1.5 hPa a sonde rising at 1 m/s barely ventilates its sensor
    // (tau of several minutes): a temperature rising 0.5 K/s is "corrected"
    // by hundreds of kelvin. Such values leave the series like measured
    // ones outside the limits; the flagged launch value stays.
    StepRig rig(true);
    DataSeries* p = rig.s("QCPres");
    DataSeries* t = rig.s("QCTdry");
    DataSeries* w = rig.s("QCDz");
    p->clear();
    t->clear();
    w->clear();
    t->append(-60, -1);
    t->addFlags(0, 2);
    // The pressure falls as at 1 m/s (scale height R Tv / g = 6530 m at
    // -50 deg C), so that the ventilation speed over any window is that.
    for (int i = 0; i <= 40; ++i) {
        p->append(1.5 * std::exp(-i / 6530.0), i);
        t->append(-60 + 0.5 * i, i);
        w->append(1.0, i);
    }
    TdryTimeConstantCurve curve;
    rig.engine->updateTimeConstants(curve);
    double tau = 0;
    ASSERT_TRUE(curve.value(20, tau));
    ASSERT_GT(tau * 0.5, 150.0) << "a correction far beyond the limits";
    rig.engine->dynamicTdryAdjustment(curve);
    ASSERT_GT(t->size(), 0);
    EXPECT_EQ(t->x(0), -1.0);
    EXPECT_LT(t->size(), 20);
    for (int i = 0; i < t->size(); ++i) {
        EXPECT_GE(t->y(i), -100.0) << t->x(i);
        EXPECT_LE(t->y(i), 50.0) << t->x(i);
    }
}
