#include "qc/QCOpBuddyCheck.h"

#include <cmath>
#include <vector>

#include "data/DataSeries.h"
#include "qc/SeriesCompaction.h"

void QCOpBuddyCheck::apply(const SeriesGroup& group, double limit) const
{
    if (group.empty() || !group[0]) return;
    const DataSeries* s = group[0];
    const int n = s->size();
    if (n <= 3) return;
    std::vector<bool> remove(n, false);
    bool any = false;
    // Window (left, middle, right) with right from 2 to n - 2; a marked
    // middle point still serves as the next left neighbour.
    for (int r = 2; r <= n - 2; ++r) {
        const int m = r - 1, l = r - 2;
        const double dt1 = s->x(m) - s->x(l), dt2 = s->x(r) - s->x(m);
        // Two points at one time have no slope between them: such a window
        // is not judged.
        if (dt1 == 0.0 || dt2 == 0.0) continue;
        const double s1 = (s->y(m) - s->y(l)) / dt1;
        const double s2 = (s->y(r) - s->y(m)) / dt2;
        if (std::fabs(s1) > limit && std::fabs(s2) > limit) {
            remove[m] = true;
            any = true;
        }
    }
    if (any) SeriesCompaction::applyGroup(group, remove);
}

void QCOpBuddyCheck::applyOne(DataSeries* series, double limit) const
{
    apply(SeriesGroup{series}, limit);
}
