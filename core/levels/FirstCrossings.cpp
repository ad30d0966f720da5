/*
 * Precomputes, for every value, the index of the first point that completes an enclosing pair. xAt
 * then only interpolates within that pair. When the data are unsuitable, scan_ sends each look-up
 * to DataSeries::xAt instead.
 */
#include "levels/FirstCrossings.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "data/DataSeries.h"

FirstCrossings::FirstCrossings(const DataSeries* series, const std::vector<double>& values)
    : series_(series), values_(values), pair_(values.size(), 0)
{
    const int n = series ? series->size() : 0;
    // An empty series leaves every pair_ entry 0, so each look-up gives false.
    if (n == 0)
        return;
    bool numbers = n >= 2;
    for (double v : values)
        numbers = numbers && !std::isnan(v);
    for (int i = 0; i < n && numbers; ++i)
        numbers = !std::isnan(series->y(i));
    if (!numbers) {
        scan_ = true;
        return;
    }

    // The values in ascending order; those at or below the first y (up to
    // lo) are reached from above by the least y so far, the others (from
    // hi) from below by the largest.
    const int m = static_cast<int>(values.size());
    std::vector<int> order(m);
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return values[a] < values[b]; });
    const double y0 = series->y(0);
    int hi = 0;
    while (hi < m && values[order[hi]] <= y0)
        ++hi;
    int lo = hi - 1;
    double least = y0, largest = y0;
    // Stops once every value has its pair. Example: y 1000, 990, 980 and values 985, 995 (both at
    // or below 1000). Point 1 brings least to 990 and gives 995 pair 1; point 2 brings least to
    // 980 and gives 985 pair 2.
    for (int i = 1; i < n && (lo >= 0 || hi < m); ++i) {
        const double y = series->y(i);
        least = std::min(least, y);
        largest = std::max(largest, y);
        while (lo >= 0 && values[order[lo]] >= least)
            pair_[order[lo--]] = i;
        while (hi < m && values[order[hi]] <= largest)
            pair_[order[hi++]] = i;
    }
}

bool FirstCrossings::xAt(int k, double& out) const
{
    if (!series_)
        return false;
    const double y = values_[k];
    if (scan_)
        return series_->xAt(y, out);
    const int i = pair_[k];
    if (i == 0)
        return false;
    const double a = series_->y(i - 1);
    const double b = series_->y(i);
    const double xa = series_->x(i - 1);
    const double xb = series_->x(i);
    // Example: y 990 then 980 at x 10 and 20, with value 985, gives 10 + 10 × (-5) / (-10) = 15.
    if (a == b)
        out = 0.5 * (xa + xb);
    else
        out = xa + (xb - xa) * (y - a) / (b - a);
    return true;
}
