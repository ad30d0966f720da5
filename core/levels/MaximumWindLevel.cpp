/*
 * Picks the fastest wind among the levels that earlier steps have added. When that wind is strong
 * enough and its pressure is at most 500 hPa, it adds a maximum-wind level copied from that level,
 * taking the altitude series' value at its time. From that altitude it adds shear levels 914 m
 * above and below. New levels are appended, so they are never candidates themselves.
 */
#include "levels/MaximumWindLevel.h"

#include "data/DataConstants.h"

namespace {

// 60.5 knots in m/s: the least wind speed of a maximum-wind level.
const double kMaxWindSpeed = 60.5 / kKnotsPerMetrePerSecond;

} // namespace

void MaximumWindLevel::run()
{
    int best = -1;
    double maxSpeed = 0.0;
    // The strict > keeps the first of equal speeds; since maxSpeed starts at 0, best stays -1 when
    // no speed is positive.
    for (int i = 0; i < size(); ++i) {
        double s;
        if (levels_[i].value(LevelVariable::WindSpeed, s) && s > maxSpeed) {
            maxSpeed = s;
            best = i;
        }
    }
    double p;
    if (best < 0 || !(maxSpeed >= kMaxWindSpeed) ||
        !levels_[best].value(LevelVariable::Pressure, p) || !(p <= 500.0))
        return;
    Level cand = levels_[best];
    double t, z;
    // When found, the series altitude replaces the level's own; otherwise the level's own
    // altitude, if any, is still copied, but no shear levels follow.
    bool altFound = timeOf(cand, t) && at(alt_, t, z);
    if (altFound)
        cand.setValue(LevelVariable::Altitude, z);

    Level mw(LevelKind::MaximumWind);
    for (int var : {LevelVariable::Time, LevelVariable::WindSpeed, LevelVariable::WindDirection,
                    LevelVariable::U, LevelVariable::V, LevelVariable::Pressure,
                    LevelVariable::Altitude}) {
        double v;
        if (cand.value(var, v))
            mw.setValue(var, v);
    }
    levels_.push_back(mw);
    if (!altFound)
        return;

    // Wind shear 914 m (3000 ft) above and below the maximum.
    const int kinds[2] = {LevelKind::WindShearAbove, LevelKind::WindShearBelow};
    // z = 12000 m gives 12914 m and 11086 m.
    const double heights[2] = {z + 914.0, z - 914.0};
    for (int k = 0; k < 2; ++k) {
        double ts, u, v, ps;
        // A shear level is skipped when the altitude series never passes that height or u or v is
        // missing there.
        if (!xAtOf(alt_, heights[k], ts) || !at(u_, ts, u) || !at(v_, ts, v))
            continue;
        Level l(kinds[k]);
        l.setValue(LevelVariable::Time, ts);
        l.setValue(LevelVariable::Altitude, heights[k]);
        addWind(l, u, v);
        if (pressureAt(ts, ps))
            l.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(l);
    }
}
