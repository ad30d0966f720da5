// The engine's steps one by one, on small series set up in the tests.

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "data/MetHelpers.h"
#include "qc/QCOpSmooth.h"
#include "qc/TdryTimeConstantCurve.h"
#include "QCTestRig.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SoundingHeader.h"

namespace {

// A loaded engine with initialised QC series.
struct StepRig : QCRig {
    // Four data times, 0 to 3 s; initializeQC() fills the QC series from the raw data, so a test
    // can call a single step on them.
    explicit StepRig(bool ascending = false, bool launchObs = true)
        : QCRig(tinyCsv(ascending, {0, 1, 2, 3}, launchObs))
    {
        EXPECT_TRUE(engine->isLoaded());
        engine->initializeQC();
    }
};

}  // namespace

TEST(Loading, InvalidFileLeavesNoSeriesAndProcessIsHarmless)
{
    // Empty input: the file does not load.
    QCRig rig("");
    EXPECT_FALSE(rig.engine->isLoaded());
    EXPECT_EQ(rig.s("QCPres"), nullptr);
    EXPECT_EQ(rig.engine->altitudeSeries(), nullptr);
    rig.engine->process(nullptr);
    std::string text = "x";
    // failureText() returns false and clears the text it is given ("x" becomes "").
    EXPECT_FALSE(rig.engine->failureText(text));
    EXPECT_EQ(text, "");
}

TEST(Overrides, LaunchPointOnlyOrNewPointInEmptySeries)
{
    // Without launch observations, QCPres has data but no point at -1 s, so the pressure override
    // has nothing to replace.
    StepRig rig(false, false);   // no launch observations
    rig.define("launchPresOverride", 777);
    rig.define("launchLatOverride", 12.5);
    const std::vector<double> before = ys(rig.s("QCPres"));
    rig.engine->setOverrides();
    EXPECT_EQ(ys(rig.s("QCPres")), before) << "data but no launch point: unchanged";
    DataSeries* lat = rig.s("QCLat");   // empty: no launch position in the file
    ASSERT_EQ(lat->size(), 1);
    EXPECT_EQ(lat->x(0), -1.0);
    EXPECT_EQ(lat->y(0), 12.5);
    // Flags 1 | 4, i.e. 5, on the new launch point.
    EXPECT_EQ(lat->flags(0), 1 | 4);
}

TEST(Overrides, LaunchValueReplacedAndWindComponentsFollowOnlyBothOverrides)
{
    StepRig rig;
    rig.define("launchTdryOverride", -30);
    rig.define("launchWspdOverride", 10);
    rig.engine->setOverrides();
    DataSeries* t = rig.s("QCTdry");
    EXPECT_EQ(t->y(0), -30);
    EXPECT_EQ(t->flags(0), 1 | 4);
    EXPECT_EQ(rig.s("QCWspd")->y(0), 10);
    double u = 0, v = 0;
    windComponents(5, 90, u, v);
    // Only QCWspd changes: u stays what 5 m/s from 90 degrees gives.
    EXPECT_NEAR(rig.s("QCU")->y(0), u, 1e-12) << "speed alone leaves u and v";

    // With both speed and direction overridden, u and v are recomputed from 10 m/s and 180
    // degrees.
    rig.define("launchWdirOverride", 180);
    rig.engine->setOverrides();
    windComponents(10, 180, u, v);
    EXPECT_NEAR(rig.s("QCU")->y(0), u, 1e-12);
    EXPECT_NEAR(rig.s("QCV")->y(0), v, 1e-12);
    EXPECT_TRUE(rig.s("QCV")->testFlags(0, 1 | 4));
}

