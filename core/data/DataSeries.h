#pragma once

#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "data/DataPoint.h"
#include "data/LinearFit.h"
#include "data/NameKey.h"

// A named list of DataPoint, in ascending x by convention (readers and QC
// steps keep it so; prepend and append do not check). x is as a rule the
// time in seconds since launch, y the value in its series' unit. Missing
// values are never stored: a gap in the data is a gap in x.
//
// Look-ups at an x use a binary search while the points are known to be in
// non-decreasing x (tracked in O(1) by every edit), and fall back to a
// front-to-back scan otherwise; both give the same answer. The last few
// indexes found are remembered, so look-ups that walk forward cost O(1)
// each, also when a caller walks up to kRecentBounds places of the series
// at once (a window's two ends, say; the class is not for concurrent use).
// Removals of many points are done in one pass.
//
// Indices passed to x(), y(), flags(), setY(), addFlags(), testFlags(),
// point() and erase() must exist.
class DataSeries {
public:
    DataSeries();                                        // name "Unassigned"
    explicit DataSeries(const NameKey& name);
    DataSeries(const DataSeries& other);
    DataSeries(const DataSeries& other, const NameKey& newName);
    DataSeries& operator=(const DataSeries& other);
    // Moves take the points without copying them (O(1)); the moved-from
    // series is left empty, with its name.
    DataSeries(DataSeries&& other) noexcept;
    DataSeries& operator=(DataSeries&& other) noexcept;
    virtual ~DataSeries();

    const NameKey& name() const { return name_; }
    void setName(const NameKey& name) { name_ = name; }

    int size() const { return static_cast<int>(points_.size()); }
    int lastIndex() const { return size() - 1; }         // -1 when empty
    bool empty() const { return points_.empty(); }

    // (The accessors and append are inline: the QC steps call them once or
    // more per point.)
    double x(int i) const { assert(i >= 0 && i < size()); return points_[i].x(); }
    double y(int i) const { assert(i >= 0 && i < size()); return points_[i].y(); }
    int flags(int i) const;
    const DataPoint& point(int i) const;
    const std::vector<DataPoint>& points() const { return points_; }
    void setY(int i, double y)                           // marks the fit stale
    {
        assert(i >= 0 && i < size());
        points_[i].setY(y);
        changed();
    }
    void addFlags(int i, int bits);                      // fit untouched
    bool testFlags(int i, int bits) const;

    // The movable range: the indexes a correction may change, both ends
    // included. It starts at 1 when the first point carries any of bits,
    // else at 0, and ends at size() - 2 when the last point carries any of
    // them, else at size() - 1. The series must have points.
    struct IndexRange {
        int first;
        int last;
    };
    IndexRange movableRange(int bits = DataPoint::kAnyFlag) const;

    // New arrays of size() doubles; the caller frees them with delete[].
    double* xArray() const;
    double* yArray() const;
    // The same values as vectors.
    std::vector<double> xValues() const;
    std::vector<double> yValues() const;

    // Value at x by linear interpolation between the bracketing points;
    // false when x is outside the series or the bracketing points are more
    // than maxGap apart (an exact match of x needs no gap; a gap equal to
    // maxGap is bridged). maxGap in x units.
    // (Inline, with the look-up: the QC steps ask it at every sample.)
    bool yAt(double x, double maxGap, double& out) const
    {
        if (size() < 2 || !sorted_) return scanYAt(x, maxGap, out);
        return yAtBound(lowerBound(x), x, maxGap, out);
    }
    // yAt(x, maxGap, out) of a series in order of two points or more, given
    // k = lowerBound(x).
    bool yAtBound(int k, double x, double maxGap, double& out) const
    {
        // For non-decreasing x the first bracketing pair of the scan is the
        // one ending at the first point with x(k) >= x: an exact match there
        // gives y(k) (also for k = 0), otherwise (k - 1, k) is interpolated.
        if (k == size()) return false;
        const DataPoint& pk = points_[k];
        if (pk.x() == x) {
            out = pk.y();
            return true;
        }
        if (k == 0) return false;
        const DataPoint& pa = points_[k - 1];
        const double a = pa.x();
        const double b = pk.x();
        if (!(a <= x && x <= b)) return false;     // NaN x
        if (std::fabs(b - a) > maxGap) return false;
        out = pa.y() + (pk.y() - pa.y()) * (x - a) / (b - a);
        return true;
    }
    // x at which the series first passes y (first bracketing pair from the
    // front; no gap limit; mean of the pair's x when both y are equal).
    bool xAt(double y, double& out) const;
    // Inside the series' x range: yAt(x, window). Outside it: the
    // least-squares line through the end points within window of x (one
    // point: its y). window in x units.
    bool yAtExtrapolated(double x, double window, double& out) const;

