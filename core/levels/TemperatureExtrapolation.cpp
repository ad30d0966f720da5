#include "levels/TemperatureExtrapolation.h"

#include <cmath>

#include "data/DataConstants.h"
#include "data/DataSeries.h"

namespace {

// Pressure interval (hPa) below which the step does not extrapolate.
const double kMinExtrapolationInterval = 0.01;

} // namespace

bool TemperatureExtrapolation::step(double p1, double t1, double p2, double& t2) const
{
    if (std::fabs(p2 - p1) < kMinExtrapolationInterval) {
        t2 = t1;
        return true;
    }
    double tm, tempM;
    const double mirrored = p1 - (p2 - p1);
    if (!(mirrored > 0.0) || !pres_ || !pres_->xAt(mirrored, tm) || !tdry_ ||
        !tdry_->yAt(tm, kSeriesGapLimit, tempM))
        return false;
    // The lapse over the mirrored interval, per unit of ln p, carried on
    // to p2: a constant lapse rate in height, as the layers of the
    // standard atmosphere have it (z is linear in ln p within a layer).
    t2 = t1 + (t1 - tempM) * std::log(p2 / p1) / std::log(p1 / mirrored);
    return std::isfinite(t2);
}
