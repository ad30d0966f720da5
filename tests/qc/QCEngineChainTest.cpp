// The whole QC chain on synthetic soundings with a known true profile.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/MetHelpers.h"
#include "data/TextHelpers.h"
#include "QCTestRig.h"
#include "SyntheticSounding.h"

namespace {

// The exact order of the step names a descending run reports, compared whole with EXPECT_EQ;
// "compute vertical velocity" and "RH lower limiting" each appear twice, so reordering, adding or
// merging a step in the engine breaks the descending test and, through ascendingSteps(), the
// ascending one too.
const std::vector<std::string> kDescendingSteps = {
    "initializing", "setting overrides", "applying offsets", "ambient equilibration",
    "limit checks", "satellite check", "buddy check", "outlier check", "filter check",
    "pressure smoothing", "pressure mono check", "compute vertical velocity",
    "updating time constants", "dynamic tdry adjustment", "RH lower limiting",
    "final smoothing", "RH lower limiting", "pressure adjustment",
    "compute vertical velocity", "vertical velocity check", "dynamic winds adjustment",
    "compute altitudes", "compute position"};

// Builds the upsonde's expected steps from the descending list by dropping the two steps only a
// dropsonde runs, keeping order and duplicates: 23 names become 21.
std::vector<std::string> ascendingSteps()
{
    std::vector<std::string> s;
    for (const std::string& n : kDescendingSteps)
        if (n != "ambient equilibration" && n != "pressure adjustment") s.push_back(n);
    return s;
}

// Keeps every SyntheticSounding default and puts the two faults the chain must remove into the
// descent: a temperature spike at 250 s and a pressure reversal starting at 350 s.
SyntheticSounding descending()
{
    SyntheticSounding s;
    s.temperatureSpikeTime = 250.0;
    s.pressureReversalStart = 350.0;
    return s;
}

// An upsonde of 2001 records, 1 s apart, rising at 5 m/s, with the spike at 1000 s and the
// reversal at 1400 s, both well inside the record span.
SyntheticSounding ascending()
{
    SyntheticSounding s;
    s.ascending = true;
    s.records = 2001;
    s.dt = 1.0;
    s.speed = 5.0;
    s.temperatureSpikeTime = 1000.0;
    s.pressureReversalStart = 1400.0;
    return s;
}

// The QC series a whole run fills.
const char* const kQCSeries[] = {"QCTime", "QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir", "QCU",
                                 "QCV", "QCLat", "QCLon", "QCDz", "QCAltUp", "QCAltDn"};

// True inside the stretch the reversal disturbs, padded by 10 s on each side: with a start of 350
// s and a length L, times in (340, 360 + 2L) are skipped by the comparisons against the true
// profile.
bool nearReversal(const SyntheticSounding& s, double t)
{
    return t > s.pressureReversalStart - 10 &&
           t < s.pressureReversalStart + 2 * s.pressureReversalLength + 10;
}

// Loads the synthetic CSV, then runs the whole chain once in the constructor, so each test sees
// finished QC series; truth keeps the profile the results are compared with, and reporter collects
// the step names in order.
struct ChainRig : QCRig {
    SyntheticSounding truth;
    RecordingReporter reporter;
    explicit ChainRig(const SyntheticSounding& s) : QCRig(s.csv()), truth(s)
    {
        EXPECT_TRUE(engine->isLoaded());
        double h = 0;
        engine->surfaceAltitude(h);
        define("SfcAltitude", h);   // as the processing run does at load
        engine->process(&reporter);
    }
};

// Checks both injected faults: the raw spike is more than 7 K above the true temperature, and the
// raw pressure moves more than 3 hPa against its trend, while the QC series are close to the truth
// and strictly ordered.
void expectFaultsRemoved(const ChainRig& rig)
{
    const SyntheticSounding& s = rig.truth;
    // The spike is in the raw data and gone from the QC data.
    double raw = 0;
    ASSERT_TRUE(rig.s("RawTdry")->yAt(s.temperatureSpikeTime, 0, raw));
    EXPECT_GT(raw - s.temperatureAt(s.altitudeAt(s.temperatureSpikeTime)), 7.0);
    const DataSeries* t = rig.s("QCTdry");
    int compared = 0;
    for (int i = 0; i < t->size(); ++i) {
        const double x = t->x(i);
        // The first 60 s, the last 10 s and the reversal window are left out, so the 0.15 K
        // tolerance applies only to the stretch between them.
        if (x < 60 || x > s.lastTime() - 10 || nearReversal(s, x)) continue;
        ++compared;
        ASSERT_NEAR(t->y(i), s.temperatureAt(s.altitudeAt(x)), 0.15)
            << "QC temperature at " << x << " s (lag corrected, spike gone)";
    }
    // Guards against a QC series so thinned that the loop above would pass on a handful of points.
    EXPECT_GT(compared, s.records / 2);

    // The pressure going the wrong way is in the raw data, not in the QC data.
    const DataSeries* rp = rig.s("RawPres");
    bool rawReverses = false;
    // A running extreme: for a descent, with a highest value so far of 800 hPa, a reading of 796
    // is more than 3 below it and counts as a reversal.
    double extreme = rp->y(0);   // the highest (descending) or lowest pressure so far
    for (int i = 1; i < rp->size(); ++i) {
        const double v = rp->y(i);
        if (s.ascending ? v > extreme + 3 : v < extreme - 3) rawReverses = true;
        extreme = s.ascending ? std::min(extreme, v) : std::max(extreme, v);
    }
    EXPECT_TRUE(rawReverses);
    const DataSeries* p = rig.s("QCPres");
    // Equal neighbours are allowed; only a step the wrong way fails.
    for (int i = 1; i < p->size(); ++i) {
        if (s.ascending)
            ASSERT_LE(p->y(i), p->y(i - 1)) << "at " << p->x(i);
        else
            ASSERT_GE(p->y(i), p->y(i - 1)) << "at " << p->x(i);
    }
}

// Compares every altitude outside the reversal window with the true altitude at its time, and
// requires more than 80 % of the records to have been compared (2001 records need more than 1600).
void expectAltitudes(const ChainRig& rig, const DataSeries* alt, double tolerance)
{
    const SyntheticSounding& s = rig.truth;
    int compared = 0;
    for (int i = 0; i < alt->size(); ++i) {
        const double x = alt->x(i);
        if (nearReversal(s, x)) continue;
        ++compared;
        ASSERT_NEAR(alt->y(i), s.altitudeAt(x), tolerance) << alt->name().name() << " at " << x;
    }
    EXPECT_GT(compared, s.records * 8 / 10);
}

}  // namespace

