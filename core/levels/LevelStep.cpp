/*
 * Binds each step to its owning Levels' level list, series and settings, and builds wind values
 * from u and v through windSpeedDirection.
 */
#include "levels/LevelStep.h"

#include "data/MetHelpers.h"
#include "levels/Levels.h"

// References such as levels_, logPres_ and mandatory_ follow the owner's later changes, while the
// bools and numbers are copied at this moment, so a step must be built after the owner has filled
// them in.
LevelStep::LevelStep(Levels& owner)
    : owner_(owner), levels_(owner.levels_), pres_(owner.pres_), tdry_(owner.tdry_),
      rh_(owner.rh_), wspd_(owner.wspd_), wdir_(owner.wdir_), u_(owner.u_), v_(owner.v_),
      alt_(owner.alt_), lat_(owner.lat_), lon_(owner.lon_), dz_(owner.dz_),
      logPres_(owner.logPres_), ascending_(owner.ascending_),
      hasSurfacePoint_(owner.hasSurfacePoint_), surfacePointTime_(owner.surfacePointTime_),
      surfaceAltitude_(owner.surfaceAltitude_),
      surfaceAltitudePresent_(owner.surfaceAltitudePresent_), mandatory_(owner.mandatory_),
      ptuWindTimeDiff_(owner.ptuWindTimeDiff_), tropSmoothWL_(owner.tropSmoothWL_),
      tdryDelta_(owner.tdryDelta_), rhDelta_(owner.rhDelta_), wspdDelta_(owner.wspdDelta_),
      wspd850Delta_(owner.wspd850Delta_), wdirDelta_(owner.wdirDelta_)
{
}

void LevelStep::addWind(Level& level, double u, double v)
{
    double spd, dir;
    // The level stores the components together with the speed and direction derived from them.
    windSpeedDirection(u, v, spd, dir);
    level.setValue(LevelVariable::U, u);
    level.setValue(LevelVariable::V, v);
    level.setValue(LevelVariable::WindSpeed, spd);
    level.setValue(LevelVariable::WindDirection, dir);
}

double LevelStep::directionOf(double u, double v)
{
    // The speed is computed only because windSpeedDirection produces both values, and it is
    // dropped.
    double spd, dir;
    windSpeedDirection(u, v, spd, dir);
    return dir;
}
