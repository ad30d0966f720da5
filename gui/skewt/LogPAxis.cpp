/*
 * Maps pressure to unit height on a log scale. With pt 100 and pb 1000, logSpan_ is -1, so
 * heightOf(316.2) = 0.5 and pressureAt(0.5) = 316.2.
 */
#include "skewt/LogPAxis.h"

#include <cmath>

LogPAxis::LogPAxis(SkewTPlotter& plotter, double left, double right, double bottom, double top,
                   double pt, double pb)
    : SkewTFrame(plotter, left, right, bottom, top), pt_(pt), pb_(pb),
      logSpan_(std::log10(pt / pb))
{
}

LogPAxis::~LogPAxis() = default;

double LogPAxis::heightOf(double p) const
{
    return std::log10(p / pb_) / logSpan_;
}

double LogPAxis::pressureAt(double y) const
{
    return pb_ * std::pow(10.0, y * logSpan_);
}
