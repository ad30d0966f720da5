/*
 * Replaces each movable temperature with its smoothed spline value plus tau times the spline's
 * slope, with tau read from the curve at that point's time. Points outside the movable range, or
 * with no finite tau, keep their value.
 */
#include "qc/QCOpTdryDynCor.h"

#include <cmath>

#include "data/DataSeries.h"
#include "qc/SeriesSpline.h"
#include "qc/TimeCurve.h"

void QCOpTdryDynCor::apply(DataSeries* temperature, const TimeCurve& timeConstant,
                           double wavelength) const
{
    if (!temperature) return;
    const int n = temperature->size();
    if (n < 3) return;
    const SeriesSpline fit(*temperature, wavelength);
    if (!fit.ok()) return;
    // Flagged ends (launch, surface, override) stay.
    const auto [first, last] = temperature->movableRange();
    for (int i = first; i <= last; ++i) {
        double tau = 0.0;
        if (!timeConstant.value(fit.x(i), tau) || !std::isfinite(tau)) continue;
        // First-order sensor lag: T_air = T_sensor + tau dT/dt.
        temperature->setY(i, fit.y(i) + tau * fit.slope(fit.x(i)));
    }
}
