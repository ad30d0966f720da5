#pragma once

#include <algorithm>
#include <vector>

#include "data/DataPoint.h"
#include "data/DataSeries.h"

// Look-ups of one series by a walk that keeps its own place: the answers of
// DataSeries::yAt, without touching the series (whose own look-ups remember
// their answers in it), so that walks on several threads may read one
// series at the same time while nothing edits it. A look-up costs O(1)
// while x moves a few points at a time, either way; farther it searches
// the series (O(log n)).
class SeriesWalk {
public:
    explicit SeriesWalk(const DataSeries& series) : series_(series) {}

    // DataSeries::yAt(x, maxGap, out); maxGap in x units.
    bool yAt(double x, double maxGap, double& out)
    {
        // A series out of order, or of fewer than two points, is scanned
        // by the series itself, which then remembers nothing.
        if (series_.size() < 2 || !series_.isSorted()) return series_.yAt(x, maxGap, out);
        return series_.yAtBound(lowerBound(x), x, maxGap, out);
    }

private:
    // DataSeries::lowerBound(x) of a series in order: the index k with
    // x(k - 1) < x (or k = 0) and !(x(k) < x) (or k = size()).
    int lowerBound(double x)
    {
        const std::vector<DataPoint>& p = series_.points();
        const int n = series_.size();
        int k = std::min(place_, n);
        for (int step = 0; step < kNearSteps; ++step) {
            if (k > 0 && !(p[k - 1].x() < x))
                --k;
            else if (k < n && p[k].x() < x)
                ++k;
            else
                return place_ = k;
        }
        const auto first = std::partition_point(
            p.begin(), p.end(), [x](const DataPoint& q) { return q.x() < x; });
        return place_ = static_cast<int>(first - p.begin());
    }

    static constexpr int kNearSteps = 8;   // points walked before a search

    const DataSeries& series_;
    int place_ = 0;                        // the latest lower bound
};