TEST(Overrides, OneSidedWindOverrideWithoutWindsKeepsTheFourInStep)
{
    // A sounding without winds, and only a speed override: before the fix
    // "QCWspd" alone got a point and the final smoothing indexed past the
    // end of the empty components.
    std::string csv = tinyCsv(false, {0, 1, 2, 3, 4, 5});
    // Blanks the speed and direction of every record; ",5,90," has 6 characters.
    for (size_t k; (k = csv.find(",5,90,")) != std::string::npos;) csv.replace(k, 6, ",,,");
    QCRig rig(csv);
    rig.define("launchWspdOverride", 7);
    rig.engine->process(nullptr);
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(rig.s(n)->size(), rig.s("QCWspd")->size()) << n;
    // After a full run all four are empty, not three empty and one with a launch point.
    EXPECT_EQ(rig.s("QCWspd")->size(), 0) << "a lone launch wind is not kept";

    QCRig both(csv);
    both.define("launchWspdOverride", 7);
    both.define("launchWdirOverride", 270);
    both.engine->initializeQC();
    ASSERT_EQ(both.s("QCWspd")->size(), 0);
    // With both overrides, each of the four wind series gets the one launch point.
    both.engine->setOverrides();
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"}) {
        ASSERT_EQ(both.s(n)->size(), 1) << n;
        EXPECT_EQ(both.s(n)->flags(0), 1 | 4) << n;
    }
    // 7 m/s from 270 degrees gives u = 7 with the library's wind convention.
    EXPECT_NEAR(both.s("QCU")->y(0), 7, 1e-4);
}

TEST(Offsets, AddedToEverythingButTheLaunchValue)
{
    StepRig rig;
    rig.set("TdryOffset", 0.5);
    const std::vector<double> before = ys(rig.s("QCTdry"));
    rig.engine->applyOffsets();
    const std::vector<double> after = ys(rig.s("QCTdry"));
    ASSERT_EQ(after.size(), before.size());
    // Index 0 is the launch value and takes no offset.
    EXPECT_EQ(after[0], before[0]);
    for (size_t i = 1; i < after.size(); ++i) EXPECT_DOUBLE_EQ(after[i], before[i] + 0.5);
}

TEST(LimitChecks, OutOfRangeValuesAreRemovedWindsInStep)
{
    StepRig rig;
    // Entries of three numbers give a flag; the launch point at -1 s carries flag 1 and so
    // survives its 80 C.
    fill(rig.s("QCTdry"), {{-1, 80, 1}, {0, 80}, {1, 20}, {2, -150}});
    fill(rig.s("QCRH"), {{0, 150}, {1, 50}, {2, -1}});
    fill(rig.s("QCPres"), {{0, 0.5}, {1, 500}, {2, 1300}});
    // Time 0 has a 400 degree direction and time 1 a speed of 160: both leave all four wind
    // series, leaving only 2 s.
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

TEST(SatelliteCheck, FirstCommonPointNeverTestedOthersRemovedInStep)
{
    StepRig rig;
    // Satellite counts at the wind times: 1 at 0 s, 8, 2, 8; the 9 s entry has no wind.
    fill(rig.s("RawSats"), {{0, 1}, {1, 8}, {2, 2}, {3, 8}, {9, 0}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(rig.s(n), {{-1, 1, 1}, {0, 2}, {1, 3}, {2, 4}, {3, 5}});
    rig.engine->satelliteCheck();
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(rig.s(n)), (std::vector<double>{-1, 0, 1, 3})) << n;
}

TEST(PressureMonoCheck, WrongWayAndTinyValuesGo)
{
    StepRig rig;
    DataSeries* p = rig.s("QCPres");
    fill(p, {{0, 1000}, {1, 990}, {2, 995}, {3, 980}, {4, 0.5}});
    // Here falling pressure is expected: 995 goes back by 5 hPa and 0.5 is too small, so both go.
    rig.engine->pressureMonoCheck(true);
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 990, 980}));
    fill(p, {{0, 0.5}, {1, 300}, {2, 298}, {3, 301}});
    rig.engine->pressureMonoCheck(false);
    // The first value stays even though it is tiny; 298 goes back by 2 hPa and goes.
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
    // 990.8 is 0.8 above the reference 990 and stays; 991.5 is 1.5 above 990, not 0.7 above 990.8,
    // and goes.
    fill(p, {{0, 1000}, {1, 990}, {2, 990.8}, {3, 991.5}, {4, 980}});
    rig.engine->pressureMonoCheck(true);
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 990, 990.8, 980}));
    fill(p, {{0, 500}, {1, 510}, {2, 509.2}, {3, 508.5}, {4, 511}});
    rig.engine->pressureMonoCheck(false);
    // The same in the other direction: 509.2 stays and 508.5, 1.5 below 510, goes.
    EXPECT_EQ(ys(p), (std::vector<double>{500, 510, 509.2, 511}));
}

