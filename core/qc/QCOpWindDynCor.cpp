#include "QCOpWindDynCor.h"

#include <cmath>
#include <vector>

#include "DataSeries.h"
#include "PhysicalConstants.h"
#include "SeriesCompaction.h"
#include "Spline.h"
#include "SplineBase.h"

void QCOpWindDynCor::apply(const DataSeries* verticalVelocity, DataSeries* component,
                           double wavelength) const
{
    if (!component || !verticalVelocity) return;
    const int n = component->size();
    if (n < 3) return;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = component->x(i);
        y[i] = component->y(i);
    }
    SplineBase base(x.data(), n, wavelength, 2, 0);
    Spline spline(base, y.data());
    if (!spline.ok()) return;
    const int first = SeriesCompaction::hasAnyFlag(component, 0, 1 | 2 | 4) ? 1 : 0;
    const int last = SeriesCompaction::hasAnyFlag(component, n - 1, 1 | 2 | 4) ? n - 2 : n - 1;
    for (int i = first; i <= last; ++i) {
        double w = 0.0;
        if (!verticalVelocity->yAt(x[i], 60.0, w)) continue;
        // Sonde response to wind changes: a body moving through the air at
        // the speed |w| relaxes to the air's motion with the time constant
        // |w| / g, so it lags the air whether it rises or falls:
        // c_air = c + (|w| / g) dc/dt.
        component->setY(i, y[i] + (std::fabs(w) / PhysicalConstants::gravity) * spline.slope(x[i]));
    }
}
