// The temperature beyond an end of the data (levels/TemperatureExtrapolation.h,
// Levels::extrapolationStep) and the surface pressure it gives
// (levels/SurfacePressureExtrapolation.h).

#include <cmath>
#include <gtest/gtest.h>

#include "levels/Levels.h"
#include "ProfileSounding.h"

TEST(SurfaceLevelsTest, ExtrapolationStepIgnoresTooShortIntervals)
{
    ProfileSounding s = dropsonde(3000, 0, true, 0);
    auto lv = s.levels();
    double p = 900, t;
    ASSERT_TRUE(lv->extrapolationStep(p, 5.0, p + 0.005, t));
    EXPECT_EQ(t, 5.0);                      // no extrapolation below 0.01 hPa
    // Above it, the lapse over the mirrored interval per unit of ln p, Tm
    // at p1 - (p2 - p1): T1 + (T1 - Tm) ln(p2 / p1) / ln(p1 / (p1 - (p2 - p1))),
    // a temperature (where a difference over a pressure interval, added to
    // T1, would not be one).
    double tm, tempM;
    ASSERT_TRUE(s.pres.xAt(p - 2.0, tm));
    ASSERT_TRUE(s.tdry.yAt(tm, 60, tempM));
    ASSERT_TRUE(lv->extrapolationStep(p, 5.0, p + 2.0, t));
    EXPECT_NEAR(t, 5.0 + (5.0 - tempM) * std::log((p + 2.0) / p) / std::log(p / (p - 2.0)), 1e-9);
    EXPECT_NEAR(t - 5.0, 5.0 - tempM, 0.01 * std::fabs(5.0 - tempM) + 1e-9)
        << "the same lapse on the far side";
    // The mirrored pressure lies outside the data.
    EXPECT_FALSE(lv->extrapolationStep(1013.0, 15.0, 1013.0 - 400.0 + 2 * 400.0, t));
}

TEST(SurfaceLevelsTest, SondeStoppedCentimetresAboveTheSurface)
{
    // A noisy last temperature would, over a few thousandths of a hPa,
    // extrapolate to an absurd surface temperature.
    ProfileSounding s = dropsonde(3000.03, 0.03, false, 0);
    s.tdry.setY(s.tdry.lastIndex(), s.tdry.y(s.tdry.lastIndex()) + 0.3);
    auto lv = s.levels();
    auto ex = ofKind(*lv, LevelKind::ExtrapolatedSfcPressure);
    ASSERT_EQ(ex.size(), 1u);
    double pLast = s.pres.y(s.pres.lastIndex());
    EXPECT_GT(val(ex[0], LevelVariable::Pressure), pLast);
    EXPECT_LT(val(ex[0], LevelVariable::Pressure), pLast + 0.01);
}
