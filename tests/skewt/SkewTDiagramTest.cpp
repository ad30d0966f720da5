// The skew-T diagram: background line families, zoom, clipping, profiles
// and traces, drawn into a recording plotter.

#include <gtest/gtest.h>

#include "data/DataConstants.h"
#include "data/MetFormulas.h"
#include "data/MetHelpers.h"
#include "RecordingPlotter.h"
#include "skewt/DryAdiabats.h"
#include "skewt/MixingRatioLines.h"
#include "skewt/MoistAdiabats.h"
#include "skewt/SkewT.h"
#include "skewt/SkewTFormulas.h"
#include "skewt/SkewTFrame.h"
#include "skewt/SkewTTrace.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kEps = 1e-9;
constexpr double M = kMissingValue;

// A diagram without data at the default ranges.
std::unique_ptr<SkewT> emptyDiagram(RecordingPlotter& plotter, int barbs = 20)
{
    return std::make_unique<SkewT>(&plotter, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   barbs, "Title", "Sub", "stamp");
}

std::vector<std::string> labels(std::initializer_list<const char*> l)
{
    return std::vector<std::string>(l.begin(), l.end());
}

int segmentsOf(const RecordingPlotter& p, int colour, bool dashed)
{
    return static_cast<int>(std::count_if(p.segments.begin(), p.segments.end(),
                                          [&](const RecordingPlotter::Segment& s) {
                                              return s.colour == colour && s.dashed == dashed;
                                          }));
}

// Unit height of p at the default range 100..1050 mb, computed here.
double defaultHeight(double p)
{
    return std::log10(p / 1050.0) / std::log10(100.0 / 1050.0);
}

double plotY(double unitY)
{
    return 0.07 + 0.83 * unitY;
}

} // namespace

TEST(SkewTDiagram, DefaultRangeLineFamiliesAndLabels)
{
    RecordingPlotter p;
    auto diagram = emptyDiagram(p);

    // Isotherms from -120 (left of the box: not drawn) to 30 deg C, one
    // blue segment and one label each.
    EXPECT_EQ(p.textsOf(3),
              labels({"|r-110", "|r-100", "|r-90", "|r-80", "|r-70", "|r-60", "|r-50", "|r-40",
                      "|r-30", "|r-20", "|r-10", "|r0", "|r10", "|r20", "|r30"}));
    // Blue segments: the isotherms only (no winds, no barbs).
    EXPECT_EQ(segmentsOf(p, 3, false), 15);

    // Isobars 100 .. 1000 mb across the whole box width.
    EXPECT_EQ(p.textsOf(1), labels({"|r 100", "|r 200", "|r 300", "|r 400", "|r 500", "|r 600",
                                    "|r 700", "|r 800", "|r 900", "|r1000"}));
    int isobars = 0;
    for (const auto& s : p.segments) {
        if (s.colour != 1) continue;
        ++isobars;
        EXPECT_NEAR(s.x1, 0.07, kEps);
        EXPECT_NEAR(s.x2, 0.9, kEps);
        EXPECT_NEAR(s.y1, s.y2, kEps);
    }
    EXPECT_EQ(isobars, 10);
    // The 500 mb label sits left of the box, just under its line.
    for (const auto& t : p.texts)
        if (t.text == "|r 500") {
            EXPECT_NEAR(t.x, 0.07 - 0.03 * 0.83, kEps);
            EXPECT_NEAR(t.y, plotY(defaultHeight(500) - 0.01), kEps);
        }

    // Dry adiabats -50 .. 180: every one but -50 crosses the box.
    std::vector<std::string> dry;
    for (int theta = -40; theta <= 180; theta += 10) dry.push_back("|c" + std::to_string(theta));
    EXPECT_EQ(p.textsOf(0, "|c"), dry);

    // 16 saturated adiabats, labelled "%3.0f".
    EXPECT_EQ(p.textsOf(2), labels({"|c-40", "|c-35", "|c-30", "|c-25", "|c-20", "|c-15",
                                    "|c-10", "|c -5", "|c  0", "|c  5", "|c 10", "|c 15",
                                    "|c 20", "|c 25", "|c 30", "|c 35"}));

    // Mixing-ratio lines: grey, dashed; 50 and 60 g/kg lie right of the box.
    EXPECT_EQ(p.textsOf(4), labels({"|r0.1", "|r0.2", "|r0.4", "|r1", "|r2", "|r3", "|r5",
                                    "|r8", "|r12", "|r16", "|r20", "|r30", "|r40"}));
    EXPECT_GT(segmentsOf(p, 4, true), 0);
    EXPECT_EQ(segmentsOf(p, 4, false), 0);
    EXPECT_EQ(std::count_if(p.segments.begin(), p.segments.end(),
                            [](const auto& s) { return s.dashed; }),
              segmentsOf(p, 4, true));

    // Every background line stays within the diagram box.
    for (const auto& s : p.segments) {
        for (double x : {s.x1, s.x2}) {
            EXPECT_GE(x, 0.07 - kEps);
            EXPECT_LE(x, 0.9 + kEps);
        }
        for (double y : {s.y1, s.y2}) {
            EXPECT_GE(y, 0.07 - kEps);
            EXPECT_LE(y, 0.9 + kEps);
        }
    }

    // The stamp is the last text, then title, subtitle and render.
    ASSERT_FALSE(p.texts.empty());
    EXPECT_EQ(p.texts.back().text, "|lstamp");
    EXPECT_DOUBLE_EQ(p.texts.back().x, 0.01);
    EXPECT_DOUBLE_EQ(p.texts.back().y, 0.01);
    EXPECT_EQ(p.texts.back().colour, 0);
    EXPECT_EQ(p.calls, (std::vector<std::string>{"reset", "setTitle:Title", "setSubtitle:Sub",
                                                 "render"}));
}

