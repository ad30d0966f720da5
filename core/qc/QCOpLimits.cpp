/*
 * Clamps values in place to a floor or ceiling, or removes out-of-range points with one compaction
 * of a removal mask. The group form judges only the first series and removes the same points from
 * every series of the group.
 */
#include "qc/QCOpLimits.h"

#include <vector>

#include "data/DataSeries.h"
#include "qc/SeriesCompaction.h"

void QCOpLimits::raiseToFloor(DataSeries* series, double floor) const
{
    if (!series) return;
    const int n = series->size();
    for (int i = 0; i < n; ++i)
        if (series->y(i) < floor) series->setY(i, floor);
}

void QCOpLimits::lowerToCeiling(DataSeries* series, double ceiling) const
{
    if (!series) return;
    const int n = series->size();
    for (int i = 0; i < n; ++i)
        if (series->y(i) > ceiling) series->setY(i, ceiling);
}

namespace {

// Marks the points of the series outside [low, high] (NaN included), but
// never a launch or surface observation (flag 1 or 2).
std::vector<bool> outOfRange(const DataSeries* s, double low, double high, int& count)
{
    const int n = s->size();
    std::vector<bool> remove(n, false);
    count = 0;
    for (int i = 0; i < n; ++i) {
        const double v = s->y(i);
        // The test asks whether the value is inside the range, so a NaN, which fails both
        // comparisons, falls through to removal.
        if (v >= low && v <= high) continue;
        // Flagged observations survive even when out of range and are not counted.
        if (SeriesCompaction::hasAnyFlag(s, i, DataPoint::kObservationFlags)) continue;
        remove[i] = true;
        ++count;
    }
    return remove;
}

}  // namespace

int QCOpLimits::rangeCheck(DataSeries* series, double low, double high) const
{
    if (!series) return 0;
    int count = 0;
    std::vector<bool> remove = outOfRange(series, low, high, count);
    // Compaction runs only when something was marked, so a series wholly in range is left
    // untouched.
    if (count > 0) SeriesCompaction::apply(series, remove);
    return count;
}

int QCOpLimits::rangeCheckGroup(const SeriesGroup& group, double limit) const
{
    if (group.empty() || !group[0]) return 0;
    int count = 0;
    // Speeds and directions are never negative: the range is 0..limit.
    std::vector<bool> remove = outOfRange(group[0], 0.0, limit, count);
    if (count > 0) SeriesCompaction::applyGroup(group, remove);
    return count;
}
