#include "SeriesSpline.h"

#include "DataSeries.h"
#include "SplineBase.h"

SeriesSpline::SeriesSpline(const DataSeries& series, double wavelength)
    : x_(abscissae(series)),
      y_(ordinates(series)),
      spline_(SplineBase(x_.data(), size(), wavelength, SplineBase::BC_ZERO_CURVATURE, 0),
              y_.data())
{
}

std::vector<double> SeriesSpline::abscissae(const DataSeries& series)
{
    std::vector<double> x(static_cast<std::size_t>(series.size()));
    for (int i = 0; i < series.size(); ++i) x[i] = series.x(i);
    return x;
}

std::vector<double> SeriesSpline::ordinates(const DataSeries& series)
{
    std::vector<double> y(static_cast<std::size_t>(series.size()));
    for (int i = 0; i < series.size(); ++i) y[i] = series.y(i);
    return y;
}
