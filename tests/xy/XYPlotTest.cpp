/*
 * Tests how XYPlot turns a processed sounding run into graph series, titles, fixed ranges, level
 * annotations and redraws. It uses FakeGraph, a Graph that records what it receives. Two example
 * soundings are loaded once per suite: a descending drop and an ascending up sounding. Tests that
 * change a run build their own Sounding instead. Each test sets the plot kind, vertical axis and
 * show flags, calls load, and then inspects the fake graph's groups and draw count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "config/ConfigOption.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "doc/RunChanges.h"
#include "input/SoundingFile.h"
#include "levels/Levels.h"
#include "levels/LevelVariable.h"
#include "run/ProcessingRun.h"
#include "sounding/SoundingHeader.h"
#include "xy/Graph.h"
#include "xy/XYPlot.h"

namespace {

std::string example(const std::string& name)
{
    // Prefixes the compile-time source directory so the example soundings are found whatever the
    // working directory of the test binary is.
    return std::string(TRESK_SOURCE_DIR) + "/examples/" + name;
}

// A graph that keeps what the plot gave it and counts the draws.
class FakeGraph : public Graph {
public:
    // Records the draw count, the inversion flag and the subtitle, so tests can tell whether a
    // setter or load actually rebuilt the graph and what it passed.
    void draw(bool invertVertical, const std::string& subtitle) override
    {
        ++draws;
        inverted = invertVertical;
        this->subtitle = subtitle;
    }
    // Annotations are read from each GraphSeries directly, so this draw step is not recorded.
    void drawAnnotations(bool) override {}
    void print() override { ++prints; }
    void unzoom() override { ++unzooms; }
    void maximize() override { ++maximizes; }

    // Returns the names in the order group(g) holds them; tests compare whole vectors, so series
    // order within a group matters.
    std::vector<std::string> names(int g) const
    {
        std::vector<std::string> out;
        for (const GraphSeries& s : group(g)) out.push_back(s.name());
        return out;
    }
    // Searches group 0 before group 1 and returns the first series with the name, or nullptr when
    // no shown series has it.
    const GraphSeries* find(const std::string& name) const
    {
        for (int g : {0, 1})
            for (const GraphSeries& s : group(g))
                if (s.name() == name) return &s;
        return nullptr;
    }

    int draws = 0;
    bool inverted = false;
    std::string subtitle;
    int prints = 0, unzooms = 0, maximizes = 0;
};

// A processed sounding over the built-in defaults of an in-memory registry.
struct Sounding {
    // The qc and levels flags let tests build a run that stops before QC, so hasData() is false,
    // or before levels, so levels() is null.
    explicit Sounding(const std::string& file, bool qc = true, bool levels = true)
        : config(&registry), run(&config, "XY test", &SoundingFile::open)
    {
        // Opened in binary mode and handed to load together with the path.
        std::ifstream in(example(file), std::ios::binary);
        run.load(example(file), in);
        if (qc) run.doQC();
        if (levels) run.doLevels();
    }
    // Members are initialised in declaration order, so registry must come before config and config
    // before run, because the constructor passes their addresses down that chain.
    Registry registry;
    StandardConfigSet config;
    ProcessingRun run;
};

// The values of a column that are not missing, sorted.
std::vector<double> present(const double* values, int count)
{
    std::vector<double> out;
    // The null check lets a series without a column compare as empty. Skipping -999 markers and
    // sorting turns the graph's column into a multiset, so it can equal seriesValues regardless of
    // row order.
    for (int i = 0; values && i < count; ++i)
        if (values[i] != -999) out.push_back(values[i]);
    std::sort(out.begin(), out.end());
    return out;
}

std::vector<double> seriesValues(const DataSeries* s)
{
    // A null series yields an empty vector, so a missing run series compares equal to a graph
    // column with no present values.
    std::vector<double> out = s ? s->yValues() : std::vector<double>();
    std::sort(out.begin(), out.end());
    return out;
}

class XYPlotTest : public ::testing::Test {
protected:
    // Loads the two examples once and shares them across all tests in the suite. Tests here only
    // read them; a test that reruns QC or levels uses its own Sounding.
    static void SetUpTestSuite()
    {
        drop = new Sounding("dropsonde_lofta.txt");
        up = new Sounding("upsonde_pirl.txt");
    }
    static void TearDownTestSuite()
    {
        delete drop;
        delete up;
        drop = up = nullptr;
    }
    // Loads the sounding with everything shown.
    void loadAll(Sounding& s, int kind, int axis)
    {
        // The ascending flag is taken from the launch header before load, because the fixed ranges
        // and inversion depend on it.
        plot.setAscending(s.run.launchHeader().ascending);
        plot.setPlotKind(kind);
        plot.setXAxis(axis);
        // The third flag governs the level annotations: LevelAnnotationsOnTheAnnotatedQCSeries
        // shows that turning it off clears them from the QC series.
        plot.setShow(true, true, true);
        plot.load(&s.run);
    }

    // Unlike loadAll, this leaves the plot kind untouched, so a freshly built plot stays at its
    // constructed kind, TemperatureRH.
    static void loadAllInto(XYPlot& p, Sounding& s, int axis)
    {
        p.setAscending(s.run.launchHeader().ascending);
        p.setXAxis(axis);
        p.setShow(true, true, true);
        p.load(&s.run);
    }

    static Sounding* drop;
    static Sounding* up;
    // graph must be declared before plot, since plot is constructed with a reference to it.
    FakeGraph graph;
    XYPlot plot{graph};
};

Sounding* XYPlotTest::drop = nullptr;
Sounding* XYPlotTest::up = nullptr;

TEST_F(XYPlotTest, TheExamplesAreUsable)
{
    // Guards the other tests' assumptions: the drop example is descending and has levels, and the
    // up example is ascending.
    ASSERT_TRUE(drop->run.hasData());
    ASSERT_TRUE(up->run.hasData());
    ASSERT_NE(drop->run.levels(), nullptr);
    EXPECT_FALSE(drop->run.launchHeader().ascending);
    EXPECT_TRUE(up->run.launchHeader().ascending);
}

TEST_F(XYPlotTest, StateAtConstruction)
{
    // A fresh plot reports -1 for both generations, meaning nothing has been built yet, and has
    // not drawn.
    EXPECT_EQ(plot.plotKind(), XYPlot::TemperatureRH);
    EXPECT_EQ(plot.xAxis(), XYPlot::TimeAxis);
    EXPECT_EQ(plot.rawGeneration(), -1);
    EXPECT_EQ(plot.qcGeneration(), -1);
    EXPECT_EQ(plot.fileTitle(), "   ");
    EXPECT_EQ(plot.stamp(), "");
    EXPECT_EQ(graph.draws, 0);
}

TEST_F(XYPlotTest, KindTable)
{
    struct Case {
        int kind;
        const char* title;
        const char* label0;
        const char* label1;
        std::vector<std::string> group0, group1;
    };
    const Case cases[] = {
        {0, "Wind Speed and Wind Direction versus Pressure", "Wind Speed (m/s)", "Wind Direction",
         {"Raw Speed", "QC Speed"}, {"Raw Dir", "QC Dir"}},
        {1, "Temperature and Relative Humidity versus Pressure", "Temperature (C)",
         "Relative Humidity (%)", {"Raw Temperature", "QC Temperature"}, {"Raw RH", "QC RH"}},
        {2, "Number of satellites and dz/dt versus Pressure", "Number of satellites",
         "dz/dt (m/s)", {"Satellites"}, {"GPS dz/dt", "Hydrostatic dz/dt"}},
        {3, "Pressure and Altitude versus Pressure", "Pressure (mb)", "Altitude (m)",
         {"Raw Pressure", "QC Pressure"}, {"Raw Alt", "QC alt"}},
    };
    // The title set on the plot reaches the graph as its stamp, while the run's title becomes the
    // draw subtitle.
    plot.setTitle("Stamp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The same plot is reloaded for each kind, so each case also checks that switching kind
        // replaces the previous groups rather than adding to them.
        loadAll(*drop, c.kind, XYPlot::PressureAxis);
        EXPECT_EQ(graph.title(), c.title);
        EXPECT_EQ(graph.group0Label(), c.label0);
        EXPECT_EQ(graph.group1Label(), c.label1);
        EXPECT_EQ(graph.verticalLabel(), "Pressure (mb)");
        EXPECT_EQ(graph.stamp(), "Stamp");
        EXPECT_EQ(graph.subtitle, drop->run.title());
        EXPECT_EQ(graph.names(0), c.group0);
        EXPECT_EQ(graph.names(1), c.group1);
    }
}

TEST_F(XYPlotTest, FixedRanges)
{
    struct Range {
        bool hasMin;
        double min;
        bool hasMax;
        double max;
    };
    struct Case {
        bool ascending;
        int kind;
        const char* series;
        Range range;
    };
    const Range none{false, 0, false, 0};
    // Ranges depend on kind and, for kind 2, on direction. For example, dz/dt is fixed at -5..10
    // ascending but -30..5 descending, and descending satellites fix only the minimum of 0.
    // Temperature and the kind 3 series have no fixed range.
    const Case cases[] = {
        {false, 0, "Raw Dir", {true, 0, true, 360}},
        {false, 0, "QC Dir", {true, 0, true, 360}},
        {false, 1, "Raw Temperature", none},
        {false, 1, "QC Temperature", none},
        {false, 1, "Raw RH", {true, -1, true, 101}},
        {false, 1, "QC RH", {true, -1, true, 101}},
        {true, 2, "Satellites", {true, 0, true, 20}},
        {false, 2, "Satellites", {true, 0, false, 0}},
        {true, 2, "GPS dz/dt", {true, -5, true, 10}},
        {false, 2, "GPS dz/dt", {true, -30, true, 5}},
        {true, 2, "Hydrostatic dz/dt", {true, -5, true, 10}},
        {false, 2, "Hydrostatic dz/dt", {true, -30, true, 5}},
        {false, 3, "Raw Pressure", none},
        {false, 3, "QC alt", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.series << (c.ascending ? " up" : " down"));
        Sounding& s = c.ascending ? *up : *drop;
        // A new plot per case reuses the one fake graph; find reads whatever this load put there.
        XYPlot p(graph);
        p.setAscending(s.run.launchHeader().ascending);
        p.setPlotKind(c.kind);
        // Level annotations are off here because only the fixed ranges are under test.
        p.setShow(true, true, false);
        p.load(&s.run);
        const GraphSeries* series = graph.find(c.series);
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->hasFixedMinimum(), c.range.hasMin);
        EXPECT_EQ(series->hasFixedMaximum(), c.range.hasMax);
        if (c.range.hasMin) {
            EXPECT_EQ(series->fixedMinimum(), c.range.min);
        }
        if (c.range.hasMax) {
            EXPECT_EQ(series->fixedMaximum(), c.range.max);
        }
    }
}

// Caps the wind speeds of a series so that its largest value is max.
void capSpeeds(DataSeries* s, double max)
{
    // ASSERT_* in a void helper returns from the helper only, so the calling test keeps running
    // after a failure.
    ASSERT_NE(s, nullptr);
    ASSERT_GT(s->size(), 2);
    // Every value is capped at half of max, then the middle row is set to max, so max is the exact
    // largest value. With max 23.9, all rows are at most 11.95 except the middle one, which is
    // 23.9.
    for (int i = 0; i < s->size(); ++i) s->setY(i, std::min(s->y(i), max * 0.5));
    s->setY(s->size() / 2, max);
}

TEST(XYPlotWindRange, NextMultipleOfFiveAboveTheShownMaximum)
{
    struct Case {
        double rawMax, qcMax;
        bool showRaw, showQC;
        double expected;
    };
    // The maximum is the next multiple of five strictly above the largest shown speed. 23.9
    // becomes 25, and 25 becomes 30. A hidden series does not count: raw 23.9 shown and QC 26
    // hidden gives 25. With nothing shown the result is 5.
    const Case cases[] = {
        {23.9, 21, true, true, 25},
        {23.9, 21, false, true, 25},
        {23.9, 26, true, false, 25},
        {25, 3, true, true, 30},
        {25, 3, false, false, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rawMax << " " << c.qcMax << " " << c.showRaw
                                        << c.showQC);
        // Each case gets its own run because capSpeeds overwrites the speed series; levels are
        // skipped since they are not needed.
        Sounding s("dropsonde_lofta.txt", true, false);
        capSpeeds(s.run.series("RawWspd"), c.rawMax);
        capSpeeds(s.run.series("QCWspd"), c.qcMax);
        FakeGraph graph;
        XYPlot plot(graph);
        plot.setPlotKind(XYPlot::Winds);
        plot.setShow(c.showRaw, c.showQC, false);
        plot.load(&s.run);
        EXPECT_EQ(plot.windSpeedMaximum(), c.expected);
        const char* name = c.showRaw ? "Raw Speed" : c.showQC ? "QC Speed" : nullptr;
        if (name) {
            const GraphSeries* speed = graph.find(name);
            ASSERT_NE(speed, nullptr);
            // The speed series gets the fixed range 0 to the computed maximum.
            EXPECT_EQ(speed->fixedMinimum(), 0);
            EXPECT_EQ(speed->fixedMaximum(), c.expected);
        } else {
            EXPECT_TRUE(graph.group(0).empty());
            EXPECT_TRUE(graph.group(1).empty());
        }
    }
}

TEST_F(XYPlotTest, VerticalVariableAndInversion)
{
    struct Case {
        bool ascending;
        int axis;
        const char* label;
        const char* suffix;
        bool inverted;
        const char* qcVertical; // null: the run's altitude series
    };
    // Inversion follows the axis and direction. Time is inverted only for a descending sounding,
    // pressure is always inverted, and altitude never is. QC series on the altitude axis take
    // their heights from the run's altitude series.
    const Case cases[] = {
        {false, XYPlot::TimeAxis, "Time (s)", "versus Time", true, "QCTime"},
        {true, XYPlot::TimeAxis, "Time (s)", "versus Time", false, "QCTime"},
        {false, XYPlot::PressureAxis, "Pressure (mb)", "versus Pressure", true, "QCPres"},
        {true, XYPlot::PressureAxis, "Pressure (mb)", "versus Pressure", true, "QCPres"},
        {false, XYPlot::AltitudeAxis, "Altitude (m)", "versus Altitude", false, nullptr},
        {true, XYPlot::AltitudeAxis, "Altitude (m)", "versus Altitude", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.label << (c.ascending ? " up" : " down"));
        Sounding& s = c.ascending ? *up : *drop;
        FakeGraph g;
        XYPlot p(g);
        loadAllInto(p, s, c.axis);
        EXPECT_EQ(g.verticalLabel(), c.label);
        EXPECT_EQ(g.title(), std::string("Temperature and Relative Humidity ") + c.suffix);
        EXPECT_EQ(g.inverted, c.inverted);
        const GraphSeries* qc = g.find("QC Temperature");
        ASSERT_NE(qc, nullptr);
        const DataSeries* vertical =
            c.qcVertical ? s.run.series(c.qcVertical) : s.run.altitudeSeries();
        ASSERT_NE(vertical, nullptr);
        // Values and verticals are compared as sorted present values, which checks that each
        // column was drawn without assuming row order or missing-value placement.
        EXPECT_EQ(present(qc->vertical(), qc->count()), seriesValues(vertical));
        EXPECT_EQ(present(qc->values(), qc->count()), seriesValues(s.run.series("QCTdry")));
        const GraphSeries* raw = g.find("Raw RH");
        ASSERT_NE(raw, nullptr);
        // Raw series always pair with the raw column of the chosen axis, RawAlt included.
        const char* rawVertical = c.axis == XYPlot::TimeAxis       ? "RawTime"
                                  : c.axis == XYPlot::PressureAxis ? "RawPres"
                                                                   : "RawAlt";
        EXPECT_EQ(present(raw->vertical(), raw->count()),
                  seriesValues(s.run.series(rawVertical)));
        EXPECT_EQ(present(raw->values(), raw->count()), seriesValues(s.run.series("RawRH")));
    }
}

TEST_F(XYPlotTest, SatellitesOnlyFromRaw)
{
    // Satellites come only from raw data. With raw hidden, group 0 is empty and only the
    // hydrostatic dz/dt remains in group 1, while GPS dz/dt counts as raw.
    plot.setPlotKind(XYPlot::SatellitesDz);
    plot.setShow(false, true, true);
    plot.load(&drop->run);
    EXPECT_TRUE(graph.names(0).empty());
    EXPECT_EQ(graph.names(1), std::vector<std::string>{"Hydrostatic dz/dt"});
    // No load follows: setShow alone rebuilds the groups from the data already loaded.
    plot.setShow(true, false, true);
    EXPECT_EQ(graph.names(0), std::vector<std::string>{"Satellites"});
    EXPECT_EQ(graph.names(1), std::vector<std::string>{"GPS dz/dt"});
}

TEST_F(XYPlotTest, ShowFlagsSelectTheSeries)
{
    loadAll(*drop, XYPlot::TemperatureRH, XYPlot::PressureAxis);
    plot.setShow(false, true, false);
    EXPECT_EQ(graph.names(0), std::vector<std::string>{"QC Temperature"});
    EXPECT_EQ(graph.names(1), std::vector<std::string>{"QC RH"});
    plot.setShow(true, false, false);
    EXPECT_EQ(graph.names(0), std::vector<std::string>{"Raw Temperature"});
    plot.setShow(false, false, false);
    EXPECT_TRUE(graph.names(0).empty());
    EXPECT_TRUE(graph.names(1).empty());
}

TEST_F(XYPlotTest, LevelAnnotationsOnTheAnnotatedQCSeries)
{
    struct Case {
        int kind;
        const char* series;
        int variable; // level variable of the values
        int list;     // index of the plot's list
    };
    const Case cases[] = {
        {1, "QC Temperature", LevelVariable::Temperature, 0},
        {1, "QC RH", LevelVariable::RH, 1},
        {0, "QC Speed", LevelVariable::WindSpeed, 2},
        {0, "QC Dir", LevelVariable::WindDirection, 3},
    };
    for (const Case& c : cases) {
        for (int axis : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << c.series << " axis " << axis);
            // Axes 0, 1 and 2 pair with the Time, Pressure and Altitude level variables, and the
            // plot's annotations are checked against the levels' own annotation points for that
            // pair.
            const int yVariable = axis == 0   ? LevelVariable::Time
                                  : axis == 1 ? LevelVariable::Pressure
                                              : LevelVariable::Altitude;
            std::vector<DataPoint> points;
            std::vector<std::string> labels;
            drop->run.levels()->annotations(c.variable, yVariable, points, labels);
            ASSERT_FALSE(points.empty());

            loadAll(*drop, c.kind, axis);
            const GraphSeries* s = graph.find(c.series);
            ASSERT_NE(s, nullptr);
            const std::vector<GraphPoint>& a = s->annotations();
            ASSERT_EQ(a.size(), points.size());
            int layers = 0;
            for (size_t i = 0; i < a.size(); ++i) {
                EXPECT_EQ(a[i].x(), points[i].x());
                // The deep-layer mean wind spans its layer, down to the
                // level's own place (the layer's bottom), where the other
                // annotations sit.
                if (labels[i].rfind("62626 Deep Layer Mean Wind", 0) == 0 && axis != 2) {
                    ++layers;
                    ASSERT_TRUE(a[i].isLayer());
                    EXPECT_EQ(a[i].layerBottom(), points[i].y());
                    EXPECT_GT(std::fabs(a[i].layerTop() - a[i].layerBottom()), 100.0);
                    EXPECT_EQ(a[i].label().find(" from "), std::string("62626 Deep Layer Mean Wind").size());
                    continue;
                }
                EXPECT_FALSE(a[i].isLayer());
                EXPECT_EQ(a[i].y(), points[i].y());
                EXPECT_EQ(a[i].label(), labels[i]);
            }
            // Only the wind lists, 2 and 3, carry exactly one layer, and none on the altitude
            // axis.
            EXPECT_EQ(layers, c.list >= 2 && axis != 2 ? 1 : 0);
            EXPECT_EQ(plot.levelAnnotations(c.list, axis).size(), points.size());
        }
    }
    // Raw series, the unannotated kinds and levels off carry none.
    loadAll(*drop, 1, 1);
    // Raw series never carry annotations, and hiding levels clears them from the QC series.
    EXPECT_TRUE(graph.find("Raw Temperature")->annotations().empty());
    plot.setShow(true, true, false);
    EXPECT_TRUE(graph.find("QC Temperature")->annotations().empty());
    plot.setShow(true, true, true);
    // Changing the kind rebuilds without a load, and kind 3 series carry no annotations.
    plot.setPlotKind(3);
    EXPECT_TRUE(graph.find("QC Pressure")->annotations().empty());
    EXPECT_TRUE(graph.find("QC alt")->annotations().empty());
}

TEST_F(XYPlotTest, StandardLevelLabelsReachTheSeries)
{
    loadAll(*drop, 1, 1);
    const GraphSeries* s = graph.find("QC Temperature");
    ASSERT_NE(s, nullptr);
    // At least one QC temperature annotation label contains "Standard", so standard-level entries
    // from the levels reach the graph.
    const bool anyStandard =
        std::any_of(s->annotations().begin(), s->annotations().end(),
                    [](const GraphPoint& p) { return p.label().find("Standard") != std::string::npos; });
    EXPECT_TRUE(anyStandard);
}

TEST_F(XYPlotTest, TablesRebuiltOnlyAfterNewsOfTheirPart)
{
    Sounding s("dropsonde_lofta.txt");
    plot.setShow(true, true, true);
    const int before = graph.draws;
    // The first load builds and draws once, and records the QC generation, the RH sensor
    // generation as the raw generation, and the run's title.
    plot.load(&s.run);
    EXPECT_EQ(graph.draws, before + 1);
    EXPECT_EQ(plot.qcGeneration(), s.run.qcGeneration());
    EXPECT_EQ(plot.rawGeneration(), s.run.rhSensorGeneration());
    EXPECT_EQ(plot.fileTitle(), s.run.title());
    const int rows = plot.qcRows();
    EXPECT_GT(rows, 0);

    // No news: no rebuild.
    plot.load(&s.run);
    EXPECT_EQ(graph.draws, before + 1);

    // QC again, levels and message anew: the QC table follows the news of
    // its series, and nothing else makes a table anew.
    const RunChanges::Generations shown = RunChanges::of(s.run);
    // Reprocessing raises the run's QC generation. The next load still does not rebuild, because
    // once built the plot acts on news given through renew, not on a changed generation alone.
    s.run.doQC();
    s.run.doLevels();
    s.run.doWMO();
    const RunChanges news = RunChanges::between(shown, RunChanges::of(s.run));
    ASSERT_TRUE(news.has(RunChanges::QCSeries));
    ASSERT_FALSE(news.has(RunChanges::RawSeries));
    ASSERT_NE(s.run.qcGeneration(), plot.qcGeneration());
    plot.load(&s.run);
    EXPECT_EQ(graph.draws, before + 1);
    EXPECT_NE(plot.qcGeneration(), s.run.qcGeneration());

    // News of the levels and the message alone, and news of nothing.
    RunChanges::Generations sameQC = shown;
    sameQC.qc = s.run.qcGeneration();
    const RunChanges levelsAndMessage = RunChanges::between(sameQC, RunChanges::of(s.run));
    ASSERT_TRUE(levelsAndMessage.has(RunChanges::LevelList));
    ASSERT_TRUE(levelsAndMessage.has(RunChanges::Message));
    // News of only the level list and message, or empty news, is ignored for rebuilding: neither
    // makes the next load draw.
    for (const RunChanges& other : {levelsAndMessage, RunChanges()}) {
        ASSERT_FALSE(other.has(RunChanges::QCSeries));
        plot.renew(other);
        plot.load(&s.run);
        EXPECT_EQ(graph.draws, before + 1);
    }

    // After QC-series news, one load rebuilds, adopts the new generations and keeps the same row
    // count, since the same file was reprocessed. A second load draws nothing more.
    plot.renew(news);
    plot.load(&s.run);
    EXPECT_EQ(graph.draws, before + 2);
    EXPECT_EQ(plot.qcGeneration(), s.run.qcGeneration());
    EXPECT_EQ(plot.rawGeneration(), s.run.rhSensorGeneration());
    EXPECT_EQ(plot.qcRows(), rows);
    // Told once, built once.
    plot.load(&s.run);
    EXPECT_EQ(graph.draws, before + 2);
}

// News of the QC series that comes before the run has QC data is kept
// until it has them.
TEST_F(XYPlotTest, QCNewsWaitsForTheQCData)
{
    // Without QC, the plot builds with no QC rows. Once QC data exist, the next load builds them
    // without a renew and draws exactly once more, now including the QC temperature.
    Sounding s("dropsonde_lofta.txt", false, false);
    ASSERT_FALSE(s.run.hasData());
    plot.setShow(true, true, true);
    plot.load(&s.run);
    EXPECT_EQ(plot.qcRows(), 0);
    const int draws = graph.draws;
    s.run.doQC();
    ASSERT_TRUE(s.run.hasData());
    plot.load(&s.run);
    EXPECT_GT(plot.qcRows(), 0);
    EXPECT_EQ(plot.qcGeneration(), s.run.qcGeneration());
    EXPECT_EQ(graph.draws, draws + 1);
    EXPECT_EQ(graph.names(0), (std::vector<std::string>{"Raw Temperature", "QC Temperature"}));
}

TEST_F(XYPlotTest, LevelListsFollowTheRunAtEveryLoad)
{
    Sounding s("dropsonde_lofta.txt");
    plot.load(&s.run);
    ASSERT_FALSE(plot.levelAnnotations(0, 1).empty());
    const int draws = graph.draws;

    // A run without levels (same generations): the lists empty without a
    // rebuild.
    Sounding noLevels("dropsonde_lofta.txt", true, false);
    ASSERT_EQ(noLevels.run.levels(), nullptr);
    ASSERT_EQ(noLevels.run.qcGeneration(), s.run.qcGeneration());
    plot.load(&noLevels.run);
    for (int v = 0; v < 4; ++v)
        for (int a = 0; a < 3; ++a) EXPECT_TRUE(plot.levelAnnotations(v, a).empty());
    EXPECT_EQ(graph.draws, draws);
}

TEST_F(XYPlotTest, BeforeQCOnlyRawIsDrawn)
{
    Sounding s("dropsonde_lofta.txt", false, false);
    ASSERT_TRUE(s.run.isLoaded());
    ASSERT_FALSE(s.run.hasData());
    plot.setShow(true, true, true);
    plot.load(&s.run);
    // With no QC data the QC generation stays -1 and only raw series are drawn, even though QC is
    // set to show.
    EXPECT_EQ(plot.qcRows(), 0);
    EXPECT_EQ(plot.qcGeneration(), -1);
    EXPECT_GT(plot.rawRows(), 0);
    EXPECT_EQ(graph.names(0), std::vector<std::string>{"Raw Temperature"});
    EXPECT_EQ(graph.names(1), std::vector<std::string>{"Raw RH"});
}

TEST_F(XYPlotTest, NothingLoadedOrNoRun)
{
    // A null run draws nothing.
    plot.load(nullptr);
    EXPECT_EQ(graph.draws, 0);
    Registry registry;
    StandardConfigSet config(&registry);
    ProcessingRun run(&config, "XY test", &SoundingFile::open);
    plot.setShow(true, true, true);
    const int draws = graph.draws;
    // A run that never loaded a file still draws once, with empty groups and no raw rows.
    plot.load(&run);
    EXPECT_EQ(plot.rawRows(), 0);
    EXPECT_TRUE(graph.group(0).empty());
    EXPECT_TRUE(graph.group(1).empty());
    EXPECT_EQ(graph.draws, draws + 1);
}

TEST_F(XYPlotTest, KindAndAxisRebuildOnlyOnChange)
{
    // Setting the kind or axis to its current value draws nothing, and each real change draws
    // once. setShow redraws even when repeated with the same flags, taking the count from 2 to 4.
    plot.setPlotKind(XYPlot::TemperatureRH);
    plot.setXAxis(XYPlot::TimeAxis);
    EXPECT_EQ(graph.draws, 0);
    plot.setPlotKind(XYPlot::Winds);
    EXPECT_EQ(graph.draws, 1);
    plot.setXAxis(XYPlot::AltitudeAxis);
    EXPECT_EQ(graph.draws, 2);
    plot.setShow(false, false, false);
    plot.setShow(false, false, false);
    EXPECT_EQ(graph.draws, 4);
}

TEST_F(XYPlotTest, CommandsGoToTheGraph)
{
    // print, unzoom and maximize are forwarded to the graph one call each.
    plot.print();
    plot.unzoom();
    plot.maximize();
    EXPECT_EQ(graph.prints, 1);
    EXPECT_EQ(graph.unzooms, 1);
    EXPECT_EQ(graph.maximizes, 1);
}

} // namespace
