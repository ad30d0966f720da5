// The wind-barb column: barb strokes by speed, staff directions and the
// choice of one wind per log-pressure bin.

#include <gtest/gtest.h>

#include "RecordingPlotter.h"
#include "skewt/SkewT.h"
#include "skewt/WindBarbs.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

namespace {

// A speed (m/s) whose speed * 1.94 is kt exactly (or the largest below).
double speedForKnots(double kt)
{
    double s = kt / 1.94;
    while (s * 1.94 > kt) s = std::nextafter(s, 0.0);
    while (std::nextafter(s, 1e9) * 1.94 <= kt) s = std::nextafter(s, 1e9);
    return s;
}

// One wind at 500 mb in the strip of the default diagram; aspect ratio 1
// makes a stroke of unit length l exactly 0.1 l long in plot coordinates.
void drawOne(RecordingPlotter& p, double speed, double direction)
{
    WindBarbs barbs(p, 0.9, 1.0, 0.07, 0.9, 100, 1050, {speed}, {direction}, {500.0}, 20);
    barbs.draw();
}

double lengthOf(const RecordingPlotter::Segment& s)
{
    return std::hypot(s.x2 - s.x1, s.y2 - s.y1);
}

struct BarbCase {
    double knots;
    int pennants, full, half;
};

} // namespace

TEST(WindBarb, StrokesBySpeed)
{
    const BarbCase cases[] = {
        {5, 0, 0, 0}, {10, 0, 0, 1}, {15, 0, 1, 0}, {20, 0, 1, 1},
        {50, 0, 4, 1}, {100, 1, 4, 1}, {3, 0, 0, 0}, {125, 2, 2, 0},
    };
    const double side = 0.1 / std::sin(1.0471966666666666);
    for (const BarbCase& c : cases) {
        const double speed = speedForKnots(c.knots);
        ASSERT_LE(speed * 1.94, c.knots);
        RecordingPlotter p;
        drawOne(p, speed, 0.0);
        int staff = 0, pennantSides = 0, spacer = 0, full = 0, half = 0;
        for (const auto& s : p.segments) {
            EXPECT_EQ(s.colour, 3);
            EXPECT_FALSE(s.dashed);
            const double l = lengthOf(s) / 0.1;
            if (std::abs(l - 0.4) < 1e-6) ++staff;
            else if (std::abs(l - side) < 1e-6) ++pennantSides;
            else if (std::abs(l - 1.0 / 30.0) < 1e-6) ++spacer;
            else if (std::abs(l - 0.1) < 1e-6) ++full;
            else if (std::abs(l - 0.05) < 1e-6) ++half;
            else ADD_FAILURE() << "stroke of length " << l;
        }
        EXPECT_EQ(staff, 1) << c.knots;
        EXPECT_EQ(pennantSides, 2 * c.pennants) << c.knots;
        EXPECT_EQ(spacer, c.pennants > 0 ? 1 : 0) << c.knots;
        EXPECT_EQ(full, 2 * c.full) << c.knots;
        EXPECT_EQ(half, 2 * c.half) << c.knots;
        EXPECT_EQ(p.segments.size(),
                  static_cast<size_t>(1 + 2 * (c.pennants + c.full + c.half) +
                                      (c.pennants > 0 ? 1 : 0)))
            << c.knots;
        // One marker at the base of the staff.
        ASSERT_EQ(p.markers.size(), 1u);
        EXPECT_DOUBLE_EQ(p.markers[0].x, p.segments[0].x1);
        EXPECT_DOUBLE_EQ(p.markers[0].y, p.segments[0].y1);
    }
}

TEST(WindBarb, PennantClosesOnTheStaff)
{
    RecordingPlotter p;
    drawOne(p, speedForKnots(60), 0.0);
    // Staff straight up; the pennant's second side ends on the staff, one
    // triangle side nearer the base than the tip.
    ASSERT_GE(p.segments.size(), 3u);
    const auto& staff = p.segments[0];
    const auto& back = p.segments[2];
    EXPECT_NEAR(back.x2, staff.x2, 1e-5);
    EXPECT_NEAR(staff.y2 - back.y2, 0.1 * 0.1 / std::sin(1.0471966666666666), 1e-5);
}

TEST(WindBarb, StaffPointsIntoTheWind)
{
    struct Dir {
        double direction, dx, dy;
    } dirs[] = {{0, 0, 1}, {90, 1, 0}, {270, -1, 0}, {180, 0, -1}, {360, 0, 1}};
    for (const Dir& d : dirs) {
        RecordingPlotter p;
        drawOne(p, speedForKnots(5), d.direction);
        ASSERT_EQ(p.segments.size(), 1u);
        const auto& s = p.segments[0];
        EXPECT_NEAR(s.x1, 0.95, 1e-12);
        EXPECT_NEAR(s.x2 - s.x1, 0.04 * d.dx, 1e-5) << d.direction;
        EXPECT_NEAR(s.y2 - s.y1, 0.04 * d.dy, 1e-5) << d.direction;
    }
}

TEST(WindBarb, AspectCorrectionKeepsTheAnglesOnScreen)
{
    // A window twice as wide as high: unit y lengths shrink so that the
    // staff of a 45 degree wind rises as far on the screen as it runs.
    RecordingPlotter p;
    p.aspect = 0.5;
    drawOne(p, speedForKnots(5), 45.0);
    ASSERT_EQ(p.segments.size(), 1u);
    const auto& s = p.segments[0];
    const double screenX = (s.x2 - s.x1) * 1.0;   // plot width maps to width
    const double screenY = (s.y2 - s.y1) * 0.5;   // plot height to height
    EXPECT_NEAR(screenX, screenY, 1e-6);
}

