#include "skewt/Isobars.h"

#include <cmath>
#include <cstdio>

Isobars::Isobars(SkewTPlotter& plotter, double left, double right, double bottom, double top,
                 double pt, double pb, double tmin, double tmax, double skew)
    : SkewTLineFamily(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

Isobars::~Isobars() = default;

void Isobars::draw()
{
    const int colour = 1;
    // From the top left corner's temperature to Tmax the line spans the box.
    const double tLeft = temperatureAt(0.0, 1.0);
    // The first whole hundred at or below the top (a zoomed top such as
    // 133 mb starts at 200: a line above the box would put its label
    // above the plot).
    double p0 = std::floor(pt_ * 0.01) * 100.0;
    if (p0 < pt_ - 1e-6) p0 += 100.0;
    for (int i = 0;; ++i) {
        const double p = p0 + 100.0 * i;
        if (!(p <= pb_))
            break;
        drawSegment(tLeft, p, tmax_, p, colour, false);
        char label[64];
        std::snprintf(label, sizeof label, "|r%4.0f", p);
        addUnitText(label, -0.03, heightOf(p) - 0.01, colour);
    }
}
