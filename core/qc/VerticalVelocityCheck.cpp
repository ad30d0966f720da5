/*
 * Removes points from the wind group of a descending sounding. A point goes when its time has both
 * a pressure-derived and a file vertical velocity, and the two differ by more than the
 * "WindVVdelta" limit.
 */
#include "qc/VerticalVelocityCheck.h"

#include <cmath>
#include <vector>

#include "config/OptionName.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesName.h"

void VerticalVelocityCheck::run()
{
    if (!collection_ || ascending_) return;
    const double limit = standardOption(OptionName::WindVVdelta);
    const DataSeries* spd = series(SeriesName::QCWspd);
    const DataSeries* dz = series(SeriesName::QCDz);
    const DataSeries* rawDz = series(SeriesName::RawDz);
    SeriesGroup group = windGroup(SeriesName::QCWdir);
    if (!spd || !dz || !rawDz || !groupComplete(group)) return;
    const int n = spd->size();
    if (n <= 1) return;
    const auto [first, last] = spd->movableRange();
    if (last - first < 3) return;
    std::vector<bool> remove(n, false);
    bool any = false;
    for (int i = first; i < last; ++i) {
        const double t = spd->x(i);
        double a = 0.0, b = 0.0;
        // Both velocities are interpolated at the wind point's time. A point where either lookup
        // finds no value within the gap limit is kept.
        if (dz->yAt(t, kSeriesGapLimit, a) && rawDz->yAt(t, kSeriesGapLimit, b) &&
            std::fabs(a - b) > limit) {
            remove[i] = true;
            any = true;
        }
    }
    // The four wind series are compacted together, once, and only when at least one point was
    // marked.
    if (any) SeriesCompaction::applyGroup(group, remove);
}