// With a temperature range wide enough, each family shows all its lines.
TEST(SkewTDiagram, EveryLineOfEachFamilyInAWideRange)
{
    RecordingPlotter p;
    DryAdiabats dry(p, 0.07, 0.9, 0.07, 0.9, 100, 1050, -200, 250, 1.125);
    dry.draw();
    std::vector<std::string> dryLabels;
    for (int theta = -50; theta <= 180; theta += 10)
        dryLabels.push_back("|c" + std::to_string(theta));
    EXPECT_EQ(p.textsOf(0), dryLabels);

    MixingRatioLines mix(p, 0.07, 0.9, 0.07, 0.9, 100, 1050, -60, 100, 1.125);
    mix.draw();
    EXPECT_EQ(p.textsOf(4), labels({"|r0.1", "|r0.2", "|r0.4", "|r1", "|r2", "|r3", "|r5",
                                    "|r8", "|r12", "|r16", "|r20", "|r30", "|r40", "|r50",
                                    "|r60"}));

    MoistAdiabats moist(p, 0.07, 0.9, 0.07, 0.9, 100, 1050, -200, 250, 1.125);
    moist.draw();
    EXPECT_EQ(p.textsOf(2).size(), 16u);
}

TEST(SkewTDiagram, ThermodynamicHelpers)
{
    // The mixing-ratio line lies where the saturation mixing ratio is w.
    for (double p : {200.0, 500.0, 1000.0})
        for (double w : {0.4, 5.0, 20.0}) {
            const double t = mixingRatioLineTemperature(p, w);
            EXPECT_NEAR(MetFormulas::mixingRatio(t, p), w, 0.03 * w) << p << " " << w;
        }
    // The saturated adiabat through 20 deg C at 1000 mb passes 20 deg C there
    // and is colder higher up.
    const double thetaE = MetFormulas::equivalentPotentialTemperature(293.16, 293.16, 1000);
    const double t1000 = moistAdiabatTemperature(thetaE, 1000);
    EXPECT_NEAR(t1000, 293.16, 0.05);
    EXPECT_NEAR(MetFormulas::equivalentPotentialTemperature(t1000, t1000, 1000), thetaE, 0.01);
    const double t500 = moistAdiabatTemperature(thetaE, 500);
    EXPECT_LT(t500, t1000 - 15);
    EXPECT_NEAR(MetFormulas::equivalentPotentialTemperature(t500, t500, 500), thetaE, 0.01);
    // A value that is not a number ends the search instead of looping.
    EXPECT_TRUE(std::isfinite(moistAdiabatTemperature(std::nan(""), 500)));
}

