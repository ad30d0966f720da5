#include "TimeAlignedTable.h"

#include <algorithm>
#include <cmath>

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

    std::size_t total = 0;
    for (const auto& col : columns_)
        total += col.size();
    std::vector<IndexedPoint> all;
    all.reserve(total);
    for (const auto& col : columns_)
        all.insert(all.end(), col.begin(), col.end());

    // One sort over all points; stable so that, within one x, the points of
    // a column keep their series order and the later one wins below.
    std::stable_sort(all.begin(), all.end(), beforeByX);

    int rows = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i == 0 || !(all[i].x() == all[i - 1].x()))
            ++rows;
    }
    rowCount_ = rows;
    if (rows == 0)
        return;

    matrix_.assign(columns_.size() * static_cast<std::size_t>(rows), kMissing);
    int r = -1;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const IndexedPoint& p = all[i];
        if (i == 0 || !(p.x() == all[i - 1].x()))
            ++r;
        matrix_[static_cast<std::size_t>(p.column()) * rows + r] = p.y();
        if (r == 0 && (p.testFlags(1) || p.testFlags(2)))
            firstRowFlagged_ = true;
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
