#include "skewt/WindBarb.h"

#include <algorithm>

#include "data/DataConstants.h"
#include "skewt/WindBarbs.h"

#include <cmath>

namespace {

constexpr double kDegree = kDegreesToRadians;  // kConversionPi / 180
constexpr int kColour = 3;

} // namespace

WindBarb::WindBarb(WindBarbs& frame, double x, double y, double speed, double direction,
                   double r)
    : frame_(frame), x_(x), y_(y), speed_(speed), direction_(direction), r_(r)
{
}

WindBarb::~WindBarb() = default;

void WindBarb::endOf(double x, double y, double l, double phi, double& ex, double& ey) const
{
    // Lengths along y are divided by the aspect correction so that the
    // strokes keep their angles on the screen.
    ex = x + l * std::cos(phi);
    ey = y + l * std::sin(phi) / r_;
}

void WindBarb::stroke(double x, double y, double l, double phi, double& ex, double& ey)
{
    endOf(x, y, l, phi, ex, ey);
    frame_.drawUnitSegment(x, y, ex, ey, kColour, false, false);
}

double WindBarb::staffAngle() const
{
    // Meteorological direction to the mathematical angle of the staff,
    // which points into the wind.
    double a = 450.0 - direction_;
    if (a < 0.0)
        a += 360.0;
    if (a >= 360.0)
        a -= 360.0;
    return a * kDegree;
}

void WindBarb::verticalExtent(double& low, double& high) const
{
    const double angle = staffAngle();
    double ex = 0.0, ey = 0.0, ox = 0.0, oy = 0.0;
    endOf(x_, y_, 0.4, angle, ex, ey);
    // The barbs and pennants stand on the staff's side at angle - 90.
    endOf(x_, y_, 0.1, angle - 90.0 * kDegree, ox, oy);
    const double across = oy - y_;
    low = std::min({y_, ey, y_ + across, ey + across});
    high = std::max({y_, ey, y_ + across, ey + across});
}

void WindBarb::draw()
{
    const double angle = staffAngle();

    // Staff.
    double cx = 0.0, cy = 0.0;
    stroke(x_, y_, 0.4, angle, cx, cy);
    frame_.addUnitMarker(x_, y_, kColour);

    double v = speed_ * kKnotsPerMetrePerSecond;  // knots

    // Pennants of 50 kt: equilateral triangles of height 0.1 on the staff.
    if (v > 50.0) {
        const double side = 0.1 / std::sin(1.0471966666666666);  // 60 degrees
        do {
            double qx = 0.0, qy = 0.0, rx = 0.0, ry = 0.0;
            stroke(cx, cy, side, angle - 120.0 * kDegree, qx, qy);
            stroke(qx, qy, side, angle + 120.0 * kDegree, rx, ry);
            cx = rx;
            cy = ry;
            v -= 50.0;
        } while (v > 50.0);
        double ex = 0.0, ey = 0.0;
        stroke(cx, cy, 0.03333333333333333, angle + 180.0 * kDegree, ex, ey);
        cx = ex;
        cy = ey;
    }

    // Full barbs of 10 kt, then half barbs of 5 kt, each drawn out and back
    // and followed by a step of 0.05 towards the base.
    barbs(cx, cy, angle, v, 10.0, 0.1);
    barbs(cx, cy, angle, v, 5.0, 0.05);
}

void WindBarb::barbs(double& cx, double& cy, double angle, double& v, double knots, double l)
{
    while (v > knots) {
        double bx = 0.0, by = 0.0, back_x = 0.0, back_y = 0.0;
        stroke(cx, cy, l, angle - 90.0 * kDegree, bx, by);
        stroke(bx, by, l, angle + 90.0 * kDegree, back_x, back_y);
        endOf(cx, cy, 0.05, angle + 180.0 * kDegree, cx, cy);
        v -= knots;
    }
}