// Formula 4 of the catalogue in data/MetFormulas.h: the mixing-ratio line
// of the mixing ratio of a published saturation vapour pressure over
// liquid water (Murphy and Koop 2005, rounded) lies at its temperature,
// within 0.1 K.
TEST(SkewTDiagram, MixingRatioLinesMeetPublishedVapourPressures)
{
    const struct {
        double celsius;
        double es;   // hPa
    } published[] = {{-40.0, 0.1905}, {-20.0, 1.2540}, {0.0, 6.1121}, {10.0, 12.281},
                     {20.0, 23.388},  {30.0, 42.455},  {40.0, 73.83}};
    for (double p : {1000.0, 500.0})
        for (const auto& v : published) {
            const double w = 622.0 * v.es / (p - v.es);
            EXPECT_NEAR(mixingRatioLineTemperature(p, w), v.celsius + 273.15, 0.1)
                << v.celsius << " degC at " << p << " hPa";
        }
}

TEST(SkewTDiagram, ZoomToGivenExtentsUsesTheOldRanges)
{
    RecordingPlotter p;
    auto d = emptyDiagram(p);
    p.extents[0] = 0.2;
    p.extents[1] = 0.6;
    p.extents[2] = 0.3;
    p.extents[3] = 0.7;
    d->zoomToExtents();
    const double L = std::log10(100.0 / 1050.0);
    const double xl = (0.2 - 0.07) / 0.83, xr = (0.6 - 0.07) / 0.83;
    const double yb = (0.3 - 0.07) / 0.83, yt = (0.7 - 0.07) / 0.83;
    EXPECT_NEAR(d->topPressure(), 1050.0 * std::pow(10.0, yt * L), 1e-9);
    EXPECT_NEAR(d->bottomPressure(), 1050.0 * std::pow(10.0, yb * L), 1e-9);
    // Read along the bottom edge of the window.
    EXPECT_NEAR(d->minTemperature(), (xl - yb / 1.125) * 80.0 - 40.0, 1e-9);
    EXPECT_NEAR(d->maxTemperature(), (xr - yb / 1.125) * 80.0 - 40.0, 1e-9);

    // Extents beyond the diagram box are cut to it: a view of more than
    // the whole box gives the same ranges back.
    RecordingPlotter q;
    auto e = emptyDiagram(q);
    q.extents[0] = -1.0;
    q.extents[1] = 2.0;
    q.extents[2] = -1.0;
    q.extents[3] = 2.0;
    e->zoomToExtents();
    EXPECT_NEAR(e->topPressure(), 100.0, 1e-9);
    EXPECT_NEAR(e->bottomPressure(), 1050.0, 1e-9);
    EXPECT_NEAR(e->minTemperature(), -40.0, 1e-9);
    EXPECT_NEAR(e->maxTemperature(), 40.0, 1e-9);
}

TEST(SkewTDiagram, ZoomOutsideTheBoxKeepsTheRanges)
{
    // The visible part lies wholly in the barb strip: nothing of the
    // diagram is visible, so there is no range to take.
    RecordingPlotter p;
    auto d = emptyDiagram(p);
    p.extents[0] = 0.92;
    p.extents[1] = 0.98;
    p.extents[2] = 0.3;
    p.extents[3] = 0.6;
    d->redraw();
    EXPECT_DOUBLE_EQ(d->minTemperature(), -40.0);
    EXPECT_DOUBLE_EQ(d->maxTemperature(), 40.0);
    EXPECT_DOUBLE_EQ(d->topPressure(), 100.0);
    EXPECT_DOUBLE_EQ(d->bottomPressure(), 1050.0);
    EXPECT_EQ(p.textsOf(1).size(), 10u);
}

