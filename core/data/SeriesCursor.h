#pragma once
#include <cmath>
#include <vector>

#include "data/DataSeries.h"

// A look-up position of its own in one DataSeries: yAt gives exactly what
// DataSeries::yAt gives for the same arguments (the same bracketing pair,
// the same interpolation), while remembering where its last answer was.
//
// A series remembers one position for all its callers; a step that looks
// up the same series at two or more times per sample (the two ends of a
// window around each sample, say) sends it back and forth across the
// window at every call. One cursor per such stream of times keeps each
// stream's position: times that grow from call to call cost O(1) each,
// a jump of d points O(log d) (a gallop from the last answer, either way).
//
// The series must outlive the cursor and keep its points while the cursor
// is in use (an edit between calls is allowed: the position is only a
// starting point, checked at every call). A series not known to be in
// non-decreasing x is looked up by the series itself. Not for concurrent
// use.
class SeriesCursor {
public:
    explicit SeriesCursor(const DataSeries& series) : series_(series) {}

    // Value at x (x in the series' x units, maxGap too): DataSeries::yAt.
    // (Inline: the steps that use a cursor call it once or more per point,
    // and as a rule the answer is the last one or the next point.)
    bool yAt(double x, double maxGap, double& out)
    {
        const std::vector<DataPoint>& p = series_.points();
        const int n = static_cast<int>(p.size());
        if (n < 2 || !series_.isSorted()) return series_.yAt(x, maxGap, out);
        int k = at_;
        if (k > 0 && k < n && p[k - 1].x() < x && !(p[k].x() < x)) {
        } else if (k + 1 < n && p[k].x() < x && !(p[k + 1].x() < x)) {
            at_ = ++k;
        } else {
            k = lowerBound(x);
        }
        return valueAt(k, x, maxGap, out);
    }

private:
    // First index with !(x(i) < x), size() when none: DataSeries::lowerBound.
    int lowerBound(double x);
    // DataSeries::yAt from its lower bound k.
    bool valueAt(int k, double x, double maxGap, double& out) const
    {
        // As in DataSeries::yAt: the pair ending at the first point with
        // x(k) >= x; an exact match gives y(k), otherwise (k - 1, k) is
        // interpolated linearly, within maxGap.
        const std::vector<DataPoint>& points = series_.points();
        if (k == static_cast<int>(points.size())) return false;
        const DataPoint& pk = points[k];
        if (pk.x() == x) {
            out = pk.y();
            return true;
        }
        if (k == 0) return false;
        const DataPoint& pa = points[k - 1];
        const double a = pa.x();
        const double b = pk.x();
        if (!(a <= x && x <= b)) return false;   // NaN x
        if (std::fabs(b - a) > maxGap) return false;
        out = pa.y() + (pk.y() - pa.y()) * (x - a) / (b - a);
        return true;
    }

    const DataSeries& series_;
    int at_ = 0;   // last lower bound found
};
