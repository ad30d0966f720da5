/*
 * Appends the end levels of the temperature, RH and wind data, taking the edge points from the
 * owning Levels.
 */
#include "levels/EdgeLevels.h"

#include "levels/Levels.h"

void EdgeLevels::thermodynamic(int kind, bool otherEnd)
{
    double t, p, temp, rh;
    if (owner_.edgePoint(tdry_, t, p, temp, otherEnd)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        l.setValue(LevelVariable::Temperature, temp);
        bool hasRH = at(rh_, t, rh);
        if (hasRH)
            l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
        // A temperature edge point without an RH does not end the step, so a second level of the
        // same kind may follow.
        if (hasRH)
            return;
    }
    if (owner_.edgePointPair(rh_, tdry_, t, p, rh, temp, otherEnd)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        l.setValue(LevelVariable::Temperature, temp);
        l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
    }
}

void EdgeLevels::winds(int kind, bool otherEnd)
{
    // A u series whose only point is the launch observation gives no wind level.
    if (count(u_) == 1 && u_->testFlags(0, DataPoint::kLaunchFlag))
        return;
    double t, p, u, v;
    // The level needs a v at u's time; otherwise none is added.
    if (owner_.edgePoint(u_, t, p, u, otherEnd) && at(v_, t, v)) {
        Level l(kind);
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, p);
        addWind(l, u, v);
        levels_.push_back(l);
    }
}