TEST(SkewTDiagram, RedrawAndResetRangeSequences)
{
    RecordingPlotter p;
    auto d = emptyDiagram(p);
    p.calls.clear();
    p.extents[0] = 0.3;
    p.extents[1] = 0.8;
    p.extents[2] = 0.2;
    p.extents[3] = 0.8;
    d->redraw();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"axisExtents", "unzoom", "reset", "reset",
                                                 "setTitle:Title", "setSubtitle:Sub",
                                                 "render"}));
    EXPECT_GT(d->minTemperature(), -40.0);
    EXPECT_LT(d->bottomPressure(), 1050.0);
    // The isobar labels follow the zoom: none below the new bottom.
    for (const std::string& t : p.textsOf(1))
        EXPECT_LE(std::stod(t.substr(2)), d->bottomPressure());

    p.calls.clear();
    d->resetRange();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"unzoom", "reset", "setTitle:Title",
                                                 "setSubtitle:Sub", "render"}));
    EXPECT_DOUBLE_EQ(d->minTemperature(), -40.0);
    EXPECT_DOUBLE_EQ(d->maxTemperature(), 40.0);
    EXPECT_DOUBLE_EQ(d->topPressure(), 100.0);
    EXPECT_DOUBLE_EQ(d->bottomPressure(), 1050.0);
    EXPECT_EQ(p.textsOf(1).size(), 10u);

    p.calls.clear();
    d->print();
    d->maximize();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"print", "maximize"}));
}

TEST(SkewTDiagram, ZoomWithTopUnder200mbStopsSaturatedLinesAt200mb)
{
    RecordingPlotter p;
    auto d = emptyDiagram(p);
    // Top at 150 mb, bottom at 800 mb, the full temperature width.
    const double yt = defaultHeight(150.0), yb = defaultHeight(800.0);
    p.extents[0] = 0.0;
    p.extents[1] = 1.0;
    p.extents[2] = plotY(yb);
    p.extents[3] = plotY(yt);
    d->redraw();
    ASSERT_NEAR(d->topPressure(), 150.0, 1e-6);
    ASSERT_NEAR(d->bottomPressure(), 800.0, 1e-6);
    // 200 mb at the new ranges.
    const double h200 = std::log10(200.0 / 800.0) / std::log10(150.0 / 800.0);
    int green = 0, grey = 0;
    for (const auto& s : p.segments) {
        if (s.colour != 2 && s.colour != 4) continue;
        (s.colour == 2 ? green : grey)++;
        EXPECT_LE(s.y1, plotY(h200) + 1e-9);
        EXPECT_LE(s.y2, plotY(h200) + 1e-9);
    }
    EXPECT_GT(green, 0);
    EXPECT_GT(grey, 0);
    // Some saturated adiabat reaches 200 mb itself.
    double highest = 0.0;
    for (const auto& s : p.segments)
        if (s.colour == 2) highest = std::max({highest, s.y1, s.y2});
    EXPECT_NEAR(highest, plotY(h200), 1e-9);

    // A bottom above 200 mb draws neither family.
    p.extents[2] = plotY(0.9);
    p.extents[3] = plotY(1.0);
    d->redraw();
    ASSERT_LT(d->bottomPressure(), 200.0);
    EXPECT_EQ(segmentsOf(p, 2, false), 0);
    EXPECT_EQ(segmentsOf(p, 4, true), 0);
    EXPECT_TRUE(p.textsOf(2).empty());
    EXPECT_TRUE(p.textsOf(4).empty());
    EXPECT_GT(segmentsOf(p, 3, false), 0);  // the isotherms are still drawn
}

