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
    if (!pres_ || !pres_->xAt(p1 - (p2 - p1), tm) || !tdry_ ||
        !tdry_->yAt(tm, kSeriesGapLimit, tempM))
        return false;
    // Linear continuation over the mirrored interval.
    t2 = t1 + (t1 - tempM) / (p2 - p1);
    return std::isfinite(t2);
}