TEST(WindBarbs, OneBarbPerBinForTheHighestPressureThatClearsTheBarbBelow)
{
    // 97 winds evenly spread in log pressure over 100 .. 1050 mb and two
    // outside the range.
    std::vector<double> speeds, dirs, pressures;
    for (int i = 0; i <= 96; ++i) {
        pressures.push_back(1050.0 * std::pow(100.0 / 1050.0, i / 96.0));
        speeds.push_back(speedForKnots(5));
        dirs.push_back(0.0);
    }
    // Shuffled order: the selection must not rely on the input order.
    std::reverse(pressures.begin(), pressures.end());
    pressures.push_back(1100.0);
    pressures.push_back(50.0);
    speeds.resize(pressures.size(), speedForKnots(5));
    dirs.resize(pressures.size(), 0.0);

    RecordingPlotter p;
    WindBarbs barbs(p, 0.9, 1.0, 0.07, 0.9, 100, 1050, speeds, dirs, pressures, 20);
    EXPECT_EQ(barbs.samples().size(), 97u);
    EXPECT_DOUBLE_EQ(barbs.samples().front().pressure, 1050.0);
    EXPECT_TRUE(std::is_sorted(barbs.samples().begin(), barbs.samples().end()));
    barbs.draw();

    // Expected: for each bin of width span / 20 the highest pressure in it
    // whose barb clears the one below: the staffs point up (winds from the
    // north), 0.4 long across the strip, 0.4 / 8.3 of its height (the
    // strip's aspect correction 0.83 / 0.1).
    const double width = (std::log10(1050.0) - std::log10(100.0)) / 20.0;
    const double staff = 0.4 / (0.83 / 0.1);
    std::vector<double> sorted(pressures.begin(), pressures.end() - 2);
    std::sort(sorted.rbegin(), sorted.rend());
    std::set<int> bins;
    std::vector<double> expectedY;
    double drawnTop = -1.0;
    for (double pr : sorted) {
        const int bin = static_cast<int>((std::log10(1050.0) - std::log10(pr)) / width);
        const double h = std::log10(pr / 1050.0) / std::log10(100.0 / 1050.0);
        if (bins.count(bin) || h <= drawnTop) continue;
        bins.insert(bin);
        drawnTop = h + staff;
        expectedY.push_back(0.07 + 0.83 * h);
    }
    ASSERT_LE(bins.size(), 21u);
    EXPECT_GE(bins.size(), 20u);
    EXPECT_EQ(barbs.usedBins(), bins);
    ASSERT_EQ(p.markers.size(), expectedY.size());
    for (size_t i = 0; i < expectedY.size(); ++i)
        EXPECT_NEAR(p.markers[i].y, expectedY[i], 1e-9) << i;
    // The sample at the top pressure itself lands in bin N.
    EXPECT_EQ(barbs.binOf(100.0), 20);
    EXPECT_EQ(barbs.binOf(1050.0), 0);
    EXPECT_EQ(barbs.binOf(0.05), 0);
}

TEST(WindBarbs, NoBarbsWithoutBinsOrRange)
{
    const std::vector<double> s{10.0, 12.0}, d{90.0, 100.0}, pr{900.0, 500.0};
    {
        RecordingPlotter p;
        WindBarbs barbs(p, 0.9, 1.0, 0.07, 0.9, 100, 1050, s, d, pr, 0);
        barbs.draw();
        EXPECT_TRUE(p.segments.empty());
        EXPECT_TRUE(p.markers.empty());
        EXPECT_EQ(barbs.binOf(500.0), 0);
    }
    {
        // Less than 1 mb of range.
        RecordingPlotter p;
        WindBarbs barbs(p, 0.9, 1.0, 0.07, 0.9, 500, 500.5, s, d, {500.2, 500.3}, 20);
        barbs.draw();
        EXPECT_TRUE(p.segments.empty());
        EXPECT_EQ(barbs.samples().size(), 2u);
    }
    {
        RecordingPlotter p;
        WindBarbs barbs(p, 0.9, 1.0, 0.07, 0.9, 100, 1050, s, d, pr, 20);
        barbs.draw();
        EXPECT_EQ(p.markers.size(), 2u);  // the same winds with bins: drawn
    }
}

TEST(WindBarbs, DiagramDrawsTheBarbsFirstInTheStrip)
{
    const double t[] = {20.0, 10.0};
    const double ws[] = {10.0, 20.0};
    const double wd[] = {90.0, 180.0};
    const double p[] = {1000.0, 700.0};
    RecordingPlotter plotter;
    SkewT withBarbs(&plotter, 2, t, nullptr, ws, wd, p, 20, "T", "", "s");
    ASSERT_EQ(plotter.markers.size(), 2u);
    EXPECT_EQ(plotter.order.find('m'), 1u);  // after the first staff
    for (const auto& m : plotter.markers) EXPECT_NEAR(m.x, 0.95, 1e-12);

    RecordingPlotter none;
    SkewT noBarbs(&none, 2, t, nullptr, ws, wd, p, 0, "T", "", "s");
    EXPECT_TRUE(none.markers.empty());
}
