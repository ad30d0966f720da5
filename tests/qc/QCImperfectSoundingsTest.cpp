// The QC chain on soundings as they also come from the field: a sonde
// waiting before release, a temperature sensor that gives nothing or fails
// before the ground, no launch temperature, lags that build up in time.
// Every check compares with the atmosphere the sounding was made from.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"
#include "SyntheticSounding.h"

namespace {

// The chain on a synthetic sounding, with SfcAltitude defined as the
// processing run does at load; options may be set before process().
struct TruthRig : QCRig {
    SyntheticSounding truth;
    explicit TruthRig(const SyntheticSounding& s) : QCRig(s.csv()), truth(s)
    {
        EXPECT_TRUE(engine->isLoaded());
        double h = 0;
        engine->surfaceAltitude(h);
        define("SfcAltitude", h);
    }
    void process() { engine->process(nullptr); }
};

SyntheticSounding ascent()
{
    SyntheticSounding s;
    s.ascending = true;
    s.records = 801;
    s.dt = 1.0;
    s.speed = 5.0;
    return s;
}

SyntheticSounding drop()
{
    SyntheticSounding s;   // 500 s at 12 m/s from about 6 km
    return s;
}

// Every point of the altitude series lies within tolerance of the true
// altitude at its time; returns how many points were compared.
int expectTrueAltitudes(const TruthRig& rig, const DataSeries* alt, double tolerance)
{
    for (int i = 0; i < alt->size(); ++i)
        EXPECT_NEAR(alt->y(i), rig.truth.altitudeAt(alt->x(i)), tolerance)
            << alt->name().name() << " at " << alt->x(i) << " s";
    return alt->size();
}

double rmsError(const DataSeries* u, const SyntheticSounding& s, double from, double to)
{
    double sum = 0;
    int n = 0;
    for (int i = 0; i < u->size(); ++i) {
        const double t = u->x(i);
        if (t < from || t > to) continue;
        const double e = u->y(i) - s.uAt(t);
        sum += e * e;
        ++n;
    }
    EXPECT_GT(n, 100);
    return std::sqrt(sum / n);
}

}  // namespace

TEST(ImperfectSoundings, StillSondeWithADriftingSensorIsSetAsideAndGetsNoRunawayCorrection)
{
    struct Case {
        double wait, drift;   // s on the ground, K/s
    };
    for (const Case c : {Case{30, 0.001}, Case{120, 0.02}}) {
        SyntheticSounding s = ascent();
        s.waitBeforeRelease = c.wait;
        s.sensorDrift = c.drift;
        TruthRig rig(s);
        rig.process();
        // The sonde sat still on the ground and its sensor drifted: those
        // records are set aside, but for the launch point and the release.
        const std::vector<std::string> note = rig.lines("Stationary Sonde");
        ASSERT_EQ(note.size(), 1u) << "wait " << c.wait;
        EXPECT_NE(note[0].find("before the release"), std::string::npos) << note[0];
        EXPECT_NE(note[0].find("still on the ground"), std::string::npos) << note[0];
        const DataSeries* raw = rig.s("RawTdry");
        ASSERT_GT(raw->size(), 2);
        EXPECT_EQ(raw->x(0), -1.0);
        EXPECT_NEAR(raw->x(1), s.releaseTime(), s.dt) << "wait " << c.wait;

        // No QC temperature is further from the air than the sensor's own
        // drift, on the ground or aloft.
        const DataSeries* t = rig.s("QCTdry");
        ASSERT_GT(t->size(), s.records / 2);
        const double sensorError = c.drift * c.wait;
        for (int i = 0; i < t->size(); ++i) {
            const double err = t->y(i) - s.airTemperatureAt(t->x(i));
            ASSERT_GT(err, -0.3) << "wait " << c.wait << " s, at " << t->x(i) << " s";
            ASSERT_LT(err, sensorError + 0.3) << "wait " << c.wait << " s, at " << t->x(i) << " s";
        }
        // Aloft the lag is still corrected.
        double qc = 0;
        ASSERT_TRUE(t->yAt(c.wait + 300, 2, qc));
        EXPECT_NEAR(qc - sensorError, s.airTemperatureAt(c.wait + 300), 0.05);
    }
}

TEST(ImperfectSoundings, WithoutATemperatureProfileNoHeightIsMade)
{
    struct Case {
        const char* what;
        SyntheticSounding sounding;
    };
    SyntheticSounding launchOnly = ascent();
    launchOnly.dataTemperature = false;
    SyntheticSounding none = drop();
    none.dataTemperature = false;
    none.launchTemperature = false;
    for (const Case& c : {Case{"ascent with only its launch temperature", launchOnly},
                          Case{"descent without temperature", none}}) {
        TruthRig rig(c.sounding);
        rig.process();
        ASSERT_LE(rig.s("QCTdry")->size(), 1) << c.what;
        ASSERT_GT(rig.s("QCPres")->size(), c.sounding.records / 2) << c.what;
        // Only the known launch or surface altitude remains; no pressure
        // stands in for a height.
        for (const char* name : {"QCAltUp", "QCAltDn"}) {
            const DataSeries* alt = rig.s(name);
            EXPECT_LE(alt->size(), 1) << c.what << ", " << name;
            expectTrueAltitudes(rig, alt, 0.01);
        }
        EXPECT_LE(rig.engine->altitudeSeries()->size(), 1) << c.what;
    }
}

