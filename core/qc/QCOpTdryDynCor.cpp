#include "QCOpTdryDynCor.h"

#include <cmath>
#include <vector>

#include "DataSeries.h"
#include "SeriesCompaction.h"
#include "Spline.h"
#include "SplineBase.h"
#include "TimeCurve.h"

void QCOpTdryDynCor::apply(DataSeries* temperature, const TimeCurve& timeConstant,
                           double wavelength) const
{
    if (!temperature) return;
    const int n = temperature->size();
    if (n < 3) return;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = temperature->x(i);
        y[i] = temperature->y(i);
    }
    SplineBase base(x.data(), n, wavelength, 2, 0);
    Spline spline(base, y.data());
    if (!spline.ok()) return;
    // The movable range: flagged ends (launch, surface, override) stay.
    const int first = SeriesCompaction::hasAnyFlag(temperature, 0, 1 | 2 | 4) ? 1 : 0;
    const int last = SeriesCompaction::hasAnyFlag(temperature, n - 1, 1 | 2 | 4) ? n - 2 : n - 1;
    for (int i = first; i <= last; ++i) {
        double tau = 0.0;
        if (!timeConstant.value(x[i], tau) || !std::isfinite(tau)) continue;
        // First-order sensor lag: T_air = T_sensor + tau dT/dt.
        temperature->setY(i, y[i] + tau * spline.slope(x[i]));
    }
}
