#include "qc/PressureMonotonicCheck.h"

#include <algorithm>
#include <vector>

#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "qc/QCLogCategory.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SeriesName.h"

void PressureMonotonicCheck::run(bool asc)
{
    DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() == 0) return;
    const int n = p->size();
    // A reading given to r hPa is the pressure within r/2, and the
    // smoothing spline of such a staircase overshoots each step by a part
    // of it: a pressure that goes back by no more than r is the reading's
    // own resolution, not a sonde that turned, and stays (without becoming
    // the reference, so that the reversal cannot grow from point to point).
    const double r = collection_ ? collection_->pressureResolution() : 0.0;
    std::vector<bool> remove(n, false);
    int removed = 0, low = 0, first = -1, last = -1;
    double worst = 0.0;
    double ref = p->y(0);   // the first value is never removed
    for (int i = 1; i < n; ++i) {
        const double v = p->y(i);
        const double back = asc ? v - ref : ref - v;   // against the direction, hPa
        if (v >= 1.0 && back <= 0.0) {
            ref = v;
        } else if (!(v >= 1.0) || back > r) {
            remove[i] = true;
            ++removed;
            if (!(v >= 1.0)) ++low;
            else worst = std::max(worst, back);
            if (first < 0) first = i;
            last = i;
        }
    }
    if (removed == 0) return;
    const std::string way = asc ? "an ascent's pressure rising" : "a drop's pressure falling";
    const std::string back = removed > low ? way + " by up to " + formatDouble("%.2f", worst) +
                                                 " mb, more than the " + formatDouble("%.4g", r) +
                                                 " mb the file gives its pressures in"
                                           : std::string();
    const std::string below = low > 0 ? formatInt("%d", low) + " below 1 mb" : std::string();
    warn(QCLogCategory::pressureChecks,
         formatInt("%d", removed) + (removed == 1 ? " pressure" : " pressures") + " from " +
             formatDouble("%.1f", p->x(first)) + " s to " + formatDouble("%.1f", p->x(last)) +
             " s set aside by the pressure monotonic check, with their altitudes: " + back +
             (!back.empty() && !below.empty() ? "; " : "") + below);
    SeriesCompaction::apply(p, remove);
}
