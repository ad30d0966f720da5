/*
 * Draws sixteen saturated adiabats. Each is fixed by the equivalent potential temperature of
 * saturated air at t0 and 1000 mb. It is then traced from the bottom pressure up to pu in
 * log-pressure steps and labelled at its top.
 */
#include "skewt/MoistAdiabats.h"

#include "data/DataConstants.h"
#include "skewt/SkewTFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

MoistAdiabats::MoistAdiabats(SkewTPlotter& plotter, double left, double right, double bottom,
                             double top, double pt, double pb, double tmin, double tmax,
                             double skew)
    : SkewTLineFamily(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

MoistAdiabats::~MoistAdiabats() = default;

void MoistAdiabats::draw()
{
    const int colour = 2;
    // Saturated adiabats are drawn no higher than 200 mb.
    const double pu = std::max(pt_, 200.0);
    if (pb_ < 200.0)
        return;
    // With pb 1050 and pu 200, (3.021 - 2.301) / 15 ≈ 0.048.
    const double step = (std::log10(pb_) - std::log10(pu)) / 15.0;
    for (int i = 0; i < 16; ++i) {
        const double t0 = -40.0 + 5.0 * i;
        clearLast();
        // The adiabat through t0 at 1000 mb, saturated there.
        const double thetaE =
            formulas_.equivalentPotentialTemperature(t0 + kHelperCelsiusToKelvin, t0 + kHelperCelsiusToKelvin,
                                                     1000.0);
        double p = pb_;
        double t = moistAdiabatTemperature(thetaE, pb_);
        while (p > pu) {
            double next = stepUp(p, step);
            // The clamp makes the last segment end exactly at pu. When pb_ equals pu the loop
            // never runs, no segment is drawn and the line gets no label.
            if (next < pu)
                next = pu;
            const double tNext = moistAdiabatTemperature(thetaE, next);
            drawSegment(t - kHelperCelsiusToKelvin, p, tNext - kHelperCelsiusToKelvin, next, colour, false);
            p = next;
            t = tNext;
        }
        if (hasLast()) {
            char label[64];
            // Width 3 keeps the labels aligned: -5 prints as " -5" and -40 as "-40".
            std::snprintf(label, sizeof label, "|c%3.0f", t0);
            addUnitText(label, lastX(), lastY(), colour);
        }
    }
}
