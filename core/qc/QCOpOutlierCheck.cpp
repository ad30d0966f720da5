/*
 * Fits one least-squares line to the group's first series and removes each point whose residual
 * exceeds k residual standard deviations, from every series of the group.
 */
#include "qc/QCOpOutlierCheck.h"

#include <cmath>
#include <vector>

#include "data/DataSeries.h"
#include "data/LinearFit.h"
#include "qc/SeriesCompaction.h"

void QCOpOutlierCheck::apply(const SeriesGroup& group, double k) const
{
    if (group.empty() || !group[0]) return;
    DataSeries* s = group[0];
    const int n = s->size();
    if (n < 2) return;
    // One least-squares line for the whole walk.
    const LinearFit fit = s->fit();
    const double slope = fit.slope(), intercept = fit.intercept();
    // A residual standard deviation of 0 gives a limit of 0, so any point not exactly on the line
    // is removed.
    const double limit = k * fit.residualStdDev();
    std::vector<bool> remove(n, false);
    bool any = false;
    for (int i = n - 1; i >= 1; --i) {   // index 0 is never tested
        if (std::fabs(slope * s->x(i) + intercept - s->y(i)) > limit) {
            remove[i] = true;
            any = true;
        }
    }
    if (any) SeriesCompaction::applyGroup(group, remove);
}

void QCOpOutlierCheck::applyOne(DataSeries* series, double k) const
{
    apply(SeriesGroup{series}, k);
}