TEST(Chain, DescendingSounding)
{
    ChainRig rig(descending());
    const SyntheticSounding& s = rig.truth;
    // Exact comparison: the engine must report these steps in this order and no others.
    EXPECT_EQ(rig.reporter.steps, kDescendingSteps);
    std::string failure;
    EXPECT_FALSE(rig.engine->failureText(failure)) << failure;

    expectFaultsRemoved(rig);

    // Ambient equilibration: the launch observation is the ambient air.
    const std::vector<std::string> eq = rig.lines("Ambient Equilibration");
    // Nine lines in a fixed order; each expected value below depends on the synthetic file's
    // launch observations.
    ASSERT_EQ(eq.size(), 9u);
    EXPECT_EQ(eq[0], "Cabin temperature: 25C");
    // The launch point sits at -1 s, so the ambient pressure is the true pressure there, printed
    // without decimals.
    EXPECT_EQ(eq[1], "Ambient pressure: " + formatDouble("%.0f", s.pressureAt(s.altitudeAt(-1))) + "mb");
    EXPECT_EQ(eq[2], "Ambient temperature: -24C");
    EXPECT_EQ(eq[3], "Ambient RH: 50%");
    EXPECT_EQ(eq[4], "Temperature equilibration accuracy: 0.2C");
    EXPECT_EQ(eq[5], "RH equilibration accuracy: 5.0%");
    EXPECT_EQ(eq[6], "Temperature equilibration (RS80 T sensor time constants): 5.5");
    EXPECT_EQ(eq[7].rfind("RH equilibration (RS80 RH sensor time constants): ", 0), 0u);
    EXPECT_EQ(eq[8], "Pressure: same equilibration time used as for temperature");
    // ... and the early readings are gone (the launch point stays).
    const DataSeries* t = rig.s("QCTdry");
    ASSERT_GT(t->size(), 2);
    // The launch point at -1 s survives, while the next kept point lies after 5 s: the readings in
    // between were trimmed by the equilibration step.
    EXPECT_EQ(t->x(0), -1.0);
    EXPECT_GT(t->x(1), 5.0);

    // The surface observation 0.54 s after the last frame, at the ground.
    const std::vector<std::string> sfc = rig.lines("Surface Observation");
    ASSERT_EQ(sfc.size(), 5u);
    EXPECT_EQ(sfc[0], "Extrapolated surface time: 500.5s");
    EXPECT_EQ(sfc[1], "Fall distance from last frame: 6.5m");
    const DataSeries* p = rig.s("QCPres");
    // Flag 2 marks the extrapolated surface point appended at the end of QCPres.
    EXPECT_TRUE(p->testFlags(p->lastIndex(), 2));
    EXPECT_NEAR(p->y(p->lastIndex()), s.surfacePressure, 0.1);

    // Vertical velocity from the pressure tendency.
    const DataSeries* dz = rig.s("QCDz");
    ASSERT_GT(dz->size(), s.records / 2);
    double w = 0;
    ASSERT_TRUE(dz->yAt(200, 1, w));
    // Negative while falling: the speed of descent with its sign.
    EXPECT_NEAR(w, -s.speed, 0.1);

    // Altitudes upward from the surface and downward from the launch.
    const DataSeries* up = rig.s("QCAltUp");
    // With the surface reached, the upward series is the one the engine offers as its altitudes.
    EXPECT_EQ(rig.engine->altitudeSeries(), up);
    EXPECT_TRUE(up->testFlags(up->lastIndex(), 2));
    // Heights in QCAltUp are counted from the surface, so the flagged surface point is exactly 0.
    EXPECT_EQ(up->y(up->lastIndex()), 0.0);
    expectAltitudes(rig, up, 3.0);
    const DataSeries* dn = rig.s("QCAltDn");
    EXPECT_TRUE(dn->testFlags(0, 1));
    // The file's geometric launch altitude, to its 0.001 m, back as the
    // profile's geopotential height.
    EXPECT_NEAR(dn->y(0), s.altitudeAt(-1), 1e-3);
    expectAltitudes(rig, dn, 3.0);

    // Positions from the winds.
    const DataSeries* lat = rig.s("QCLat");
    const DataSeries* lon = rig.s("QCLon");
    ASSERT_EQ(lat->size(), rig.s("QCU")->size());
    ASSERT_EQ(lon->size(), lat->size());
    const double tEnd = lat->x(lat->lastIndex());
    // The drift time is tEnd + 1 because the launch is at -1 s; the metres of v × time become
    // kilometres (× 0.001) and then degrees.
    EXPECT_NEAR(lat->y(lat->lastIndex()),
                s.launchLat + s.v * (tEnd + 1) * 0.001 / kmPerDegreeLatitude(s.launchLat), 1e-4);
    EXPECT_LT(lon->y(lon->lastIndex()), s.launchLon + 0.1);
    EXPECT_GT(lon->y(lon->lastIndex()), s.launchLon + 0.02) << "u about 8 m/s for 500 s";

    // The four wind series must keep the same number of points after every step.
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(rig.s(n)->size(), rig.s("QCWspd")->size()) << n;
}

