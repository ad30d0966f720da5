#include "data/DataSeries.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <utility>

namespace {
const char* const DefaultName = "Unassigned";
}

DataSeries::DataSeries() : name_(DefaultName) {}

DataSeries::DataSeries(const NameKey& name) : name_(name) {}

DataSeries::DataSeries(const DataSeries& other) = default;

DataSeries::DataSeries(const DataSeries& other, const NameKey& newName) : DataSeries(other)
{
    name_ = newName;
}

DataSeries& DataSeries::operator=(const DataSeries& other) = default;

DataSeries::DataSeries(DataSeries&& other) noexcept
    : points_(std::move(other.points_)), name_(other.name_), sorted_(other.sorted_),
      fitStale_(other.fitStale_), fit_(other.fit_)
{
    other.points_.clear();
    other.sorted_ = true;
    other.fitStale_ = true;
}

DataSeries& DataSeries::operator=(DataSeries&& other) noexcept
{
    if (this == &other)
        return *this;
    points_ = std::move(other.points_);
    name_ = other.name_;
    sorted_ = other.sorted_;
    fitStale_ = other.fitStale_;
    fit_ = other.fit_;
    other.points_.clear();
    other.sorted_ = true;
    other.fitStale_ = true;
    return *this;
}

DataSeries::~DataSeries() = default;

int DataSeries::flags(int i) const
{
    assert(i >= 0 && i < size());
    return points_[i].flags();
}

const DataPoint& DataSeries::point(int i) const
{
    assert(i >= 0 && i < size());
    return points_[i];
}

void DataSeries::addFlags(int i, int bits)
{
    assert(i >= 0 && i < size());
    points_[i].addFlags(bits);
}

bool DataSeries::testFlags(int i, int bits) const
{
    assert(i >= 0 && i < size());
    return points_[i].testFlags(bits);
}

DataSeries::IndexRange DataSeries::movableRange(int bits) const
{
    assert(!points_.empty());
    const int n = size();
    return {(points_[0].flags() & bits) != 0 ? 1 : 0,
            (points_[n - 1].flags() & bits) != 0 ? n - 2 : n - 1};
}

double* DataSeries::xArray() const
{
    double* a = new double[points_.size()];
    for (std::size_t i = 0; i < points_.size(); ++i) a[i] = points_[i].x();
    return a;
}

double* DataSeries::yArray() const
{
    double* a = new double[points_.size()];
    for (std::size_t i = 0; i < points_.size(); ++i) a[i] = points_[i].y();
    return a;
}

std::vector<double> DataSeries::xValues() const
{
    std::vector<double> v;
    v.reserve(points_.size());
    for (const DataPoint& p : points_) v.push_back(p.x());
    return v;
}

std::vector<double> DataSeries::yValues() const
{
    std::vector<double> v;
    v.reserve(points_.size());
    for (const DataPoint& p : points_) v.push_back(p.y());
    return v;
}

// The reference definition: the first pair (i - 1, i), scanned from the
// front, that holds x decides.
bool DataSeries::scanYAt(double x, double maxGap, double& out) const
{
    const int n = size();
    if (n == 0) return false;
    if (n == 1) {
        if (points_[0].x() != x) return false;
        out = points_[0].y();
        return true;
    }
    for (int i = 1; i < n; ++i) {
        const double a = points_[i - 1].x();
        const double b = points_[i].x();
        if (x == a) {
            out = points_[i - 1].y();
            return true;
        }
        if (x == b) {
            out = points_[i].y();
            return true;
        }
        if ((a <= x && x <= b) || (b <= x && x <= a)) {
            if (std::fabs(b - a) > maxGap) return false;
            const double ya = points_[i - 1].y();
            out = ya + (points_[i].y() - ya) * (x - a) / (b - a);
            return true;
        }
    }
    return false;
}

bool DataSeries::xAt(double y, double& out) const
{
    // A scan: the y values of a series are not monotone, and the first
    // crossing from the front is the one asked for.
    const int n = size();
    if (n == 0) return false;
    if (n == 1) {
        if (points_[0].y() != y) return false;
        out = points_[0].x();
        return true;
    }
    for (int i = 1; i < n; ++i) {
        const double a = points_[i - 1].y();
        const double b = points_[i].y();
        if ((a <= y && y <= b) || (b <= y && y <= a)) {
            const double xa = points_[i - 1].x();
            const double xb = points_[i].x();
            if (a == b)
                out = 0.5 * (xa + xb);
            else
                out = xa + (xb - xa) * (y - a) / (b - a);
            return true;
        }
    }
    return false;
}

