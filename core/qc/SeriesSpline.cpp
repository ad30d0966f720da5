#include "qc/SeriesSpline.h"

#include "bspline/SplineBase.h"
#include "data/DataSeries.h"

SeriesSpline::SeriesSpline(const DataSeries& series, double wavelength)
    : x_(copied(series, &DataSeries::x)),
      y_(copied(series, &DataSeries::y)),
      spline_(SplineBase(x_.data(), size(), wavelength, SplineBase::BC_ZERO_CURVATURE, 0),
              y_.data())
{
}

std::vector<double> SeriesSpline::copied(const DataSeries& series,
                                         double (DataSeries::*value)(int) const)
{
    std::vector<double> values(static_cast<std::size_t>(series.size()));
    for (int i = 0; i < series.size(); ++i) values[i] = (series.*value)(i);
    return values;
}
