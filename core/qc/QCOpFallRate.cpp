#include "qc/QCOpFallRate.h"

#include <cmath>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "qc/PhysicalConstants.h"
#include "qc/SeriesSpline.h"

void QCOpFallRate::apply(const DataSeries* pressure, const DataSeries* temperature,
                         const DataSeries* rh, DataSeries* verticalVelocity,
                         double wavelength) const
{
    if (!verticalVelocity) return;
    verticalVelocity->clear();
    if (!pressure) return;
    const int n = pressure->size();
    if (n < 3) return;
    apply(pressure, temperature, rh, verticalVelocity, SeriesSpline(*pressure, wavelength));
}

void QCOpFallRate::apply(const DataSeries* pressure, const DataSeries* temperature,
                         const DataSeries* rh, DataSeries* verticalVelocity,
                         const SeriesSpline& fit) const
{
    if (!verticalVelocity) return;
    verticalVelocity->clear();
    if (!pressure) return;
    const int n = pressure->size();
    if (n < 3 || !fit.ok()) return;   // no derivative to be had
    const int first = pressure->movableRange().first;
    verticalVelocity->reserve(verticalVelocity->size() + n - first);
    for (int i = first; i < n; ++i) {
        const double t = fit.x(i), p = fit.y(i);
        double temp = 0.0;
        if (!temperature || !temperature->yAt(t, kSeriesGapLimit, temp)) continue;
        double hum = 50.0;
        if (!rh || !rh->yAt(t, kSeriesGapLimit, hum)) hum = 50.0;
        const double tv = virtualTemperature(p, temp, hum);
        // Hydrostatic equation: dz = -(R Tv / (g p)) dp.
        const double w = -(PhysicalConstants::dryAirGasConstant * tv /
                           (PhysicalConstants::gravity * p)) * fit.slope(t);
        if (!std::isfinite(w)) continue;
        verticalVelocity->append(w, t);
    }
}