TEST(Chain, AscendingSounding)
{
    ChainRig rig(ascending());
    EXPECT_EQ(rig.reporter.steps, ascendingSteps());
    std::string failure;
    EXPECT_FALSE(rig.engine->failureText(failure)) << failure;
    // Neither log section exists for an upsonde, matching the two steps dropped by
    // ascendingSteps().
    EXPECT_TRUE(rig.lines("Ambient Equilibration").empty());
    EXPECT_TRUE(rig.lines("Surface Observation").empty());

    expectFaultsRemoved(rig);

    const DataSeries* up = rig.s("QCAltUp");
    EXPECT_EQ(rig.engine->altitudeSeries(), up);
    // For an upsonde the launch point starts QCAltUp, with flag 2.
    EXPECT_EQ(up->x(0), -1.0);
    EXPECT_TRUE(up->testFlags(0, 2));
    expectAltitudes(rig, up, 3.0);
    EXPECT_EQ(rig.s("QCAltDn")->size(), 0);

    // The upsonde's launch wind carries flag 2, not 1: the position step adds
    // its temporary anchor in front of it, so the launch time appears twice.
    const DataSeries* lat = rig.s("QCLat");
    ASSERT_GT(lat->size(), 2);
    EXPECT_EQ(lat->x(0), -1.0);
    EXPECT_EQ(lat->x(1), -1.0);
    EXPECT_EQ(lat->y(1), lat->y(0));
    // One more latitude than u points: the duplicated launch time at -1 s.
    EXPECT_EQ(lat->size(), rig.s("QCU")->size() + 1);
    EXPECT_EQ(rig.s("QCU")->x(0), -1.0);
    EXPECT_EQ(rig.s("QCU")->x(1), 0.0) << "the temporary anchor is gone again";
}

