/*
 * Copies a series' abscissae and ordinates into arrays the spline is then built over, so the
 * series may change afterwards, and can tell bit for bit whether a series still matches those
 * copies.
 */
#include "qc/SeriesSpline.h"

#include <cstring>

#include "bspline/SplineBase.h"
#include "data/DataSeries.h"

// x_ and y_ are declared before spline_, so they are filled before the spline reads them.
SeriesSpline::SeriesSpline(const DataSeries& series, double wavelength)
    : wavelength_(wavelength),
      n_(series.size()),
      x_(copied(series, &DataSeries::x)),
      y_(copied(series, &DataSeries::y)),
      spline_(x_.get(), y_.get(), n_, wavelength, SplineBase::BC_ZERO_CURVATURE, 0)
{
}

std::unique_ptr<double[]> SeriesSpline::copied(const DataSeries& series,
                                               double (DataSeries::*value)(int) const)
{
    const std::vector<DataPoint>& points = series.points();
    std::unique_ptr<double[]> values = std::make_unique_for_overwrite<double[]>(points.size());
    if (value == &DataSeries::x)
        for (std::size_t i = 0; i < points.size(); ++i) values[i] = points[i].x();
    else
        for (std::size_t i = 0; i < points.size(); ++i) values[i] = points[i].y();
    return values;
}

bool SeriesSpline::builtFrom(const DataSeries& series, double wavelength) const
{
    // memcmp compares bits: a NaN matches a NaN with the same bits, and 0.0 and -0.0 differ.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; };
    if (!same(wavelength, wavelength_) || series.size() != size()) return false;
    const std::vector<DataPoint>& points = series.points();
    for (std::size_t i = 0; i < points.size(); ++i)
        if (!same(points[i].x(), x_[i]) || !same(points[i].y(), y_[i])) return false;
    return true;
}
