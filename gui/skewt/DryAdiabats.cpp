/*
 * Draws the dry adiabats as chains of short segments. Each of the 24 potential temperatures is
 * stepped up from the bottom pressure in equal log-pressure steps, and the temperature at each
 * point comes from Poisson's equation. Each line is labelled at the last point drawn.
 */
#include "skewt/DryAdiabats.h"

#include "data/DataConstants.h"

#include <cmath>
#include <cstdio>

DryAdiabats::DryAdiabats(SkewTPlotter& plotter, double left, double right, double bottom,
                         double top, double pt, double pb, double tmin, double tmax,
                         double skew)
    : SkewTLineFamily(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

DryAdiabats::~DryAdiabats() = default;

namespace {

// Poisson's equation: T = theta (p / 1000 mb)^(R/cp), with theta and T in
// kelvin (deg C + 273.16) and the exponent 0.288.
double dryAdiabatTemperature(double thetaC, double p)
{
    return (thetaC + kHelperCelsiusToKelvin) * std::pow(p * 0.001, kDryAdiabatLineExponent) -
           kHelperCelsiusToKelvin;
}

} // namespace

void DryAdiabats::draw()
{
    const int colour = 0;
    // One fifteenth of the log-pressure span: with pb 1050 and pt 100 mb, (3.021 - 2) / 15 ≈
    // 0.068.
    const double step = (std::log10(pb_) - std::log10(pt_)) / 15.0;
    for (int i = 0; i < 24; ++i) {
        const double theta = -50.0 + 10.0 * i;
        clearLast();
        // A zero or negative span has no steps to climb.
        if (pb_ >= pt_ && step > 0.0) {
            double p = pb_;
            double next = 0.0;
            do {
                next = stepUp(p, step);
                drawSegment(dryAdiabatTemperature(theta, p), p,
                            dryAdiabatTemperature(theta, next), next, colour, false);
                p = next;
            } while (next >= pt_);
        }
        if (hasLast()) {
            char label[64];
            std::snprintf(label, sizeof label, "|c%.0f", theta);
            addUnitText(label, lastX(), lastY(), colour);
        }
    }
}