    // First index with x(i) >= x / with x(i) > x; size() when none.
    int lowerBound(double x) const
    {
        if (!sorted_) return scanLowerBound(x);
        // A remembered answer that is still the answer, or the point after
        // it: x(h - 1) < x <= x(h) (as a walk moves on by one sample).
        const int n = size();
        const DataPoint* p = points_.data();
        for (int j = 0; j < kRecentBounds; ++j) {
            const int h = recent_[j];
            if (h >= n) continue;
            if (p[h].x() < x) {
                if (h + 1 == n) return n;
                if (!(p[h + 1].x() < x)) {
                    latest_ = j;
                    return recent_[j] = h + 1;
                }
            } else if (h == 0 || p[h - 1].x() < x) {
                latest_ = j;
                return h;
            }
        }
        return searchLowerBound(x);
    }
    int upperBound(double x) const;
    // True while the points are known to be in non-decreasing x.
    bool isSorted() const { return sorted_; }

    // Least-squares line of all points, recomputed only after a change.
    LinearFit fit() const;

    void prepend(double y, double x);                    // flags 0
    void append(double y, double x) { append(DataPoint(y, x)); }   // flags 0
    void append(const DataPoint& p)                      // keeps p's flags
    {
        if (!points_.empty() && !(points_.back().x() <= p.x())) sorted_ = false;
        points_.push_back(p);
        changed();
    }
    void reserve(int n);
    // Inserts p before the first point whose x >= p.x (at the end when
    // none), keeping its flags; returns the index where p now stands.
    int insertSorted(const DataPoint& p);

    void erase(int i);
    void clear();
    // Removes the points first .. last - 1 (clamped to the series; nothing
    // when the range is empty or reversed).
    void eraseRange(int first, int last);
    // Removes every point i with marked[i] true, in one pass (indices past
    // the end of marked are kept). Returns the number removed.
    int eraseMarked(const std::vector<bool>& marked);
    // Removes every point whose x equals one of xs (any order), in one pass.
    // Returns the number removed.
    int removeXValues(const std::vector<double>& xs);

    // Removes the points before the last point at or before x (that point
    // becomes the first); nothing when no point is at or before x.
    void removeBefore(double x);
    // Removes every point with x(i) > x, except that the first point always
    // stays.
    void removeAfter(double x);
    // Removes the points after x1 up to, not including, the last point
    // before x2: the points up to x1, the last point before x2 and all from
    // x2 on stay. Nothing for an empty series, x1 > x2 or an empty range.
    void removeBetween(double x1, double x2);

    // Text lines: "<name> values for indices <first>:<last> <label>\n",
    // then "%12.1e (t %6.1f)" of y and x per index. last is lowered to
    // lastIndex(); an invalid first gives an empty list.
    std::vector<std::string> dump(int first, int last, const std::string& label) const;

    // The points at the x values present in both series (exact equality,
    // first point of a repeated x), found by one merge walk in ascending x.
    // a receives this series' points (named like this series), b the other's
    // (named like other); the two are index-aligned, flags kept.
    void commonPoints(const DataSeries& other, DataSeries& a, DataSeries& b) const;
    void commonPoints(const DataSeries& other, DataSeries& a) const;

private:
    void changed() { fitStale_ = true; }
    void growForInsert();
    // yAt of a series with fewer than two points or out of order.
    bool scanYAt(double x, double maxGap, double& out) const;
    // lowerBound by a search from the latest answer / by a scan.
    int searchLowerBound(double x) const;
    int scanLowerBound(double x) const;
    void recheckSorted();

    std::vector<DataPoint> points_;
    NameKey name_;
    bool sorted_ = true;
    // The lower bounds found last, each kept while a walk moves it on
    // (any values are safe: each is checked before it is used, and a
    // series' edits need not touch them). latest_ is the slot of the latest
    // answer, where a search starts; a search's answer goes to slot next_,
    // which then moves on round the slots.
    static constexpr int kRecentBounds = 4;
    mutable int recent_[kRecentBounds] = {};
    mutable int latest_ = 0;
    mutable int next_ = 0;
    mutable bool fitStale_ = true;
    mutable LinearFit fit_;
};
