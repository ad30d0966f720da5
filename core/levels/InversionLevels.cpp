#include "levels/InversionLevels.h"

#include <algorithm>
#include <cmath>

void InversionLevels::run()
{
    if (!tdry_)
        return;
    DataSeries lnp, temp;
    logPres_.commonPoints(*tdry_, lnp, temp);
    if (lnp.empty() || temp.empty())
        return;

    // Only the part of the profile at 300 hPa or more is searched.
    int last = lnp.lastIndex();
    double pl = std::exp(ascending_ ? lnp.y(0) : lnp.y(last));
    double pu = std::exp(ascending_ ? lnp.y(last) : lnp.y(0));
    if (pl < 300.0)
        return;
    if (pu < 300.0) {
        double tc;
        if (lnp.xAt(std::log(300.0), tc)) {
            if (ascending_) {
                lnp.removeAfter(tc);
                temp.removeAfter(tc);
            } else {
                lnp.removeBefore(tc);
                temp.removeBefore(tc);
            }
        }
    }

    int n = std::min(lnp.size(), temp.size());
    auto inverted = [&](int i, bool& flat) {
        double dT = temp.y(i + 1) - temp.y(i);
        double dL = lnp.y(i + 1) - lnp.y(i);
        flat = !(std::fabs(dL) > 1e-10);
        return !flat && dT / dL <= 0;       // temperature not falling with height
    };
    auto addLevel = [&](int kind, int i) {
        Level l(kind);
        double t = lnp.x(i), rh;
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, std::exp(lnp.y(i)));
        l.setValue(LevelVariable::Temperature, temp.y(i));
        if (at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
        levels_.push_back(l);
    };

    int i = 0;
    while (i + 1 < n) {
        bool flat;
        if (!inverted(i, flat)) {
            ++i;
            continue;
        }
        // The inversion runs on while the next layer is inverted too.
        int j = i + 1;
        while (j + 1 < n - 1 && inverted(j, flat))
            ++j;
        double pStart = std::exp(lnp.y(i)), pEnd = std::exp(lnp.y(j));
        // Temperature just beyond the end (the end itself at the top of the
        // data, where there is nothing beyond).
        double tBeyond = j + 1 < n ? temp.y(j + 1) : temp.y(j);
        // Deep enough (either direction of the walk) or strong enough.
        if (std::fabs(pEnd - pStart) > 20.0 || std::fabs(temp.y(i) - tBeyond) > 2.5) {
            addLevel(ascending_ ? LevelKind::InversionBottom : LevelKind::InversionTop, i);
            addLevel(ascending_ ? LevelKind::InversionTop : LevelKind::InversionBottom, j);
        }
        i = j + 1;
    }
}
