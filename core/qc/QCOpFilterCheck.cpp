/*
 * Fits a smoothing spline to the group's first series, then removes each point that lies farther
 * than the deviation from the spline at its own time. The removal applies to every series of the
 * group. Only points inside the movable range are tested.
 */
#include "qc/QCOpFilterCheck.h"

#include <cmath>
#include <vector>

#include "data/DataSeries.h"
#include "qc/SeriesCompaction.h"
#include "qc/SeriesSpline.h"

void QCOpFilterCheck::apply(const SeriesGroup& group, double wavelength, double deviation,
                            bool& failed) const
{
    failed = false;
    if (group.empty() || !group[0]) return;
    DataSeries* s = group[0];
    const int n = s->size();
    if (n <= 2) return;
    const SeriesSpline fit(*s, wavelength);
    if (!fit.ok()) {
        failed = true;
        return;
    }
    // Launch and surface observations are not checked.
    const auto [lo, hi] = s->movableRange(DataPoint::kObservationFlags);
    std::vector<bool> remove(n, false);
    bool any = false;
    // Points are only marked during the walk, and one compaction at the end removes them, so the
    // indices stay valid while marking.
    for (int i = hi; i >= lo; --i) {
        if (std::fabs(fit.y(i) - fit.evaluate(fit.x(i))) > deviation) {
            remove[i] = true;
            any = true;
        }
    }
    if (any) SeriesCompaction::applyGroup(group, remove);
}

void QCOpFilterCheck::applyOne(DataSeries* series, double wavelength, double deviation,
                               bool& failed) const
{
    apply(SeriesGroup{series}, wavelength, deviation, failed);
}
