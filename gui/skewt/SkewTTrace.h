#pragma once
// One profile of the diagram as trace points: the temperature profile goes
// to the plotter's first subset (addPoint2), the dew-point profile to its
// second (addPoint1). Points outside the box are dropped.

#include "skewt/SkewTAxes.h"

#include <vector>

class SkewTTrace : public SkewTAxes {
public:
    // pressures in mb, values in deg C, one value per pressure.
    SkewTTrace(SkewTPlotter& plotter, double left, double right, double bottom, double top,
               double pt, double pb, double tmin, double tmax, double skew,
               std::vector<double> pressures, std::vector<double> values,
               bool temperatureTrace);
    ~SkewTTrace() override;

    void draw();

    const std::vector<double>& pressures() const { return pressures_; }
    const std::vector<double>& values() const { return values_; }

private:
    std::vector<double> pressures_;
    std::vector<double> values_;
    bool temperatureTrace_;
};