TEST(SkewTDiagram, ZoomEndingExactlyAt200mbTerminates)
{
    // A bottom of exactly 200 mb leaves the mixing-ratio lines no span.
    RecordingPlotter p;
    MixingRatioLines mix(p, 0.07, 0.9, 0.07, 0.9, 100, 200, -40, 40, 1.125);
    mix.draw();
    EXPECT_TRUE(p.segments.empty());
    MoistAdiabats moist(p, 0.07, 0.9, 0.07, 0.9, 100, 200, -40, 40, 1.125);
    moist.draw();
    EXPECT_TRUE(p.segments.empty());
    // No pressure span at all: no dry adiabats either.
    DryAdiabats dry(p, 0.07, 0.9, 0.07, 0.9, 500, 500, -40, 40, 1.125);
    dry.draw();
    EXPECT_TRUE(p.segments.empty());
}

struct ClipCase {
    const char* name;
    double in[4];
    bool accepted;
    double out[4];
};

TEST(SkewTFrameClip, CohenSutherlandKeepsTheDirection)
{
    const ClipCase cases[] = {
        {"inside", {0.1, 0.2, 0.8, 0.9}, true, {0.1, 0.2, 0.8, 0.9}},
        {"left to right across", {-0.5, 0.5, 1.5, 0.5}, true, {0.0, 0.5, 1.0, 0.5}},
        {"right to left across", {1.5, 0.5, -0.5, 0.5}, true, {1.0, 0.5, 0.0, 0.5}},
        {"top down", {0.5, 2.0, 0.5, 0.5}, true, {0.5, 1.0, 0.5, 0.5}},
        {"out at the bottom", {0.5, 0.5, 0.5, -3.0}, true, {0.5, 0.5, 0.5, 0.0}},
        {"diagonal through corners", {-1.0, -1.0, 2.0, 2.0}, true, {0.0, 0.0, 1.0, 1.0}},
        {"both left", {-0.5, 0.1, -0.1, 0.9}, false, {}},
        {"both above", {0.1, 1.5, 0.9, 1.1}, false, {}},
        {"past the corner", {-0.5, 0.6, 0.6, 1.5}, false, {}},
        {"on the edge", {0.0, 0.0, 1.0, 0.0}, true, {0.0, 0.0, 1.0, 0.0}},
        {"top-left into box", {-0.5, 1.5, 0.5, 0.5}, true, {0.0, 1.0, 0.5, 0.5}},
        {"point inside", {0.3, 0.3, 0.3, 0.3}, true, {0.3, 0.3, 0.3, 0.3}},
        {"point outside", {1.3, 0.3, 1.3, 0.3}, false, {}},
    };
    for (const ClipCase& c : cases) {
        double x1 = c.in[0], y1 = c.in[1], x2 = c.in[2], y2 = c.in[3];
        ASSERT_EQ(SkewTFrame::clip(x1, y1, x2, y2), c.accepted) << c.name;
        if (!c.accepted) continue;
        EXPECT_NEAR(x1, c.out[0], kEps) << c.name;
        EXPECT_NEAR(y1, c.out[1], kEps) << c.name;
        EXPECT_NEAR(x2, c.out[2], kEps) << c.name;
        EXPECT_NEAR(y2, c.out[3], kEps) << c.name;
    }
}

