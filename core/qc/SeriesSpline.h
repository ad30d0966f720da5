#pragma once
#include <memory>

#include "bspline/Spline.h"

class DataSeries;

// The smoothing spline the QC operators fit through a series: a copy of the
// series' abscissae and ordinates taken when it is built (so the series may
// then be changed in place) and the spline through them on a base with
// natural ends (f'' = 0) and the default node spacing, on a base of its own
// (Spline's one-walk constructor). Building costs one O(n) walk for the
// normal equations, two lighter O(n) ones (the means with the abscissae's
// range, and the line taken out), and a banded solve.
//
// Units: x in the series' x unit (seconds), y in its y unit; the wavelength
// in the unit of x.
class SeriesSpline {
public:
    SeriesSpline(const DataSeries& series, double wavelength);
    virtual ~SeriesSpline() = default;

    // False when no spline could be built (see SplineBase and Spline).
    bool ok() const { return spline_.ok(); }
    int size() const { return n_; }
    // The copied abscissa and ordinate of point i as they were when built.
    double x(int i) const { return x_[i]; }
    double y(int i) const { return y_[i]; }
    // True when this spline was built from exactly the points the series
    // now has (the same abscissae and ordinates, bit for bit) at that
    // wavelength: building it again would give the same spline.
    bool builtFrom(const DataSeries& series, double wavelength) const;
    // The spline's value and first derivative at x (see Spline).
    double evaluate(double x) const { return spline_.evaluate(x); }
    double slope(double x) const { return spline_.slope(x); }

private:
    // The series' x or y values (value: DataSeries::x or DataSeries::y), in
    // an array written once (not cleared first).
    static std::unique_ptr<double[]> copied(const DataSeries& series,
                                            double (DataSeries::*value)(int) const);

    double wavelength_;
    int n_;
    std::unique_ptr<double[]> x_;
    std::unique_ptr<double[]> y_;
    Spline spline_;
};
