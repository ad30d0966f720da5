#pragma once
// The skewed temperature / log-pressure axes: a point (T, p) lies at unit
// x = (T - Tmin) / (Tmax - Tmin) + heightOf(p) / s, y = heightOf(p).

#include "skewt/LogPAxis.h"

class SkewTAxes : public LogPAxis {
public:
    // tmin, tmax in deg C; pt, pb in mb; skew the skew factor s.
    SkewTAxes(SkewTPlotter& plotter, double left, double right, double bottom, double top,
              double pt, double pb, double tmin, double tmax, double skew);
    ~SkewTAxes() override;

    // Unit coordinates of the temperature t (deg C) at pressure p (mb).
    double unitX(double t, double p) const;
    double unitY(double p) const { return heightOf(p); }
    // The temperature (deg C) at the unit point (x, y).
    double temperatureAt(double x, double y) const;

    // The segment (t1, p1)-(t2, p2) (deg C, mb), clipped to the unit box.
    void drawSegment(double t1, double p1, double t2, double p2, int colourCode, bool dashed);

    double minTemperature() const { return tmin_; }
    double maxTemperature() const { return tmax_; }
    double skew() const { return skew_; }

protected:
    double tmin_, tmax_;
    double tspan_;
    double skew_;
};
