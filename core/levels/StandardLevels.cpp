#include "levels/StandardLevels.h"

#include "data/MetHelpers.h"
#include "levels/FirstCrossings.h"
#include "levels/Levels.h"
#include "levels/StandardLevelAboveTheData.h"
#include "levels/TemperatureExtrapolation.h"

void StandardLevels::run()
{
    // The surface level, when there is exactly one with pressure, altitude
    // and temperature.
    std::vector<Level> sfc = owner_.selectKind(LevelKind::SurfaceThermodynamic, 0, 1200, true);
    double ps = 0, zs = 0, tsfc = 0, rhs = 50.0;
    bool usable = sfc.size() == 1 && sfc[0].value(LevelVariable::Pressure, ps) &&
                  sfc[0].value(LevelVariable::Altitude, zs) &&
                  sfc[0].value(LevelVariable::Temperature, tsfc);
    if (usable && !sfc[0].value(LevelVariable::RH, rhs))
        rhs = 50.0;

    // The top of the data (the last pressure point of an ascent, the first
    // of a descent): a standard surface it stops short of by less than the
    // 0.1 hPa resolution of the pressure code counts as reached there. The
    // QC leaves an ascent that ends at 100 hPa at, say, 100.000076 hPa.
    auto reachedAtTop = [&](double pm, double& t) {
        if (count(pres_) == 0)
            return false;
        int top = ascending_ ? pres_->lastIndex() : 0;
        double p = pres_->y(top);
        if (!(p >= pm) || roundHalfUp(p * 10.0) != roundHalfUp(pm * 10.0))
            return false;
        t = pres_->x(top);
        return true;
    };

    // A drop's mandatory pressures between the launch observation and its
    // data: extrapolated from the data, or none.
    const StandardLevelAboveTheData aboveTheData(ascending_ ? nullptr : pres_, tdry_, rh_, alt_);
    const TemperatureExtrapolation extrapolation(pres_, tdry_);

    const FirstCrossings crossings(pres_, mandatory_);

    for (int k = 0; k < static_cast<int>(mandatory_.size()); ++k) {
        const double pm = mandatory_[k];
        double t;
        if (aboveTheData.applies(pm)) {
            double temp, z;
            if (aboveTheData.level(pm, extrapolation, temp, z)) {
                // No time: the altitude series has none for it at pm.
                Level l(LevelKind::Standard);
                l.setValue(LevelVariable::Pressure, pm);
                l.setValue(LevelVariable::Temperature, temp);
                l.setValue(LevelVariable::Altitude, z);
                levels_.push_back(l);
            }
        } else if (crossings.xAt(k, t) || reachedAtTop(pm, t)) {
            Level l(LevelKind::Standard);
            l.setValue(LevelVariable::Time, t);
            l.setValue(LevelVariable::Pressure, pm);
            // Where the pressure series passes pm across a gap wider than
            // the look-ups bridge (a telemetry gap, a pressure sensor that
            // stopped while the others went on), the time is a guess from
            // the pressures on either side: the other values there are not
            // those at pm, and the level holds its pressure alone.
            double temp, rh, u, v;
            const bool measured = pressureKnownAt(t);
            if (measured && at(tdry_, t, temp))
                l.setValue(LevelVariable::Temperature, temp);
            if (measured && at(rh_, t, rh))
                l.setValue(LevelVariable::RH, rh);
            if (measured && at(u_, t, u) && at(v_, t, v))
                addWind(l, u, v);
            levels_.push_back(l);
        } else if (pm == 1000.0 && usable && ps >= 949.5 && ps < 1000.0) {
            // The 1000 hPa surface below the ground: hypsometric thickness
            // of the layer from the surface pressure down to 1000 hPa
            // (negative), below the surface altitude.
            double dz = layerThickness(ps, 1000.0, tsfc, tsfc, rhs, rhs);
            if (dz != kMissingValue) {
                Level l(LevelKind::Standard);
                l.setValue(LevelVariable::Pressure, 1000.0);
                l.setValue(LevelVariable::Altitude, zs + dz);
                levels_.push_back(l);
            }
        }
    }

    if (!ascending_) {
        // The highest standard level of a dropsonde launched just above it
        // takes the launch wind.
        int best = -1;
        double bestP = 0;
        for (int i = 1; i < size(); ++i) {
            double p;
            if (levels_[i].kind() == LevelKind::Standard &&
                levels_[i].value(LevelVariable::Pressure, p) && (best < 0 || p < bestP)) {
                best = i;
                bestP = p;
            }
        }
        if (best >= 0 && !has(levels_[best], LevelVariable::WindSpeed) && count(wspd_) > 0 &&
            count(pres_) > 0 && wspd_->testFlags(0, DataPoint::kLaunchFlag) &&
            pres_->testFlags(0, DataPoint::kLaunchFlag) && count(wdir_) > 0 && count(u_) > 0 &&
            count(v_) > 0) {
            double d = bestP - pres_->y(0);
            if (d >= 0 && d <= 2.0) {
                Level& l = levels_[best];
                l.setValue(LevelVariable::WindSpeed, wspd_->y(0));
                l.setValue(LevelVariable::WindDirection, wdir_->y(0));
                l.setValue(LevelVariable::U, u_->y(0));
                l.setValue(LevelVariable::V, v_->y(0));
            }
        }
    }

    owner_.fillVariable(LevelKind::Standard, alt_, LevelVariable::Altitude);

    // Placeholders for the mandatory pressures between 1000 hPa and the
    // highest standard level found that no standard level has.
    std::vector<Level> found = owner_.selectKind(LevelKind::Standard, 0, 1200, true);
    if (found.empty())
        return;
    double pt;
    found.back().value(LevelVariable::Pressure, pt);
    for (double pm : mandatory_) {
        if (pm < pt)
            break;
        bool present = false;
        for (const Level& l : found) {
            double p;
            if (l.value(LevelVariable::Pressure, p) && p == pm) {
                present = true;
                break;
            }
        }
        if (!present) {
            Level l(LevelKind::Standard);
            l.setValue(LevelVariable::Pressure, pm);
            levels_.push_back(l);
        }
    }
}
