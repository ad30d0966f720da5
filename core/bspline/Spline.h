#pragma once

#include <vector>

#include "bspline/SplineBase.h"

// A scale-controlled smoothing spline through the ordinates y of a
// SplineBase's abscissae (see SplineBase for the method and its response).
// The spline keeps its own copy of the grid and coefficients: after
// construction it needs neither the base nor the arrays.
//
// Units: evaluate() is in the unit of y; slope() in the unit of y per unit
// of x (e.g. hPa per second, deg C per metre).
class Spline {
public:
    // y: the base's n ordinates, in the order of its abscissae. ok() is
    // false when the base is not ok, y is absent or a value is not finite.
    Spline(const SplineBase& base, const double* y);
    virtual ~Spline();

    bool ok() const { return ok_; }

    // The smoothed value at x. Beyond the domain the curve continues as the
    // straight line of its end value and end slope. NaN when not ok or x is
    // not finite.
    double evaluate(double x) const;

    // The first derivative at x (the end slope beyond the domain). 0 when
    // not ok (no trend known) and NaN when x is not finite.
    double slope(double x) const;

private:
    bool ok_;
    double x0_;
    double dx_;
    int m_;
    // Coefficients c_-1 .. c_M+1 (M + 3 entries).
    std::vector<double> coef_;
};