TEST(ImperfectSoundings, DropWhoseTemperatureStopsBeforeTheGroundKeepsTrueHeights)
{
    SyntheticSounding s = drop();
    s.temperatureLostBeforeGround = 20.0;
    TruthRig rig(s);
    rig.process();
    const DataSeries* t = rig.s("QCTdry");
    ASSERT_LT(t->x(t->lastIndex()), s.groundTime() - 19.0) << "the sensor failed";

    const DataSeries* up = rig.s("QCAltUp");
    EXPECT_EQ(rig.engine->altitudeSeries(), up);
    EXPECT_GT(expectTrueAltitudes(rig, up, 3.0), s.records * 9 / 10);
    EXPECT_GT(up->x(up->size() - 2), s.groundTime() - 2.0) << "heights down to the ground";
    EXPECT_LT(up->x(0), 0.0) << "and up to the launch";
    expectTrueAltitudes(rig, rig.s("QCAltDn"), 3.0);
}

TEST(ImperfectSoundings, DropWithoutLaunchTemperatureKeepsTrueHeights)
{
    SyntheticSounding s = drop();
    s.launchTemperature = false;
    TruthRig rig(s);
    rig.process();
    const DataSeries* t = rig.s("QCTdry");
    ASSERT_GT(t->x(0), 10.0) << "no launch value, the first readings trimmed";
    const DataSeries* dn = rig.s("QCAltDn");
    ASSERT_GT(dn->size(), s.records * 9 / 10);
    EXPECT_EQ(dn->x(0), -1.0);
    EXPECT_TRUE(dn->testFlags(0, 1));
    EXPECT_EQ(dn->x(1), t->x(0)) << "the layer up to the first temperature is integrated";
    expectTrueAltitudes(rig, dn, 3.0);
    expectTrueAltitudes(rig, rig.s("QCAltUp"), 3.0);
}

TEST(ImperfectSoundings, HeightsStopWhereTheTemperatureIsTooFarAway)
{
    // The sensor fails 200 s before the ground: the heights that would need
    // a temperature from more than half a minute away are left out, the
    // others stay true, none is offset.
    SyntheticSounding s = drop();
    s.temperatureLostBeforeGround = 200.0;
    TruthRig rig(s);
    rig.process();
    const double lastT = rig.s("QCTdry")->x(rig.s("QCTdry")->lastIndex());
    const DataSeries* dn = rig.s("QCAltDn");
    ASSERT_GT(dn->size(), 2);
    EXPECT_GT(dn->x(dn->lastIndex()), lastT + 25.0);
    EXPECT_LE(dn->x(dn->lastIndex()), lastT + 30.0);
    expectTrueAltitudes(rig, dn, 3.0);
    const DataSeries* up = rig.s("QCAltUp");
    EXPECT_LE(up->size(), 1) << "nothing reaches up from the ground";
    expectTrueAltitudes(rig, up, 0.01);
}

TEST(ImperfectSoundings, WindCorrectionRemovesTheLagOnAscentsAndDescents)
{
    SyntheticSounding up = ascent();
    SyntheticSounding down = drop();
    for (SyntheticSounding s : {up, down}) {
        s.windLag = true;
        s.windAmplitude = 10.0;
        s.windPeriod = 120.0;
        double rms[2] = {0, 0};
        for (int on : {0, 1}) {
            TruthRig rig(s);
            rig.set("WindDynCor", on);
            rig.process();
            rms[on] = rmsError(rig.s("QCU"), s, 30.0, s.lastTime() - 30.0);
        }
        const char* what = s.ascending ? "ascent" : "descent";
        EXPECT_GT(rms[0], 0.15) << what << ": the sonde lags the wind";
        EXPECT_LT(rms[1], rms[0] / 3) << what;
    }
}

TEST(ImperfectSoundings, TemperatureLagIntegratedFromTheBeadPhysicsIsRemoved)
{
    SyntheticSounding up = ascent();
    up.records = 2001;
    SyntheticSounding down = drop();
    for (SyntheticSounding s : {up, down}) {
        s.integratedSensorLag = true;
        TruthRig rig(s);
        rig.process();
        const char* what = s.ascending ? "ascent" : "descent";
        // The raw readings lag the air by tau dT/dt.
        const double mid = s.lastTime() / 2;
        double raw = 0;
        ASSERT_TRUE(rig.s("RawTdry")->yAt(mid, 0, raw));
        const double z = s.altitudeAt(mid);
        const double tau = SyntheticSounding::beadTimeConstant(s.pressureAt(z), s.temperatureAt(z),
                                                               s.speed);
        EXPECT_NEAR(s.temperatureAt(z) - raw, tau * s.dTdt(), 0.01) << what;
        EXPECT_GT(std::fabs(raw - s.temperatureAt(z)), 0.1) << what;

        const DataSeries* t = rig.s("QCTdry");
        int compared = 0;
        for (int i = 0; i < t->size(); ++i) {
            const double x = t->x(i);
            if (x < 60 || x > s.lastTime() - 10) continue;
            ++compared;
            ASSERT_NEAR(t->y(i), s.airTemperatureAt(x), 0.05) << what << " at " << x << " s";
        }
        EXPECT_GT(compared, s.records / 2) << what;
    }
}