// Moves the records from 20 s up to 40 s behind those up to 60 s, so the file's times run 0 to 59
// s, then back from 20 s on; this relies on the CSV writing these exact time strings.
TEST(Chain, TimesSteppingBackRunToTheEndWithWindsInStep)
{
    SyntheticSounding s = descending();
    s.records = 200;
    std::string csv = s.csv();
    // Swap two blocks of records: time steps back by 40 s at 60 s.
    const size_t a = csv.find("Data,20.000"), b = csv.find("Data,40.000");
    ASSERT_NE(a, std::string::npos);
    const std::string block = csv.substr(a, b - a);
    csv.erase(a, b - a);
    csv.insert(csv.find("Data,60.000"), block);
    QCRig rig(csv);
    ASSERT_TRUE(rig.engine->isLoaded());
    // The records are put into time order as the series are made.
    ASSERT_TRUE(rig.s("RawWdir")->isSorted());
    rig.engine->process(nullptr);
    const int n = rig.s("QCWspd")->size();
    EXPECT_GT(n, 0);
    // The winds must still be in step after a run on records that arrived out of order.
    for (const char* name : {"QCWdir", "QCU", "QCV"}) EXPECT_EQ(rig.s(name)->size(), n) << name;
}

// A second process() on the same engine must rebuild every QC series and the surface log
// identically; the saved vector holds x and y alternately, so k advances twice per series.
TEST(Chain, RerunGivesTheSameSeries)
{
    SyntheticSounding s = descending();
    s.records = 301;
    ChainRig rig(s);
    std::vector<std::vector<double>> first;
    for (const char* n : kQCSeries) {
        first.push_back(xs(rig.s(n)));
        first.push_back(ys(rig.s(n)));
    }
    const std::vector<std::string> log = rig.lines("Surface Observation");
    rig.log.clear();
    rig.engine->process(nullptr);
    size_t k = 0;
    for (const char* n : kQCSeries) {
        EXPECT_EQ(xs(rig.s(n)), first[k++]) << n;
        EXPECT_EQ(ys(rig.s(n)), first[k++]) << n;
    }
    EXPECT_EQ(rig.lines("Surface Observation"), log);
    // Two initialisations: each run starts again from the raw data.
    EXPECT_EQ(rig.engine->qcInitCount(), 2);
}

TEST(Chain, LastDataTimeOverrideCutsInTenthsPlusAHalf)
{
    struct Case {
        double option;
        double lastKept;
    };
    // The cut falls between 123.44 and 123.46 for an option of 123.45, and between 100.04 and
    // 100.06 for 100.0.
    for (const Case c : {Case{123.45, 123.44}, Case{100.0, 100.04}}) {
        QCRig rig(tinyCsv(true, {99, 100.04, 100.06, 123.44, 123.46, 130}));
        rig.define("lastDataTimeOverride", c.option);
        rig.engine->process(nullptr);
        const DataSeries* time = rig.s("QCTime");
        EXPECT_NEAR(time->x(time->lastIndex()), c.lastKept, 1e-9) << c.option;
        // The raw series keeps all its points; only the QC series are cut.
        EXPECT_EQ(rig.s("RawTime")->size(), 7);
    }
}

TEST(Chain, RHChoiceIgnoredOutsideSystemKindZero)
{
    // rh[choice / 2] stores choice 0 in rh[0] and choice 2 in rh[1].
    std::vector<double> rh[2];
    for (int choice : {0, 2}) {
        QCRig rig(tinyCsv(false, {0, 1, 2, 3, 4, 5}));
        ASSERT_EQ(rig.engine->systemKind(), 5);
        rig.set("RHchoice", choice);
        rig.engine->process(nullptr);
        rh[choice / 2] = ys(rig.s("QCRH"));
    }
    EXPECT_FALSE(rh[0].empty());
    EXPECT_EQ(rh[0], rh[1]);
}

TEST(Chain, NoRHAndNoTemperatureStillRunsToTheEnd)
{
    std::string csv = tinyCsv(false, {0, 1, 2, 3, 4, 5, 6, 7}, false);
    // Replaces every ",-10,50," in the records with ",,,", blanking the temperature and RH fields
    // of each record; 8 is that string's length.
    for (size_t k; (k = csv.find(",-10,50,")) != std::string::npos;) csv.replace(k, 8, ",,,");
    QCRig rig(csv);
    rig.engine->process(nullptr);
    std::string failure;
    EXPECT_FALSE(rig.engine->failureText(failure)) << failure;
    const std::vector<std::string> eq = rig.lines("Ambient Equilibration");
    ASSERT_EQ(eq.size(), 1u);
    EXPECT_EQ(eq[0],
              "Warning: no ambient equilibration performed because there is no temperature data");
    // Without temperature, no vertical velocity is computed.
    EXPECT_EQ(rig.s("QCDz")->size(), 0);
}

