/*
 * Turns each tropopause time that TropopauseFinder reports into a level; a time with no pressure
 * is skipped, and the other variables are set only where their series give a value there.
 */
#include "levels/TropopauseLevels.h"

#include "levels/TropopauseFinder.h"

void TropopauseLevels::run()
{
    TropopauseFinder finder(tdry_, alt_, pres_, tropSmoothWL_, ascending_);
    for (double t : finder.tropopauses()) {
        double p, z, temp, rh, u, v;
        if (!pressureAt(t, p))
            continue;
        Level l(LevelKind::Tropopause);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        if (at(alt_, t, z))
            l.setValue(LevelVariable::Altitude, z);
        if (at(tdry_, t, temp))
            l.setValue(LevelVariable::Temperature, temp);
        if (at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
        // The wind is added only when both components have a value at t; a single component gives
        // no wind.
        if (at(u_, t, u) && at(v_, t, v))
            addWind(l, u, v);
        levels_.push_back(l);
    }
}
