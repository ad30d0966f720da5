/*
 * Draws the fifteen saturation mixing-ratio lines as dashed chains. Each line starts at the upper
 * pressure and is stepped down in log-pressure steps until it passes the bottom pressure, then
 * labelled at its last point.
 */
#include "skewt/MixingRatioLines.h"

#include "data/DataConstants.h"
#include "skewt/SkewTFormulas.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

const double MixingRatioLines::kRatios[15] = {0.1, 0.2, 0.4, 1,  2,  3,  5, 8,
                                              12,  16,  20,  30, 40, 50, 60};

MixingRatioLines::MixingRatioLines(SkewTPlotter& plotter, double left, double right,
                                   double bottom, double top, double pt, double pb,
                                   double tmin, double tmax, double skew)
    : SkewTLineFamily(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

MixingRatioLines::~MixingRatioLines() = default;

void MixingRatioLines::draw()
{
    const int colour = 4;
    // Mixing-ratio lines are drawn no higher than 200 mb.
    const double pu = std::max(pt_, 200.0);
    if (pb_ < 200.0)
        return;
    // A fifth of the log span: with pb 1050 and pu 200, 0.720 * 0.2 ≈ 0.144.
    const double step = (std::log10(pb_) - std::log10(pu)) * 0.2;
    for (double w : kRatios) {
        clearLast();
        // With no span to step down (pb at 200 mb exactly) there is no line.
        if (step > 0.0) {
            double p = pu;
            // The helper's result is in kelvin; subtracting the offset puts the line on the same
            // Celsius axis as the other families.
            double t = mixingRatioLineTemperature(p, w) - kHelperCelsiusToKelvin;
            while (p <= pb_) {
                const double next = stepDown(p, step);
                const double tNext = mixingRatioLineTemperature(next, w) - kHelperCelsiusToKelvin;
                drawSegment(t, p, tNext, next, colour, true);
                p = next;
                t = tNext;
            }
        }
        if (hasLast()) {
            char label[64];
            // Ratios below 1 keep one decimal so that 0.1, 0.2 and 0.4 stay distinct, while 12
            // prints as 12.
            std::snprintf(label, sizeof label, w < 1.0 ? "|r%.1f" : "|r%.0f", w);
            addUnitText(label, lastX(), lastY(), colour);
        }
    }
}