TEST(RHFloor, RaisedTo02)
{
    StepRig rig;
    fill(rig.s("QCRH"), {{0, 0.1}, {1, -5}, {2, 30}});
    rig.engine->rhLowerLimiting();
    // Values under 0.2 %, negatives included, are raised to 0.2.
    EXPECT_EQ(ys(rig.s("QCRH")), (std::vector<double>{0.2, 0.2, 30}));
}

TEST(RHFloor, SmoothedSaturatedLayerStaysAtSaturation)
{
    // Saturated for 20 s, then dry: the smoothing spline overshoots 100 %.
    StepRig rig;
    DataSeries* rh = rig.s("QCRH");
    rh->clear();
    for (int i = 0; i <= 60; ++i) rh->append(i <= 20 ? 100.0 : 10.0, i);
    // Starts true, so the assertion below proves apply() cleared it.
    bool failed = true;
    QCOpSmooth().apply(rh, 5, failed);
    ASSERT_FALSE(failed);
    double top = 0;
    for (int i = 0; i < rh->size(); ++i) top = std::max(top, rh->y(i));
    ASSERT_GT(top, 100.0) << "the overshoot is there";
    rig.engine->rhLowerLimiting();
    top = 0;
    for (int i = 0; i < rh->size(); ++i) top = std::max(top, rh->y(i));
    EXPECT_EQ(top, 100.0);
}

TEST(FinalSmoothing, FailedComponentLeavesWindsAndAddsOneLine)
{
    StepRig rig;
    DataSeries* u = rig.s("QCU");
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"}) {
        rig.s(n)->clear();
        for (int i = 0; i < 20; ++i) rig.s(n)->append(i % 2 ? 5 : 6, i);
    }
    // One NaN in u makes the smoothing of the winds fail.
    u->setY(5, std::nan(""));
    const std::vector<double> spd = ys(rig.s("QCWspd")), v = ys(rig.s("QCV"));
    rig.engine->finalSmoothing();
    std::string text;
    EXPECT_TRUE(rig.engine->failureText(text));
    EXPECT_EQ(text, "Final smoothing failed for winds\n");
    // All four wind series are left as they were, not just the failed component.
    EXPECT_EQ(ys(rig.s("QCWspd")), spd);
    EXPECT_EQ(ys(rig.s("QCV")), v);
}