bool DataSeries::yAtExtrapolated(double x, double window, double& out) const
{
    const int n = size();
    if (n == 0) return false;
    const double first = points_[0].x();
    const double last = points_[n - 1].x();
    if (first <= x && x <= last) return yAt(x, window, out);

    // Least squares through the end points within window of x (ordinary
    // linear regression).
    int count = 0;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    auto take = [&](const DataPoint& p) {
        if (!(std::fabs(p.x() - x) <= window)) return false;
        ++count;
        sx += p.x();
        sy += p.y();
        sxx += p.x() * p.x();
        sxy += p.x() * p.y();
        return true;
    };
    if (x < first) {
        for (int i = 0; i < n && take(points_[i]); ++i) {}
    } else if (x > last) {
        for (int i = n - 1; i >= 0 && take(points_[i]); --i) {}
    } else {
        return false;                            // NaN x
    }
    if (count == 0) return false;
    if (count == 1) {
        out = sy;
        return true;
    }
    const double m = sx / count;
    const double q = sy / count;
    const double Sxx = sxx - count * m * m;
    const double Sxy = sxy - count * m * q;
    if (Sxx == 0.0) return false;
    out = q + (Sxy / Sxx) * (x - m);
    return true;
}

int DataSeries::searchLowerBound(double x) const
{
    // The first point with !(x(i) < x). Look-ups usually walk forward with
    // the samples of another series, often a few points at a time: gallop
    // from the latest answer (1, 2, 4, ... points) to bracket the new one,
    // then halve the bracket.
    const int n = size();
    if (n == 0) return 0;
    const DataPoint* p = points_.data();
    const auto before = [p, x](std::ptrdiff_t i) { return p[i].x() < x; };
    const std::ptrdiff_t h = std::clamp(recent_[latest_], 0, n - 1);
    std::ptrdiff_t lo = 0;  // the answer lies in [lo, hi]
    std::ptrdiff_t hi = n;
    if (before(h)) {
        lo = h + 1;
        for (std::ptrdiff_t step = 1;; step *= 2) {
            const std::ptrdiff_t c = h + step;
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
    latest_ = next_;
    next_ = (next_ + 1) % kRecentBounds;
    return recent_[latest_] = static_cast<int>(lo);
}

int DataSeries::scanLowerBound(double x) const
{
    for (int i = 0; i < size(); ++i)
        if (points_[i].x() >= x) return i;
    return size();
}

int DataSeries::upperBound(double x) const
{
    if (sorted_) {
        auto it = std::upper_bound(points_.begin(), points_.end(), x,
                                   [](double v, const DataPoint& p) { return v < p.x(); });
        return static_cast<int>(it - points_.begin());
    }
    for (int i = 0; i < size(); ++i)
        if (points_[i].x() > x) return i;
    return size();
}

LinearFit DataSeries::fit() const
{
    if (fitStale_) {
        fit_ = LinearFit(*this);
        fitStale_ = false;
    }
    return fit_;
}

void DataSeries::prepend(double y, double x)
{
    if (!points_.empty() && !(x <= points_.front().x())) sorted_ = false;
    growForInsert();
    points_.insert(points_.begin(), DataPoint(y, x));
    changed();
}

void DataSeries::growForInsert()
{
    // An insert into a full series takes 1/16 more room, not the doubling
    // of the vector: a launch or surface point put into a long series must
    // not double its memory. The growth is still geometric, so repeated
    // inserts stay amortised O(n) each (the shift dominates anyway).
    if (points_.size() == points_.capacity())
        points_.reserve(points_.size() + points_.size() / 16 + 4);
}

void DataSeries::reserve(int n)
{
    if (n > 0) points_.reserve(static_cast<std::size_t>(n));
}

int DataSeries::insertSorted(const DataPoint& p)
{
    // Before the first point whose x >= p.x: the lower bound when sorted.
    // A NaN x is never greater or equal: it goes to the end.
    int k = (p.x() == p.x()) ? lowerBound(p.x()) : size();
    if (sorted_) {
        if (!(k == 0 || points_[k - 1].x() <= p.x()) ||
            !(k == size() || p.x() <= points_[k].x()))
            sorted_ = false;
    }
    growForInsert();
    points_.insert(points_.begin() + k, p);
    changed();
    return k;
}

void DataSeries::erase(int i)
{
    assert(i >= 0 && i < size());
    if (i < 0 || i >= size()) return;
    points_.erase(points_.begin() + i);
    changed();
}

void DataSeries::clear()
{
    points_.clear();
    sorted_ = true;
    changed();
}

void DataSeries::eraseRange(int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, size());
    if (first >= last) return;
    points_.erase(points_.begin() + first, points_.begin() + last);
    changed();
}

void DataSeries::recheckSorted()
{
    sorted_ = true;
    for (std::size_t i = 1; i < points_.size(); ++i)
        if (!(points_[i - 1].x() <= points_[i].x())) {
            sorted_ = false;
            return;
        }
}

int DataSeries::eraseMarked(const std::vector<bool>& marked)
{
    const std::size_t n = points_.size();
    const std::size_t m = std::min(n, marked.size());
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (i < m && marked[i]) continue;
        if (out != i) points_[out] = points_[i];
        ++out;
    }
    const int removed = static_cast<int>(n - out);
    if (removed == 0) return 0;
    points_.resize(out);
    if (!sorted_) recheckSorted();
    changed();
    return removed;
}

