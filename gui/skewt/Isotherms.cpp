/*
 * Draws the isotherms every 10 deg C as full-height lines from pt_ to pb_. It starts at the
 * coldest multiple of ten the box can show and labels each line at the midpoint of its visible
 * part.
 */
#include "skewt/Isotherms.h"

#include <cmath>
#include <cstdio>

Isotherms::Isotherms(SkewTPlotter& plotter, double left, double right, double bottom,
                     double top, double pt, double pb, double tmin, double tmax, double skew)
    : SkewTLineFamily(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

Isotherms::~Isotherms() = default;

void Isotherms::draw()
{
    const int colour = 3;
    // The coldest isotherm that can reach the box passes its top left corner.
    const double t0 = std::floor(temperatureAt(0.0, 1.0) * 0.1) * 10.0;
    for (int i = 0;; ++i) {
        const double t = t0 + 10.0 * i;
        if (!(t < tmax_))
            break;
        clearFirst();
        clearLast();
        drawSegment(t, pt_, t, pb_, colour, false);
        if (hasFirst() && hasLast()) {
            const double y = (firstY() + lastY()) * 0.5;
            const double p = pressureAt(y);
            char label[64];
            std::snprintf(label, sizeof label, "|r%.0f", t);
            addUnitText(label, unitX(t, p), y, colour);
        }
    }
}
