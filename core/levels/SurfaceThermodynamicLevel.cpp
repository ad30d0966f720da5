/*
 * Builds the "Surface Thermodynamic" level from the step's series at the surface point's time and
 * appends it to levels_. When that point lacks pressure, temperature or RH, or is absent,
 * EdgeLevels supplies the lowermost thermodynamic levels. A descending sounding without a surface
 * point also gets the owner's extrapolated surface pressure.
 */
#include "levels/SurfaceThermodynamicLevel.h"

#include "levels/EdgeLevels.h"
#include "levels/Levels.h"

void SurfaceThermodynamicLevel::run()
{
    Level sfc(LevelKind::SurfaceThermodynamic);
    if (hasSurfacePoint_) {
        double ts = surfacePointTime_;
        sfc.setValue(LevelVariable::Time, ts);
        double p, t, rh, z, la, lo;
        bool hasP = pressureAt(ts, p), hasT = false, hasRH = false;
        if (hasP) {
            sfc.setValue(LevelVariable::Pressure, p);
            // The assignment inside the condition records each availability. A missing pressure
            // leaves hasT and hasRH false, so the lowermost levels always follow.
            if ((hasT = at(tdry_, ts, t)))
                sfc.setValue(LevelVariable::Temperature, t);
            if ((hasRH = at(rh_, ts, rh)))
                sfc.setValue(LevelVariable::RH, rh);
            if (at(alt_, ts, z))
                sfc.setValue(LevelVariable::Altitude, z);
            // The fallback applies only when ts is less than 107 s after each series' last point:
            // with the last latitude at 500 s, ts 550 takes the last position, while ts 610 sets
            // none.
            if (at(lat_, ts, la) && at(lon_, ts, lo)) {
                sfc.setValue(LevelVariable::Latitude, la);
                sfc.setValue(LevelVariable::Longitude, lo);
            } else if (count(lat_) > 1 && count(lon_) > 1 &&
                       ts < lat_->x(lat_->lastIndex()) + 107.0 &&
                       ts < lon_->x(lon_->lastIndex()) + 107.0) {
                sfc.setValue(LevelVariable::Latitude, lat_->y(lat_->lastIndex()));
                sfc.setValue(LevelVariable::Longitude, lon_->y(lon_->lastIndex()));
            }
        }
        levels_.push_back(sfc);
        if (!hasP || !hasT || !hasRH)
            EdgeLevels(owner_).thermodynamic(LevelKind::LowermostThermodynamic, true);
        return;
    }
    // This is the last point in series order. With no pressure points the level carries no value
    // at all.
    if (count(pres_) > 0)
        sfc.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
    levels_.push_back(sfc);
    EdgeLevels(owner_).thermodynamic(LevelKind::LowermostThermodynamic, true);
    double ps;
    // The short-circuit calls extrapolateSurfacePressure only for a descending sounding with
    // pressure data. When it fails, no extra level is added.
    if (!ascending_ && count(pres_) > 0 && owner_.extrapolateSurfacePressure(ps)) {
        Level ex(LevelKind::ExtrapolatedSfcPressure);
        ex.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
        ex.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(ex);
    }
}