TEST(FinalSmoothing, EmptyAndOnePointSeriesRecordNothing)
{
    StepRig rig;
    for (const char* n : {"QCTdry", "QCRH", "QCWspd", "QCWdir", "QCU", "QCV"}) rig.s(n)->clear();
    rig.s("QCTdry")->append(3, 1);
    rig.engine->finalSmoothing();
    std::string text;
    // Too few points to smooth is not a failure.
    EXPECT_FALSE(rig.engine->failureText(text));
    EXPECT_EQ(text, "");
}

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
    // Flag 2 on the launch value is what keeps it in the series below.
    t->addFlags(0, 2);
    // The pressure falls as at 1 m/s (scale height R Tv / g = 6530 m at
    // -50 deg C), so that the ventilation speed over any window is that.
    for (int i = 0; i <= 40; ++i) {
        // Pressure falling with a 6530 m scale height: about 1 m of rise per second, at the 1 m/s
        // of QCDz.
        p->append(1.5 * std::exp(-i / 6530.0), i);
        t->append(-60 + 0.5 * i, i);
        w->append(1.0, i);
    }
    TdryTimeConstantCurve curve;
    rig.engine->updateTimeConstants(curve);
    double tau = 0;
    ASSERT_TRUE(curve.value(20, tau));
    // The correction is about tau × 0.5 K/s; more than 150 K pushes values past the limits.
    ASSERT_GT(tau * 0.5, 150.0) << "a correction far beyond the limits";
    rig.engine->dynamicTdryAdjustment(curve);
    ASSERT_GT(t->size(), 0);
    EXPECT_EQ(t->x(0), -1.0);
    // Of the 42 points, fewer than 20 remain once the overcorrected values are dropped.
    EXPECT_LT(t->size(), 20);
    for (int i = 0; i < t->size(); ++i) {
        EXPECT_GE(t->y(i), -100.0) << t->x(i);
        EXPECT_LE(t->y(i), 50.0) << t->x(i);
    }
}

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
        // u ramps 10 m/s per second from 20 s, capped at 120; w jumps to -150 m/s from 30 s.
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
    // Some of the 41 points must go, and every speed that remains is at most 150.
    EXPECT_LT(n, 41) << "some corrected winds exceeded the limit";
    for (const DataSeries* s : {u, v, dir}) EXPECT_EQ(s->size(), n);
    for (int i = 0; i < n; ++i) EXPECT_LE(spd->y(i), 150.0) << spd->x(i);
}

TEST(VerticalVelocityCheck, RemovesDisagreeingWindsButNotTheEnds)
{
    StepRig rig;
    fill(rig.s("RawDz"), {{0, -12}, {1, -12}, {2, -12}, {3, -12}, {4, -12}, {5, -12}});
    fill(rig.s("QCDz"), {{0, -2}, {1, -12}, {2, -2}, {3, -12}, {4, -2}, {5, -2}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(rig.s(n), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1, 2}});
    rig.engine->verticalVelocityCheck();
    // first 0, last 4 (flagged last point): indexes 0 and 2 go, 4 is "last".
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(xs(rig.s(n)), (std::vector<double>{1, 3, 4, 5})) << n;

    StepRig up(true);
    fill(up.s("RawDz"), {{0, 12}, {1, 12}, {2, 12}, {3, 12}, {4, 12}});
    fill(up.s("QCDz"), {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}});
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        fill(up.s(n), {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}});
    up.engine->verticalVelocityCheck();
    // QCDz 0 against a raw 12 m/s would disagree, yet no wind goes.
    EXPECT_EQ(up.s("QCWspd")->size(), 5) << "ascending: changes nothing";
}

TEST(PressureAdjustment, LinearRampToTheSurfaceOverride)
{
    StepRig rig;
    DataSeries* p = rig.s("QCPres");
    fill(p, {{0, 1000}, {50, 1005}, {100, 1010}});
    rig.engine->pressureAdjustment();
    // Without sfcPresOverride the step changes nothing.
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1005, 1010})) << "no override: nothing";
    rig.define("sfcPresOverride", 1012);
    rig.engine->pressureAdjustment();
    // The 2 hPa difference at the end is spread linearly in time: +1 at 50 s, +2 at 100 s.
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1006, 1012}));
    EXPECT_TRUE(p->testFlags(2, 4));
    fill(p, {{0, 1000}, {50, 1005}});
    rig.set("DropsondeHitSfc", 0);
    rig.engine->pressureAdjustment();
    // With DropsondeHitSfc 0 the override still defined is ignored.
    EXPECT_EQ(ys(p), (std::vector<double>{1000, 1005}));
}