TEST(SkewTFrameClip, UnitSegmentsRecordTheirClippedEnds)
{
    RecordingPlotter p;
    SkewTFrame f(p, 0.1, 0.5, 0.2, 0.6);
    f.drawUnitSegment(-1.0, 0.5, 0.5, 0.5, 2, true, true);
    ASSERT_EQ(p.segments.size(), 1u);
    EXPECT_NEAR(p.segments[0].x1, 0.1, kEps);  // unit 0 of the box
    EXPECT_NEAR(p.segments[0].x2, 0.3, kEps);
    EXPECT_NEAR(p.segments[0].y1, 0.4, kEps);
    EXPECT_TRUE(p.segments[0].dashed);
    EXPECT_TRUE(f.hasFirst());
    EXPECT_DOUBLE_EQ(f.firstX(), 0.0);
    EXPECT_DOUBLE_EQ(f.lastX(), 0.5);

    // A rejected segment records nothing; an unclipped one goes out whole.
    f.clearFirst();
    f.clearLast();
    f.drawUnitSegment(2.0, 0.5, 3.0, 0.5, 0, false, true);
    EXPECT_EQ(p.segments.size(), 1u);
    EXPECT_FALSE(f.hasFirst());
    EXPECT_FALSE(f.hasLast());
    f.drawUnitSegment(2.0, 0.5, 3.0, 0.5, 0, false, false);
    ASSERT_EQ(p.segments.size(), 2u);
    EXPECT_NEAR(p.segments[1].x2, 0.1 + 0.4 * 3.0, kEps);

    // Markers only inside the box (bounds included).
    f.addUnitMarker(1.0, 1.0, 3);
    f.addUnitMarker(1.0001, 0.5, 3);
    f.addUnitMarker(0.5, -0.0001, 3);
    ASSERT_EQ(p.markers.size(), 1u);
    EXPECT_NEAR(p.markers[0].x, 0.5, kEps);
    EXPECT_NEAR(p.markers[0].y, 0.6, kEps);
}

