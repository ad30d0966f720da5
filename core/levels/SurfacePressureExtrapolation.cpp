/*
 * Extrapolates the surface pressure below a drop's last pressure point by solving the hypsometric
 * equation twice: first isothermally to get a first pressure, then with the temperature that
 * TemperatureExtrapolation continues to that pressure.
 */
#include "levels/SurfacePressureExtrapolation.h"

#include <cmath>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "levels/TemperatureExtrapolation.h"
#include "qc/PhysicalConstants.h"

bool SurfacePressureExtrapolation::pressureAt(double surfaceAltitude, double& pressure) const
{
    if (!pres_ || pres_->size() <= 1)
        return false;
    auto at = [](const DataSeries* s, double t, double& out) {
        return s && s->yAt(t, kSeriesGapLimit, out);
    };
    int last = pres_->lastIndex();
    double t = pres_->x(last), p = pres_->y(last);
    double rh, temp, z;
    if (!at(rh_, t, rh))
        rh = PhysicalConstants::surfaceHumidity;
    // A missing temperature or altitude, or a last altitude already below the surface, gives no
    // result; a missing RH falls back to the surface guess.
    if (!at(tdry_, t, temp) || !at(alt_, t, z) || z < surfaceAltitude)
        return false;
    // Hypsometric equation, isothermal first guess, then with the
    // temperature extrapolated down to that pressure.
    double p1 = pressureAtHeight(p, temp, temp, rh, rh, z, surfaceAltitude);
    if (p1 == kMissingValue)
        return false;
    double t2;
    // The first guess p1 only sets how far down the temperature is extrapolated.
    if (!TemperatureExtrapolation(pres_, tdry_).step(p, temp, p1, t2))
        return false;
    double ps = pressureAtHeight(p, temp, t2, rh, rh, z, surfaceAltitude);
    if (ps == kMissingValue || !std::isfinite(ps))
        return false;
    pressure = ps;
    return true;
}