TEST(SurfaceExtrapolation, DefaultFallRateWithoutTemperature)
{
    StepRig rig;
    fill(rig.s("QCPres"), {{0, 990}, {10, 1000}});
    rig.s("QCTdry")->clear();
    rig.s("QCDz")->clear();
    fill(rig.s("QCRH"), {{0, 80}, {10, 80}});
    // Wind-only records can take "QCTime" past the surface time.
    fill(rig.s("QCTime"), {{-1, -1, 1}, {0, 0}, {10, 10}, {20, 20}});
    rig.engine->surfaceExtrapolation();
    DataSeries* p = rig.s("QCPres");
    ASSERT_EQ(p->size(), 3);
    EXPECT_DOUBLE_EQ(p->x(2), 10.54);
    // 6.48 m over 0.54 s is a fall of 12 m/s; the expected pressure 1000 + 6.48 / 8.7 ≈ 1000.745
    // is logged as 1000.7.
    EXPECT_NEAR(p->y(2), 1000 + 6.48 / 8.7, 1e-9);
    EXPECT_EQ(p->flags(2), 2);
    EXPECT_EQ(rig.s("QCTdry")->size(), 0) << "no temperature point appended";
    EXPECT_EQ(rig.s("QCRH")->flags(2), 2);
    const std::vector<std::string> lines = rig.lines("Surface Observation");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Extrapolated surface time: 10.5s");
    EXPECT_EQ(lines[1], "Fall distance from last frame: 6.5m");
    EXPECT_EQ(lines[2], "Extrapolated surface pressure: 1000.7mb");
    EXPECT_EQ(lines[3], "Extrapolated surface rh: 80.0%");
    DataSeries* time = rig.s("QCTime");
    // The surface time 10.54 is inserted between 10 and 20, with flag 2.
    EXPECT_EQ(xs(time), (std::vector<double>{-1, 0, 10, 10.54, 20})) << "kept in time order";
    EXPECT_EQ(time->flags(3), 2);
}

TEST(SurfaceExtrapolation, NoThermodynamicDataDoesNothing)
{
    StepRig rig;
    for (const char* n : {"QCPres", "QCTdry", "QCRH"}) rig.s(n)->clear();
    const int times = rig.s("QCTime")->size();
    rig.engine->surfaceExtrapolation();   // read index -1 before the fix
    EXPECT_EQ(rig.s("QCTime")->size(), times);
    EXPECT_TRUE(rig.lines("Surface Observation").empty());
}

TEST(Altitudes, DropsondeFromLaunchAltitudeWithoutSurfaceContact)
{
    StepRig rig;
    rig.set("DropsondeHitSfc", 0);
    rig.define("launchAltOverride", 10000);
    // 10000 m × 6356766 / (6356766 + 10000) = 9984.29 m.
    rig.engine->computeAltitudes();
    DataSeries* dn = rig.s("QCAltDn");
    ASSERT_EQ(dn->size(), rig.s("QCPres")->size());
    // The aircraft's 10000 m (geometric) is 9984.3 m geopotential: r0 Z /
    // (r0 + Z), r0 = 6356766 m.
    EXPECT_NEAR(dn->y(0), 9984.29, 0.01);
    EXPECT_TRUE(dn->testFlags(0, 1));
    // Heights fall strictly from the launch downward.
    for (int i = 1; i < dn->size(); ++i) EXPECT_LT(dn->y(i), dn->y(i - 1));
    EXPECT_EQ(rig.s("QCAltUp")->size(), 0);
    EXPECT_EQ(rig.engine->altitudeSeries(), dn);
}

TEST(Altitudes, SurfaceAltitudeUnknownSkipsTheUpwardSeries)
{
    StepRig rig;
    rig.set("SfcAltUnknown", 1);
    rig.engine->computeAltitudes();
    EXPECT_EQ(rig.s("QCAltUp")->size(), 0);
    EXPECT_GT(rig.s("QCAltDn")->size(), 0);
    EXPECT_EQ(rig.engine->altitudeSeries(), rig.s("QCAltDn"));
    // SetHtsMissing switches the offered series to QCAltMissing, which is empty.
    rig.set("SetHtsMissing", 1);
    EXPECT_EQ(rig.engine->altitudeSeries(), rig.s("QCAltMissing"));
    EXPECT_EQ(rig.engine->altitudeSeries()->size(), 0);
}

