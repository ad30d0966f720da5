#include "qc/QCOpWindDynCor.h"

#include <cmath>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/SeriesWalk.h"
#include "qc/PhysicalConstants.h"
#include "qc/SeriesSpline.h"

void QCOpWindDynCor::apply(const DataSeries* verticalVelocity, DataSeries* component,
                           double wavelength) const
{
    if (!component || !verticalVelocity) return;
    const int n = component->size();
    if (n < 3) return;
    const SeriesSpline fit(*component, wavelength);
    if (!fit.ok()) return;
    const auto [first, last] = component->movableRange();
    // The vertical velocity is only read (by a walk of its own), so that
    // both components may be corrected at the same time.
    SeriesWalk rates(*verticalVelocity);
    for (int i = first; i <= last; ++i) {
        double w = 0.0;
        if (!rates.yAt(fit.x(i), kSeriesGapLimit, w)) continue;
        // Sonde response to wind changes: a body moving through the air at
        // the speed |w| relaxes to the air's motion with the time constant
        // |w| / g, so it lags the air whether it rises or falls:
        // c_air = c + (|w| / g) dc/dt.
        component->setY(i, fit.y(i) + (std::fabs(w) / PhysicalConstants::gravity) * fit.slope(fit.x(i)));
    }
}
