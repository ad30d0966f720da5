#include "TimeAlignedTable.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

#include "DataSeries.h"

namespace {

const double kMissing = -999.0;

// Ascending x; a NaN x (never stored by a sound series) sorts after every
// number so that the order stays a strict weak ordering for the sort.
bool beforeByX(const IndexedPoint& a, const IndexedPoint& b)
{
    if (std::isnan(a.x()))
        return false;
    if (std::isnan(b.x()))
        return true;
    return a.lessByX(b);
}

}  // namespace

TimeAlignedTable::TimeAlignedTable()
    : rowCount_(0), firstRowFlagged_(false)
{
}

TimeAlignedTable::~TimeAlignedTable() = default;

void TimeAlignedTable::addSeries(const DataSeries& series)
{
    const int c = static_cast<int>(columns_.size());
    const std::vector<DataPoint>& source = series.points();
    std::vector<IndexedPoint> points;
    points.reserve(source.size());
    for (const DataPoint& p : source)
        points.emplace_back(p, c);  // y, x and flags
    columns_.push_back(std::move(points));
    names_.push_back(series.name());
}

void TimeAlignedTable::build()
{
    matrix_.clear();
    matrix_.shrink_to_fit();
    rowCount_ = 0;
    firstRowFlagged_ = false;

    // Each column in ascending x (stable: within one x its points keep the
    // series order, so the later one wins below). Series are kept sorted by
    // their producers, so this is as a rule a check only.
    for (auto& col : columns_) {
        if (!std::is_sorted(col.begin(), col.end(), beforeByX))
            std::stable_sort(col.begin(), col.end(), beforeByX);
    }

    // The distinct x values over all columns, ascending: a k-way merge of
    // the sorted columns (total log k). A NaN x (never stored by a sound
    // series) equals nothing and gets a row of its own at the end.
    typedef std::pair<double, std::size_t> Head;  // x, column
    auto later = [](const Head& a, const Head& b) { return b.first < a.first; };
    std::priority_queue<Head, std::vector<Head>, decltype(later)> heads(later);
    std::vector<std::size_t> next(columns_.size(), 0);
    std::size_t nanPoints = 0;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const auto& col = columns_[c];
        for (const IndexedPoint& p : col)
            if (std::isnan(p.x()))
                ++nanPoints;
        if (!col.empty() && !std::isnan(col[0].x()))
            heads.push(Head(col[0].x(), c));
    }
    std::vector<double> xs;
    while (!heads.empty()) {
        const Head h = heads.top();
        heads.pop();
        if (xs.empty() || !(xs.back() == h.first))
            xs.push_back(h.first);
        const auto& col = columns_[h.second];
        const std::size_t i = ++next[h.second];
        if (i < col.size() && !std::isnan(col[i].x()))
            heads.push(Head(col[i].x(), h.second));
    }
    const std::size_t numbered = xs.size();
    const std::size_t rows = numbered + nanPoints;
    if (rows == 0)
        return;
    if (rows > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return;  // more rows than an int counts: no table
    rowCount_ = static_cast<int>(rows);

    // One pass per column: its points walk along the row x values.
    matrix_.assign(columns_.size() * rows, kMissing);
    std::size_t nanRow = numbered;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        double* out = matrix_.data() + c * rows;
        std::size_t r = 0;
        for (const IndexedPoint& p : columns_[c]) {
            std::size_t row;
            if (std::isnan(p.x())) {
                row = nanRow++;
            } else {
                while (xs[r] < p.x())
                    ++r;
                row = r;
            }
            out[row] = p.y();
            if (row == 0 && (p.testFlags(1) || p.testFlags(2)))
                firstRowFlagged_ = true;
        }
    }
}

int TimeAlignedTable::rowCount() const
{
    return rowCount_;
}

int TimeAlignedTable::columnCount() const
{
    return static_cast<int>(columns_.size());
}

const double* TimeAlignedTable::column(int c) const
{
    // Columns added after the last build have no values yet.
    if (rowCount_ == 0 || c < 0
        || static_cast<std::size_t>(c) >= matrix_.size() / rowCount_)
        return nullptr;
    return matrix_.data() + static_cast<std::size_t>(c) * rowCount_;
}

const double* TimeAlignedTable::columnByName(const NameKey& name) const
{
    for (std::size_t c = 0; c < names_.size(); ++c) {
        if (names_[c].equals(name))
            return column(static_cast<int>(c));
    }
    return nullptr;
}

bool TimeAlignedTable::firstRowFlagged() const
{
    return firstRowFlagged_;
}