TEST(SkewTProfiles, EmptyCellsAreSkipped)
{
    // Columns of one time-aligned table; -999 marks an empty cell.
    const double t[] = {20.0, M, 10.0, 5.0, 0.0, -10.0};
    const double rh[] = {50.0, 60.0, M, 70.0, 80.0, 0.0};
    const double ws[] = {5.0, 6.0, 7.0, M, 9.0, 10.0};
    const double wd[] = {180.0, 190.0, 200.0, 210.0, M, 230.0};
    const double p[] = {1000.0, 900.0, 800.0, M, 600.0, 500.0};
    RecordingPlotter plotter;
    SkewT d(&plotter, 6, t, rh, ws, wd, p, 20, "T", "", "s");

    EXPECT_EQ(d.temperatures(), (std::vector<double>{20.0, 10.0, 0.0, -10.0}));
    EXPECT_EQ(d.temperaturePressures(), (std::vector<double>{1000.0, 800.0, 600.0, 500.0}));
    // RH 0 has no dew point: the row adds none rather than a -999 point.
    EXPECT_EQ(d.dewPointPressures(), (std::vector<double>{1000.0, 600.0}));
    ASSERT_EQ(d.dewPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(d.dewPoints()[0], dewPoint(20.0, 50.0));
    EXPECT_DOUBLE_EQ(d.dewPoints()[1], dewPoint(0.0, 80.0));
    // Winds need speed and direction, and a pressure.
    EXPECT_EQ(d.windPressures(), (std::vector<double>{1000.0, 900.0, 800.0, 500.0}));
    EXPECT_EQ(d.windSpeeds(), (std::vector<double>{5.0, 6.0, 7.0, 10.0}));
    EXPECT_EQ(d.windDirections(), (std::vector<double>{180.0, 190.0, 200.0, 230.0}));

    // The traces go to their subsets: temperature to addPoint2.
    EXPECT_EQ(plotter.points2.size(), 4u);
    EXPECT_EQ(plotter.points1.size(), 2u);
    // The points come after the background lines, temperature first.
    const std::string& o = plotter.order;
    EXPECT_LT(o.rfind('s'), o.find('2'));
    EXPECT_LT(o.rfind('2'), o.find('1'));
}

TEST(SkewTProfiles, AllRHEmptyGivesNoDewPointTrace)
{
    const double t[] = {20.0, 10.0, 0.0};
    const double rh[] = {M, M, M};
    const double p[] = {1000.0, 800.0, 600.0};
    RecordingPlotter plotter;
    SkewT d(&plotter, 3, t, rh, nullptr, nullptr, p, 20, "T", "", "s");
    EXPECT_TRUE(d.dewPoints().empty());
    EXPECT_TRUE(plotter.points1.empty());
    EXPECT_EQ(plotter.points2.size(), 3u);
    EXPECT_TRUE(d.windPressures().empty());  // absent wind columns: no winds
}

TEST(SkewTProfiles, PressureEmptyRowContributesNothing)
{
    const double t[] = {15.0};
    const double rh[] = {50.0};
    const double ws[] = {10.0};
    const double wd[] = {90.0};
    const double p[] = {M};
    RecordingPlotter plotter;
    SkewT d(&plotter, 1, t, rh, ws, wd, p, 20, "T", "", "s");
    EXPECT_TRUE(d.temperatures().empty());
    EXPECT_TRUE(d.dewPoints().empty());
    EXPECT_TRUE(d.windSpeeds().empty());
    EXPECT_TRUE(plotter.points2.empty());
    EXPECT_TRUE(plotter.markers.empty());
}

TEST(SkewTProfiles, TracePointsOutsideTheBoxAreDropped)
{
    RecordingPlotter p;
    // 15 deg C at 1000 mb lies inside; 60 deg C and 50 mb lie outside.
    SkewTTrace trace(p, 0.07, 0.9, 0.07, 0.9, 100, 1050, -40, 40, 1.125, {1000, 1000, 50, 500},
                     {15, 60, -60, -20}, false);
    trace.draw();
    ASSERT_EQ(p.points1.size(), 2u);
    EXPECT_TRUE(p.points2.empty());
    const double y = defaultHeight(1000);
    EXPECT_NEAR(p.points1[0].first, 0.07 + 0.83 * ((15.0 + 40.0) / 80.0 + y / 1.125), 1e-9);
    EXPECT_NEAR(p.points1[0].second, plotY(y), 1e-9);
    EXPECT_NEAR(p.points1[1].second, plotY(defaultHeight(500)), 1e-9);
}

namespace {

// The staff of each wind barb: the segment from its marker, as (lowest,
// highest) y, ordered by the marker's height.
std::vector<std::pair<double, double>> staffs(const RecordingPlotter& p)
{
    std::vector<std::pair<double, double>> out;
    for (const RecordingPlotter::Marker& m : p.markers) {
        if (m.colour != 3) continue;
        for (const RecordingPlotter::Segment& s : p.segments)
            if (s.colour == 3 && std::fabs(s.x1 - m.x) < kEps && std::fabs(s.y1 - m.y) < kEps) {
                out.emplace_back(std::min(s.y1, s.y2), std::max(s.y1, s.y2));
                break;
            }
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// Winds every 10 mb from 1000 to 600 mb, blowing from the north and the
// south by turns (staffs straight up and down the strip), shown with 20
// barbs on strips of several shapes: no barb's staff reaches into the
// next one's, and the barbs still come.
TEST(SkewTWindBarbs, BarbsNeverCrossOneAnother)
{
    std::vector<double> pressure, temperature, rh, speed, direction;
    for (double p = 1000.0; p >= 600.0; p -= 10.0) {
        pressure.push_back(p);
        temperature.push_back(15.0 - (1000.0 - p) * 0.05);
        rh.push_back(80.0);
        speed.push_back(20.0);
        direction.push_back(static_cast<int>(p / 10.0) % 2 == 0 ? 360.0 : 180.0);
    }
    for (double aspect : {0.5, 1.0, 2.0}) {
        SCOPED_TRACE(aspect);
        RecordingPlotter plotter;
        plotter.aspect = aspect;
        SkewT diagram(&plotter, static_cast<int>(pressure.size()), temperature.data(), rh.data(),
                      speed.data(), direction.data(), pressure.data(), 20, "Title", "Sub", "stamp");
        const std::vector<std::pair<double, double>> drawn = staffs(plotter);
        ASSERT_GE(drawn.size(), 2u);
        for (std::size_t i = 1; i < drawn.size(); ++i)
            EXPECT_GT(drawn[i].first, drawn[i - 1].second)
                << "barbs " << i - 1 << " and " << i << " cross";
    }
}
