/*
 * Makes the surface wind levels, dispatching on ascending_. The descending path reads back the
 * SurfaceThermodynamic level through owner_.selectKind for its pressure and time. When no surface
 * wind is found, it reads back the LowermostWinds level that EdgeLevels adds, for the 62626
 * altitude. The ascending path judges only the first points and surface flags of the wind,
 * pressure and altitude series.
 */
#include "levels/SurfaceWindLevel.h"

#include "levels/EdgeLevels.h"
#include "levels/Levels.h"

void SurfaceWindLevel::run()
{
    if (ascending_)
        ascending();
    else
        descending();
}

void SurfaceWindLevel::descending()
{
    // With a surface altitude of 5 m, z is 15 and ground is 5.
    double z = surfaceAltitudePresent_ ? surfaceAltitude_ + 10.0 : 10.0;
    // The ground the 10 m target refers to: the surface altitude, or 0 when
    // it is unknown.
    double ground = surfaceAltitudePresent_ ? surfaceAltitude_ : 0.0;

    double ps = 0, ts = 0;
    bool hasPs = false;
    // Only the first selected level counts. Its pressure is kept only when it also has a time;
    // otherwise ps returns to 0.
    std::vector<Level> sfc = owner_.selectKind(LevelKind::SurfaceThermodynamic, 1, 2000, true);
    if (!sfc.empty() && sfc.front().value(LevelVariable::Pressure, ps)) {
        hasPs = timeOf(sfc.front(), ts);
        if (!hasPs)
            ps = 0;
    }

    double o = 0.0;          // height offset of the wind lag (m)
    bool haveO = false;
    // Leaves o at 0 when dz_ has no value at t, yet still sets haveO. With dz -12 m/s and a 0.5 s
    // difference, o is -6 and the look-up goes 6 m above z.
    auto offsetAt = [&](double t) {
        double w;
        o = at(dz_, t, w) ? w * ptuWindTimeDiff_ : 0.0;
        haveO = true;
    };
    bool found = false;
    double tw = 0, u = 0, v = 0;
    // found, tw, u and v change only when the altitude crossing and both wind components all
    // exist.
    auto lookUp = [&](double height) {
        double t;
        if (xAtOf(alt_, height, t) && at(u_, t, u) && at(v_, t, v)) {
            tw = t;
            found = true;
        }
    };

    double t1;
    if (xAtOf(alt_, ground, t1)) {
        offsetAt(t1);
        lookUp(z - o);
    }
    double t2;
    // o is replaced here even when the first look-up succeeded, so the fallback below adds this
    // later offset.
    if (xAtOf(alt_, z + 2.0, t2)) {
        offsetAt(t2);
        if (!found) {
            // In the 5 m example z becomes 17, the 12 m target.
            z += 2.0;
            lookUp(z - o);
        }
    }

    if (hasSurfacePoint_ && found) {
        Level w(LevelKind::SurfaceWinds);
        w.setValue(LevelVariable::Time, tw);
        w.setValue(LevelVariable::Altitude, z);
        addWind(w, u, v);
        if (hasPs)
            w.setValue(LevelVariable::Pressure, ps);
        levels_.push_back(w);
        // With a surface altitude of 5, z is 15 or 17, so no 62626 level is added. Any other z,
        // such as 10 when the altitude is unknown, adds one.
        if (z != surfaceAltitude_ + 10.0 && z != surfaceAltitude_ + 12.0) {
            Level lw(LevelKind::LastWindAltitude62626);
            lw.setValue(LevelVariable::Time, tw);
            lw.setValue(LevelVariable::Altitude, z);
            if (hasPs)
                lw.setValue(LevelVariable::Pressure, ps);
            levels_.push_back(lw);
        }
        return;
    }

    // This path runs when there is no surface point or no wind was found.
    Level w(LevelKind::SurfaceWinds);
    if (hasPs) {
        w.setValue(LevelVariable::Time, ts);
        w.setValue(LevelVariable::Pressure, ps);
    } else if (count(pres_) > 0) {
        w.setValue(LevelVariable::Time, pres_->x(pres_->lastIndex()));
    }
    levels_.push_back(w);
    EdgeLevels(owner_).winds(LevelKind::LowermostWinds, true);
    std::vector<Level> low = owner_.selectKind(LevelKind::LowermostWinds, 0, 2000, true);
    double t4, a4;
    if (!low.empty() && timeOf(low.front(), t4) && at(alt_, t4, a4)) {
        Level lw(LevelKind::LastWindAltitude62626);
        lw.setValue(LevelVariable::Time, t4);
        // With a4 = 30 m and o = -6, the altitude is 24 m. Without any crossing (haveO false)
        // nothing is added.
        lw.setValue(LevelVariable::Altitude, a4 + (haveO ? o : 0.0));
        double p4;
        if (low.front().value(LevelVariable::Pressure, p4))
            lw.setValue(LevelVariable::Pressure, p4);
        levels_.push_back(lw);
    }
}

void SurfaceWindLevel::ascending()
{
    Level w(LevelKind::SurfaceWinds);
    const bool launchWind = count(u_) > 0 && count(v_) > 0 && count(pres_) > 0 &&
                            u_->testFlags(0, DataPoint::kSurfaceFlag) &&
                            pres_->testFlags(0, DataPoint::kSurfaceFlag) && count(alt_) > 0;
    // A launch observation without a wind: the first free-flight wind, the
    // first wind of the flight's first minute (the records of a sonde held
    // on the ground before its release are no part of the series).
    const bool firstFlightWind =
        !launchWind && count(u_) > 0 && count(v_) > 0 && count(pres_) > 1 && count(alt_) > 0 &&
        pres_->testFlags(0, DataPoint::kSurfaceFlag) &&
        !u_->testFlags(0, DataPoint::kSurfaceFlag) && u_->x(0) > pres_->x(0) &&
        u_->x(0) - pres_->x(1) <= kGap && v_->x(0) == u_->x(0);
    // Both cases take time, pressure and altitude from the first records. The wind always comes
    // from the first u and v points, which in the free-flight case share one time.
    if (launchWind || firstFlightWind) {
        w.setValue(LevelVariable::Time, pres_->x(0));
        w.setValue(LevelVariable::Pressure, pres_->y(0));
        w.setValue(LevelVariable::Altitude, alt_->y(0));
        addWind(w, u_->y(0), v_->y(0));
        levels_.push_back(w);
        return;
    }
    // Without pressure points the level stays empty before the lowermost wind level is made.
    if (count(pres_) > 0) {
        w.setValue(LevelVariable::Time, pres_->x(0));
        w.setValue(LevelVariable::Pressure, pres_->y(0));
    }
    levels_.push_back(w);
    EdgeLevels(owner_).winds(LevelKind::LowermostWinds, true);
}
