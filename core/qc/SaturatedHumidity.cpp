/*
 * Walks the RH once, lowering readings just above saturation to 100 % and marking impossible
 * readings for one compaction at the end. It fills a Result with counts, times and the widest time
 * gap the removed runs leave; warning and felt read only that Result.
 */
#include "qc/SaturatedHumidity.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "qc/QCOpLimits.h"
#include "qc/SeriesCompaction.h"

SaturatedHumidity::Result SaturatedHumidity::apply(DataSeries* rh) const
{
    Result r;
    if (!rh) return r;
    const int n = rh->size();
    std::vector<bool> remove(n, false);
    // The widest gap the removals leave: from the reading kept before a run
    // of removed ones to the one kept after it (from the run's first to its
    // last reading where it reaches an end of the series).
    int runStart = -1;
    // A run is closed at the first kept index after it: e.g. removed indexes 3 to 5 closed at 6
    // measure x(6) minus x(2), and a run still open at the end is closed with n and measured to
    // the last point.
    auto closeRun = [&](int i) {
        if (runStart < 0) return;
        const double from = rh->x(runStart > 0 ? runStart - 1 : 0);
        const double to = rh->x(i < n ? i : n - 1);
        r.widestGap = std::max(r.widestGap, to - from);
        runStart = -1;
    };
    for (int i = 0; i < n; ++i) {
        const double v = rh->y(i);
        // NaN fails both comparisons and counts as out, so it is removed rather than clamped, and
        // it never counts as above.
        const bool out = !(v >= QCOpLimits::rhLow && v <= QCOpLimits::rhHigh);
        // Every reading that stays (in range, flagged or clamped) ends the current removed run
        // before its own handling.
        if (!out || SeriesCompaction::hasAnyFlag(rh, i, DataPoint::kObservationFlags) ||
            (v > QCOpLimits::rhHigh && v <= QCOpLimits::rhHigh + sensorAccuracy)) {
            closeRun(i);
        }
        if (!out) continue;
        if (SeriesCompaction::hasAnyFlag(rh, i, DataPoint::kObservationFlags)) continue;
        if (v > QCOpLimits::rhHigh && v <= QCOpLimits::rhHigh + sensorAccuracy) {
            // A saturated sensor's reading: saturation.
            rh->setY(i, QCOpLimits::rhHigh);
            ++r.saturated;
            continue;
        }
        remove[i] = true;
        if (runStart < 0) runStart = i;
        if (r.removed++ == 0) r.firstTime = rh->x(i);
        r.lastTime = rh->x(i);
        if (v > QCOpLimits::rhHigh) {
            // The first removal above saturation sets highest outright; later ones only raise it.
            if (r.removedAbove++ == 0 || v > r.highest) r.highest = v;
        }
    }
    closeRun(n);
    if (r.removed > 0) SeriesCompaction::apply(rh, remove);
    return r;
}

std::string SaturatedHumidity::warning(const Result& r)
{
    if (!felt(r)) return std::string();
    return formatInt("%d", r.removed) + (r.removed == 1 ? " RH reading" : " RH readings") +
           " from " + formatDouble("%.1f", r.firstTime) + " s to " +
           formatDouble("%.1f", r.lastTime) + " s removed by the limit check: " +
           formatInt("%d", r.removedAbove) + " above " +
           formatDouble("%.0f", QCOpLimits::rhHigh + sensorAccuracy) + " % (up to " +
           formatDouble("%.1f", r.highest) +
           " %), more than a saturated sensor reads; the message has no dew point there";
}

bool SaturatedHumidity::felt(const Result& r)
{
    return r.removedAbove > 0 && r.widestGap > kSeriesGapLimit;
}
