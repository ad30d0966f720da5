/*
 * Maps a temperature and pressure to unit coordinates on the skewed axes and back, and draws
 * clipped segments between two (temperature, pressure) points.
 */
#include "skewt/SkewTAxes.h"

SkewTAxes::SkewTAxes(SkewTPlotter& plotter, double left, double right, double bottom,
                     double top, double pt, double pb, double tmin, double tmax, double skew)
    : LogPAxis(plotter, left, right, bottom, top, pt, pb), tmin_(tmin), tmax_(tmax),
      tspan_(tmax - tmin), skew_(skew)
{
}

SkewTAxes::~SkewTAxes() = default;

double SkewTAxes::unitX(double t, double p) const
{
    return (t - tmin_) / tspan_ + heightOf(p) / skew_;
}

double SkewTAxes::temperatureAt(double x, double y) const
{
    // Inverts unitX. With y 0.5, skew 1.125, tmin -40 and span 80, x 0.75 gives (0.75 - 0.444) *
    // 80 - 40, about -15.6 deg C.
    return (x - y / skew_) * tspan_ + tmin_;
}

void SkewTAxes::drawSegment(double t1, double p1, double t2, double p2, int colourCode,
                            bool dashed)
{
    drawUnitSegment(unitX(t1, p1), unitY(p1), unitX(t2, p2), unitY(p2), colourCode, dashed,
                    true);
}