int DataSeries::removeXValues(const std::vector<double>& xs)
{
    if (xs.empty() || points_.empty()) return 0;
    std::vector<double> keys(xs);
    if (!std::is_sorted(keys.begin(), keys.end())) std::sort(keys.begin(), keys.end());
    std::vector<bool> marked(points_.size(), false);
    if (sorted_) {
        // Merge walk over the two ascending lists.
        std::size_t k = 0;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const double x = points_[i].x();
            while (k < keys.size() && keys[k] < x) ++k;
            if (k == keys.size()) break;
            marked[i] = keys[k] == x;
        }
    } else {
        for (std::size_t i = 0; i < points_.size(); ++i)
            marked[i] = std::binary_search(keys.begin(), keys.end(), points_[i].x());
    }
    return eraseMarked(marked);
}

void DataSeries::removeBefore(double x)
{
    const int k = upperBound(x);
    if (k <= 1) return;      // nothing at or before x, or only the first point
    eraseRange(0, k - 1);
}

void DataSeries::removeAfter(double x)
{
    if (points_.size() <= 1) return;
    if (sorted_) {
        // Everything from the first point after x on, the first point kept.
        eraseRange(std::max(upperBound(x), 1), size());
        return;
    }
    std::vector<bool> marked(points_.size(), false);
    for (std::size_t i = 1; i < points_.size(); ++i) marked[i] = points_[i].x() > x;
    eraseMarked(marked);
}

void DataSeries::removeBetween(double x1, double x2)
{
    if (points_.empty() || x1 > x2) return;
    const int p = upperBound(x1);            // first point with x > x1
    if (p == size()) return;
    // Last point with x < x2, searched from the end down to index 0.
    int q = 0;
    if (sorted_) {
        q = std::max(lowerBound(x2) - 1, 0);
    } else {
        q = lastIndex();
        while (q > 0 && !(points_[q].x() < x2)) --q;
    }
    if (q == 0) return;
    // The points p .. q - 1; an empty or reversed range removes nothing.
    eraseRange(p, q);
}

std::vector<std::string> DataSeries::dump(int first, int last, const std::string& label) const
{
    std::vector<std::string> lines;
    if (last > lastIndex()) last = lastIndex();
    if (first < 0 || first > lastIndex()) return lines;

    const std::string& nm = name_.name();
    std::vector<char> buf(nm.size() + label.size() + 64);
    std::snprintf(buf.data(), buf.size(), "%s values for indices %d:%d %s\n", nm.c_str(), first,
                  last, label.c_str());
    lines.emplace_back(buf.data());
    for (int i = first; i <= last; ++i) {
        char line[720];   // %12.1e is short; %6.1f of any double fits 320 digits
        std::snprintf(line, sizeof line, "%12.1e (t %6.1f)", points_[i].y(), points_[i].x());
        lines.emplace_back(line);
    }
    return lines;
}

void DataSeries::commonPoints(const DataSeries& other, DataSeries& a, DataSeries& b) const
{
    DataSeries ra(name_);
    DataSeries rb(other.name_);
    const std::vector<DataPoint>& p = points_;
    const std::vector<DataPoint>& o = other.points_;
    // At most the shorter series' points are common (as a rule nearly all).
    ra.points_.reserve(std::min(p.size(), o.size()));
    rb.points_.reserve(std::min(p.size(), o.size()));
    std::size_t i = 0, j = 0;
    while (i < p.size() && j < o.size()) {
        const double xi = p[i].x();
        const double xj = o[j].x();
        if (xi < xj) {
            ++i;
        } else if (xj < xi) {
            ++j;
        } else if (xi == xj) {
            ra.append(p[i]);
            rb.append(o[j]);
            // The first point of a repeated x is the one taken.
            while (i < p.size() && p[i].x() == xi) ++i;
            while (j < o.size() && o[j].x() == xj) ++j;
        } else {
            // NaN x on either side matches nothing.
            if (xi != xi) ++i;
            if (xj != xj) ++j;
        }
    }
    a = std::move(ra);
    b = std::move(rb);
}

void DataSeries::commonPoints(const DataSeries& other, DataSeries& a) const
{
    DataSeries b;
    commonPoints(other, a, b);
}