TEST(Chain, NoRHReportsTheRHLineAndStillTrims)
{
    std::string csv = tinyCsv(false, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15});
    // Keeps -10 as temperature but blanks the RH of every record; the next line removes the launch
    // RH from the file.
    for (size_t k; (k = csv.find(",-10,50,")) != std::string::npos;) csv.replace(k, 8, ",-10,,");
    csv.replace(csv.find("RH,40\n"), 6, "");
    QCRig rig(csv);
    rig.engine->process(nullptr);
    const std::vector<std::string> eq = rig.lines("Ambient Equilibration");
    ASSERT_EQ(eq.size(), 9u);
    EXPECT_EQ(eq[3], "Ambient RH: 50%") << "default when the launch RH is unknown";
    EXPECT_EQ(eq[7], "RH: no ambient equilibration performed because there is no RH data");
    EXPECT_GT(rig.s("QCTdry")->x(1), 1.0) << "temperature trimmed";
    EXPECT_GT(rig.s("QCPres")->x(1), 1.0) << "pressure trimmed";
}

TEST(Chain, AmbientDefaultsWithoutLaunchValues)
{
    QCRig rig(tinyCsv(false, {0, 1, 2, 3}, false));
    rig.engine->process(nullptr);
    const std::vector<std::string> eq = rig.lines("Ambient Equilibration");
    ASSERT_EQ(eq.size(), 9u);
    // The defaults used when the file gives no launch pressure, temperature or RH.
    EXPECT_EQ(eq[1], "Ambient pressure: 200mb");
    EXPECT_EQ(eq[2], "Ambient temperature: -80C");
    EXPECT_EQ(eq[3], "Ambient RH: 50%");

    QCRig warm(tinyCsv(false, {0, 1, 2, 3}, false));
    warm.define("launchTdryOverride", 25);
    warm.engine->process(nullptr);
    const std::vector<std::string> w = warm.lines("Ambient Equilibration");
    ASSERT_EQ(w.size(), 9u);
    // An ambient temperature of 25 C, with a launch value overridden to 25, leaves nothing to
    // equilibrate: 0.0 time constants.
    EXPECT_EQ(w[6], "Temperature equilibration (RS80 T sensor time constants): 0.0");
    EXPECT_EQ(w[7], "RH equilibration (RS80 RH sensor time constants): 0.0");
}

// A configuration that lacks the thresholds, offsets and wavelengths of the
// checks (a front end's own set, or a set before the standard options are
// defined): the engine applies their built-in defaults, so the QC series
// come out exactly as with the standard set.
TEST(Chain, MissingStandardOptionsActAsTheirDefaults)
{
    SyntheticSounding s = descending();
    s.records = 301;
    // The reference run with the standard configuration set.
    ChainRig standard(s);

    // Only the options the engine reads with fallbacks of their own.
    Registry registry;
    ConfigSet bare(&registry);
    // Copies only these six values from the standard set, with bounds wide enough to accept any
    // value.
    const char* const kept[] = {"TdryDynCor", "TdryDynCorWL", "WindDynCor", "WindDynCorWL",
                                "PresSmoothWL", "DropsondeHitSfc"};
    for (const char* name : kept)
        bare.defineNumeric(name, standard.config.option(name)->numericValue(), -1e12, 1e12,
                           false, false);
    // Confirms a checked threshold is really absent, so the engine's built-in default is the one
    // used.
    ASSERT_EQ(bare.option("PresQCDev"), nullptr);
    std::istringstream input(s.csv());
    MessageLog log;
    QCEngine engine(SoundingFile::open("synthetic.csv", input), &bare, &log);
    ASSERT_TRUE(engine.isLoaded());
    double h = 0;
    engine.surfaceAltitude(h);
    // Defined before processing, as ChainRig does, so both runs start from the same surface
    // altitude.
    bare.defineNumeric("SfcAltitude", h, -1e12, 1e12, false, false);
    engine.process(nullptr);

    for (const char* n : kQCSeries) {
        ASSERT_NE(engine.series(n), nullptr) << n;
        EXPECT_GT(engine.series(n)->size(), 0) << n;
        // Exact equality of times and values, not a tolerance.
        EXPECT_EQ(xs(engine.series(n)), xs(standard.s(n))) << n;
        EXPECT_EQ(ys(engine.series(n)), ys(standard.s(n))) << n;
    }
    // The checks did run: the spike of the raw data is gone here too.
    EXPECT_LT(engine.series("QCTdry")->size(), engine.series("RawTdry")->size());
}
