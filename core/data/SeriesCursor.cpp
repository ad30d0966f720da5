/*
 * Finds the first point whose x is not below a given x. It gallops from the cursor's last answer
 * to bracket it, bisects the bracket, and stores the result in at_ as the next starting point.
 */
#include "data/SeriesCursor.h"

#include <algorithm>
#include <cstddef>

int SeriesCursor::lowerBound(double x)
{
    const std::vector<DataPoint>& points = series_.points();
    const std::ptrdiff_t n = static_cast<std::ptrdiff_t>(points.size());
    const DataPoint* p = points.data();
    const auto before = [p, x](std::ptrdiff_t i) { return p[i].x() < x; };
    // at_ may lie past the end if the series shrank between calls; clamping makes h a valid start
    // index.
    const std::ptrdiff_t h = std::clamp<std::ptrdiff_t>(at_, 0, n - 1);
    // The answer lies in [lo, hi]: gallop from the last answer (1, 2, 4,
    // ... points either way) to bracket it, then halve the bracket.
    std::ptrdiff_t lo = 0;
    std::ptrdiff_t hi = n;
    if (before(h)) {
        lo = h + 1;
        for (std::ptrdiff_t step = 1;; step *= 2) {
            const std::ptrdiff_t c = h + step;
            // Running off the end leaves hi at n, meaning no point is at or beyond x.
            if (c >= n) break;
            if (!before(c)) {
                hi = c;
                break;
            }
            lo = c + 1;
        }
    } else {
        hi = h;
        for (std::ptrdiff_t step = 1;; step *= 2) {
            const std::ptrdiff_t c = h - step;
            // Running off the front leaves lo at 0.
            if (c < 0) break;
            if (before(c)) {
                lo = c + 1;
                break;
            }
            hi = c;
        }
    }
    while (lo < hi) {
        const std::ptrdiff_t mid = lo + (hi - lo) / 2;
        if (before(mid))
            lo = mid + 1;
        else
            hi = mid;
    }
    return at_ = static_cast<int>(lo);
}
