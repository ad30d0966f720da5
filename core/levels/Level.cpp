/*
 * Holds a level's kind and its values keyed by variable id, gives the kind's display text, and
 * compares levels by pressure and then by time.
 */
#include "levels/Level.h"

Level::Level(int kind) : kind_(kind) {}

bool Level::value(int variable, double& out) const
{
    auto it = values_.find(variable);
    if (it == values_.end())
        return false;
    out = it->second;
    return true;
}

std::string Level::kindName() const
{
    return LevelKind::text(kind_);
}

bool Level::operator<(const Level& other) const
{
    // The zero starting values never decide a result, because each value is compared only after
    // its look-up succeeded.
    double p1 = 0, p2 = 0, t1 = 0, t2 = 0;
    bool hasT = value(LevelVariable::Time, t1) && other.value(LevelVariable::Time, t2);
    if (value(LevelVariable::Pressure, p1) && other.value(LevelVariable::Pressure, p2)) {
        if (p1 != p2)
            return p1 < p2;
        return hasT && t1 < t2;
    }
    return hasT && t1 < t2;
}