TEST(Altitudes, AnchorFromRawPressureOrNothingWhenThereIsNone)
{
    StepRig rig(false, false);
    rig.define("launchAltOverride", 5000);
    rig.engine->computeAltitudes();
    DataSeries* dn = rig.s("QCAltDn");
    // The anchor stays in QCAltDn; the first layer takes the temperature
    // of 0 s for -1 s as well, so every data point is reached.
    EXPECT_EQ(xs(dn), (std::vector<double>{-1, 0, 1, 2, 3}));
    // 5000 × 6356766 / 6361766 = 4996.07 m.
    EXPECT_NEAR(dn->y(0), 4996.07, 0.01) << "5000 m geometric, geopotential";
    EXPECT_EQ(rig.s("QCPres")->x(0), 0.0) << "and is gone from QCPres";

    // No raw pressure at all but a known launch altitude: nothing to anchor.
    rig.s("RawPres")->clear();
    rig.s("QCPres")->clear();
    rig.s("QCAltDn")->clear();
    rig.engine->computeAltitudes();
    // With no pressure to start from, QCAltDn stays empty even with a launch altitude.
    EXPECT_EQ(rig.s("QCAltDn")->size(), 0);
}

TEST(Position, NoLaunchPositionLeavesLatLonEmpty)
{
    StepRig rig;
    rig.s("QCLat")->clear();
    rig.s("QCLon")->clear();
    rig.engine->computePosition();
    EXPECT_EQ(rig.s("QCLat")->size(), 0);
    EXPECT_EQ(rig.s("QCLon")->size(), 0);
}

TEST(Position, WindPointsBecomePositionsAndTemporaryAnchorsGo)
{
    StepRig rig;
    for (const char* n : {"QCU", "QCV"}) fill(rig.s(n), {{0, 0}, {50, 0}, {100, 0}});
    fill(rig.s("QCV"), {{0, 10}, {50, 10}, {100, 10}});
    rig.engine->computePosition();
    DataSeries* lat = rig.s("QCLat");
    EXPECT_EQ(xs(lat), (std::vector<double>{-1, 0, 50, 100}));
    // v = 10 m/s for 101 s (from -1 s to 100 s) is 1.01 km north of the launch latitude 10.
    EXPECT_NEAR(lat->y(3), 10 + 1.01 / kmPerDegreeLatitude(10), 1e-4);
    // The temporary anchors at -1 s are removed from u and v again.
    EXPECT_EQ(xs(rig.s("QCU")), (std::vector<double>{0, 50, 100}));
    EXPECT_EQ(xs(rig.s("QCV")), (std::vector<double>{0, 50, 100}));
}

TEST(Accessors, SurfaceAltitudeAndLaunchHeaderOverrides)
{
    StepRig rig;
    double h = -1;
    EXPECT_TRUE(rig.engine->surfaceAltitude(h));
    // Returns true; 0 for this descending file.
    EXPECT_EQ(h, 0);
    rig.define("sfcAltOverride", 12);
    rig.engine->surfaceAltitude(h);
    EXPECT_EQ(h, 12);
    rig.define("launchAltOverride", 9000);
    SoundingHeader hdr = rig.engine->launchHeader();
    EXPECT_EQ(hdr.launchAltitude, 9000);
    EXPECT_EQ(hdr.callSign, "CALL");
    // The override goes only into the copy launchHeader() returns.
    EXPECT_EQ(rig.engine->header().launchAltitude, 5500) << "the file's header is untouched";

    StepRig up(true);
    up.engine->surfaceAltitude(h);
    // For an upsonde the surface altitude is the file's launch altitude, 5500 m.
    EXPECT_EQ(h, 5500);
}
