/*
 * Holds one profile as paired pressures and values and draws each pair as a trace point on the
 * skewed axes. The base frame drops points outside the unit box and picks the plotter subset from
 * the flag.
 */
#include "skewt/SkewTTrace.h"

#include <algorithm>
#include <utility>

SkewTTrace::SkewTTrace(SkewTPlotter& plotter, double left, double right, double bottom,
                       double top, double pt, double pb, double tmin, double tmax, double skew,
                       std::vector<double> pressures, std::vector<double> values,
                       bool temperatureTrace)
    : SkewTAxes(plotter, left, right, bottom, top, pt, pb, tmin, tmax, skew),
      pressures_(std::move(pressures)), values_(std::move(values)),
      temperatureTrace_(temperatureTrace)
{
}

SkewTTrace::~SkewTTrace() = default;

void SkewTTrace::draw()
{
    // Only pairs present in both vectors are drawn: a longer vector's extra entries are skipped,
    // and an empty one draws nothing.
    const std::size_t n = std::min(pressures_.size(), values_.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double p = pressures_[i];
        plotTracePoint(unitX(values_[i], p), unitY(p), temperatureTrace_);
    }
}
