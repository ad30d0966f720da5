#pragma once

#include <cmath>

#include "data/DataSeries.h"

// Looks one series up at a run of times that mostly move one way (the
// samples of another series, upwards or downwards in time), keeping its
// place between look-ups: the same answers as DataSeries::yAt, bit for bit,
// found by stepping from the last point instead of by a search each time.
//
// yAt(t) is the series' linear interpolation at t (s) between the points
// that bracket it, or a point's own value at its time, across a gap of at
// most maxGap (s); false outside the series or across a wider gap. A series
// that is not sorted by time, has fewer than two points, or a time that is
// not a number is left to DataSeries::yAt; a step of more than kMostSteps
// points is a search (DataSeries::lowerBound), so a look-up costs O(log n)
// at worst and O(1) while the times move a few points at a time.
class SeriesWalk {
public:
    SeriesWalk(const DataSeries& series, double maxGap)
        : s_(series), n_(series.size()), maxGap_(maxGap),
          walk_(series.isSorted() && series.size() >= 2)
    {
    }

    bool yAt(double t, double& out)
    {
        if (!walk_ || std::isnan(t))
            return s_.yAt(t, maxGap_, out);
        // k_: the first point whose time is not before t.
        int steps = 0;
        while (k_ < n_ && s_.x(k_) < t && ++steps <= kMostSteps)
            ++k_;
        while (k_ > 0 && !(s_.x(k_ - 1) < t) && ++steps <= kMostSteps)
            --k_;
        if (steps > kMostSteps)
            k_ = s_.lowerBound(t);
        if (k_ == n_)
            return false;
        const double b = s_.x(k_);
        if (b == t) {
            out = s_.y(k_);
            return true;
        }
        if (k_ == 0)
            return false;
        const double a = s_.x(k_ - 1);
        if (!(a <= t && t <= b))
            return false;
        if (std::fabs(b - a) > maxGap_)
            return false;
        const double ya = s_.y(k_ - 1);
        out = ya + (s_.y(k_) - ya) * (t - a) / (b - a);
        return true;
    }

private:
    static constexpr int kMostSteps = 32;

    const DataSeries& s_;
    const int n_;
    const double maxGap_;
    const bool walk_;
    int k_ = 0;
};
