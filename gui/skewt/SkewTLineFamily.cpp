/*
 * The shared base of the background line families: the skewed axes plus two helpers that move a
 * pressure by a fixed step in log10 space.
 */
#include "skewt/SkewTLineFamily.h"

#include <cmath>

SkewTLineFamily::SkewTLineFamily(SkewTPlotter& plotter, double left, double right,
                                 double bottom, double top, double pt, double pb, double tmin,
                                 double tmax, double skew)
    : SkewTAxes(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew)
{
}

SkewTLineFamily::~SkewTLineFamily() = default;

double SkewTLineFamily::stepUp(double p, double logStep)
{
    // Subtracting from log10 p lowers the pressure: 1000 mb with a step of 0.1 gives 10^2.9, about
    // 794 mb.
    return std::pow(10.0, std::log10(p) - logStep);
}

double SkewTLineFamily::stepDown(double p, double logStep)
{
    return std::pow(10.0, std::log10(p) + logStep);
}
