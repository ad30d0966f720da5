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
    // The same spline as Spline(SplineBase(x, n, wavelength, bcType,
    // nodeCount), y), bit for bit, on a base of its own that gathers the
    // right-hand side in its walk over the data (one walk instead of two;
    // the base is freed on return). ok() as above, and false when x is
    // absent or n < 2.
    Spline(const double* x, const double* y, int n, double wavelength,
           int bcType = SplineBase::BC_ZERO_CURVATURE, int nodeCount = 0);
    virtual ~Spline();

    bool ok() const { return ok_; }

    // The smoothed value at x. Beyond the domain the curve continues as the
    // straight line of its end value and end slope. NaN when not ok or x is
    // not finite. (Inside the domain inline: the QC steps evaluate a spline
    // at every point of its series.)
    double evaluate(double x) const
    {
        if (ok_ && x >= x0_ && x <= hi_) return inside(x);
        return evaluateElsewhere(x);
    }

    // The first derivative at x (the end slope beyond the domain). 0 when
    // not ok (no trend known) and NaN when x is not finite.
    double slope(double x) const
    {
        if (ok_ && x >= x0_ && x <= hi_) return slopeInside(x);
        return slopeElsewhere(x);
    }

private:
    // Value and slope at a finite x within [x0_, hi_] of a spline that is ok.
    double inside(double x) const
    {
        double t;
        const int k = SplineBase::locate(x0_, dx_, m_, x, t);
        double w[4];
        SplineBase::weights(t, w);
        const double* c = coef_.data() + k;
        return c[0] * w[0] + c[1] * w[1] + c[2] * w[2] + c[3] * w[3];
    }
    double slopeInside(double x) const
    {
        double t;
        const int k = SplineBase::locate(x0_, dx_, m_, x, t);
        double w[4];
        SplineBase::weightSlopes(t, w);
        const double* c = coef_.data() + k;
        return (c[0] * w[0] + c[1] * w[1] + c[2] * w[2] + c[3] * w[3]) / dx_;
    }
    // Outside the domain, not finite or not ok.
    double evaluateElsewhere(double x) const;
    double slopeElsewhere(double x) const;

    // The line taken out before the solve (see the .cpp), from the
    // ordinates; false when one is not finite. withRange: also the
    // abscissae's range and finiteness (for a base built with the spline;
    // otherwise they are left as x[0] and true).
    static bool ordinatesOf(const double* x, const double* y, int n, int bcType, bool withRange,
                            SplineBase::Ordinates& ordinates);
    // Folds the extended right-hand side ext onto the base's unknowns,
    // solves and keeps the coefficients with the line added back.
    void finish(const SplineBase& base, const SplineBase::Ordinates& ordinates,
                const std::vector<double>& ext);

    bool ok_;
    double x0_;
    double dx_;
    int m_;
    // The last node, x0_ + m_ dx_.
    double hi_;
    // Coefficients c_-1 .. c_M+1 (M + 3 entries).
    std::vector<double> coef_;
};
