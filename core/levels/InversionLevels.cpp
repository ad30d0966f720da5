#include "levels/InversionLevels.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

void InversionLevels::run()
{
    if (!tdry_)
        return;
    // The points of ln p and of the temperature at the same times (the
    // first of a repeated time), as indexes into the two series, in place
    // of copies of them.
    const DataSeries& lnpAll = logPres_;
    const DataSeries& tempAll = *tdry_;
    std::vector<std::pair<int, int>> common;
    {
        const int np = lnpAll.size(), nt = tempAll.size();
        common.reserve(std::min(np, nt));
        int a = 0, b = 0;
        while (a < np && b < nt) {
            const double xa = lnpAll.x(a), xb = tempAll.x(b);
            if (xa < xb) {
                ++a;
            } else if (xb < xa) {
                ++b;
            } else if (xa == xb) {
                common.emplace_back(a, b);
                while (a < np && lnpAll.x(a) == xa)
                    ++a;
                while (b < nt && tempAll.x(b) == xb)
                    ++b;
            } else {
                // NaN time on either side matches nothing.
                if (xa != xa)
                    ++a;
                if (xb != xb)
                    ++b;
            }
        }
    }
    if (common.empty())
        return;
    auto lnpX = [&](int i) { return lnpAll.x(common[i].first); };
    auto lnpY = [&](int i) { return lnpAll.y(common[i].first); };

    // Only the part of the profile at 300 hPa or more is searched.
    const int last = static_cast<int>(common.size()) - 1;
    double pl = std::exp(ascending_ ? lnpY(0) : lnpY(last));
    double pu = std::exp(ascending_ ? lnpY(last) : lnpY(0));
    if (pl < 300.0)
        return;
    if (pu < 300.0) {
        // The time of the first crossing of 300 hPa from the front (linear
        // in time between the two points around it, the middle of two at
        // 300 hPa); the part beyond it is dropped, the point before it
        // kept.
        const double y = std::log(300.0);
        double tc = 0;
        bool found = false;
        if (common.size() == 1) {
            found = lnpY(0) == y;
            tc = lnpX(0);
        }
        for (int i = 1; i <= last && !found; ++i) {
            const double a = lnpY(i - 1), b = lnpY(i);
            if ((a <= y && y <= b) || (b <= y && y <= a)) {
                const double xa = lnpX(i - 1), xb = lnpX(i);
                tc = a == b ? 0.5 * (xa + xb) : xa + (xb - xa) * (y - a) / (b - a);
                found = true;
            }
        }
        if (found && common.size() > 1) {
            if (ascending_) {
                // The first point and every one at or before tc.
                std::size_t k = 1;
                for (std::size_t i = 1; i < common.size(); ++i)
                    if (lnpX(static_cast<int>(i)) <= tc)
                        common[k++] = common[i];
                common.resize(k);
            } else {
                // From the last point at or before tc (the one before the
                // first after it) on.
                std::size_t k = 0;
                while (k < common.size() && !(lnpX(static_cast<int>(k)) > tc))
                    ++k;
                if (k > 1)
                    common.erase(common.begin(), common.begin() + (k - 1));
            }
        }
    }
    auto tempY = [&](int i) { return tempAll.y(common[i].second); };

    const int n = static_cast<int>(common.size());
    auto inverted = [&](int i, bool& flat) {
        double dT = tempY(i + 1) - tempY(i);
        double dL = lnpY(i + 1) - lnpY(i);
        flat = !(std::fabs(dL) > 1e-10);
        return !flat && dT / dL <= 0;       // temperature not falling with height
    };
    auto addLevel = [&](int kind, int i) {
        Level l(kind);
        double t = lnpX(i), rh;
        l.setValue(LevelVariable::Time, t);
        l.setValue(LevelVariable::Pressure, std::exp(lnpY(i)));
        l.setValue(LevelVariable::Temperature, tempY(i));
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
        double pStart = std::exp(lnpY(i)), pEnd = std::exp(lnpY(j));
        // Temperature just beyond the end (the end itself at the top of the
        // data, where there is nothing beyond).
        double tBeyond = j + 1 < n ? tempY(j + 1) : tempY(j);
        // Deep enough (either direction of the walk) or strong enough.
        if (std::fabs(pEnd - pStart) > 20.0 || std::fabs(tempY(i) - tBeyond) > 2.5) {
            addLevel(ascending_ ? LevelKind::InversionBottom : LevelKind::InversionTop, i);
            addLevel(ascending_ ? LevelKind::InversionTop : LevelKind::InversionBottom, j);
        }
        i = j + 1;
    }
}
