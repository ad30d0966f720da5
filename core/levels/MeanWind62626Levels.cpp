/*
 * Adds up to three mean-wind levels for descending soundings. Each one averages u and v over an
 * index range of the wind-speed series and sets speed and direction from the means through
 * addWind. The ranges index u and v as they index wspd_, capped at the shortest of the three.
 */
#include "levels/MeanWind62626Levels.h"

#include <algorithm>

void MeanWind62626Levels::run()
{
    if (ascending_ || count(wspd_) == 0 || !u_ || !v_)
        return;
    const DataSeries& ws = *wspd_;
    // The wind series stay in step; guard against any that do not.
    const int n = std::min({ws.size(), u_->size(), v_->size()});
    if (n == 0)
        return;
    // Arithmetic mean of u and v over indexes first..last.
    auto meanWind = [&](int first, int last, double& um, double& vm) {
        double su = 0, sv = 0;
        for (int i = first; i <= last; ++i) {
            su += u_->y(i);
            sv += v_->y(i);
        }
        int c = last - first + 1;
        um = su / c;
        vm = sv / c;
    };

    // Boundary-layer mean: from 500 m down to the last wind.
    double t500;
    if (xAtOf(alt_, 500.0, t500)) {
        // In a descent time grows as altitude falls, so first..last spans the winds below 500 m;
        // for example, first 100 with n 140 gives 40 points, which qualifies.
        int first = firstAfter(ws, t500);
        int last = n - 1;
        if (first <= last && last - first + 1 >= 35) {
            double um, vm, p;
            meanWind(first, last, um, vm);
            Level l(LevelKind::MeanBLWind62626);
            l.setValue(LevelVariable::Time, t500);
            l.setValue(LevelVariable::Altitude, 500.0);
            addWind(l, um, vm);
            if (pressureAt(t500, p))
                l.setValue(LevelVariable::Pressure, p);
            levels_.push_back(l);
        }
    }

    // Index 0 is left out when it carries the launch flag.
    int start = ws.testFlags(0, DataPoint::kLaunchFlag) ? 1 : 0;

    // Deep-layer mean: every wind but the launch observation.
    if (ws.size() >= 3 && start <= n - 1) {
        int last = n - 1;
        double um, vm, p;
        meanWind(start, last, um, vm);
        Level l(LevelKind::DeepLayerMeanWind62626);
        l.setValue(LevelVariable::Time, ws.x(last));
        addWind(l, um, vm);
        if (pressureAt(ws.x(start), p))
            l.setValue(LevelVariable::LayerFirstPressure, p);
        // The level's pressure is its layer-last pressure, at the last wind's time.
        if (pressureAt(ws.x(last), p)) {
            l.setValue(LevelVariable::LayerLastPressure, p);
            l.setValue(LevelVariable::Pressure, p);
        }
        levels_.push_back(l);
    }

    // Mean over the lowest 150 m.
    if (ws.size() >= 4) {
        int b = n - 1;
        // A surface-flagged last point is stepped over, so b is the lowest airborne wind.
        if (ws.testFlags(b, DataPoint::kSurfaceFlag))
            --b;
        double tb = ws.x(b), ab;
        // This is the last block, so returning here only drops the 150 m layer.
        if (!at(alt_, tb, ab) || !(ab <= 125.0))
            return;
        double w;
        // The lag is 0 without vertical velocity; with ab 20 m, w -12 m/s and ptuWindTimeDiff_ 2
        // s, the altitude is 20 + 75 - 24 = 71 m.
        double h = at(dz_, tb, w) ? w * ptuWindTimeDiff_ : 0.0;
        double t150;
        if (!xAtOf(alt_, ab + 150.0, t150))
            return;
        // The launch point stays excluded, and a layer needs at least two points (first < b).
        int first = std::max(start, firstAtOrAfter(ws, t150));
        if (first >= b)
            return;
        double um, vm, p;
        meanWind(first, b, um, vm);
        Level l(LevelKind::Layer150mMeanWind62626);
        l.setValue(LevelVariable::Time, tb);
        addWind(l, um, vm);
        l.setValue(LevelVariable::Altitude, ab + 75.0 + h);
        if (pressureAt(tb, p))
            l.setValue(LevelVariable::Pressure, p);
        levels_.push_back(l);
    }
}
