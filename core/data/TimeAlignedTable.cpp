#include "data/TimeAlignedTable.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <utility>

#include "data/DataConstants.h"
#include "data/DataSeries.h"

namespace {

// Ascending x; a NaN x (never stored by a sound series) sorts after every
// number so that the order stays a strict weak ordering for the sort.
bool beforeByX(const DataPoint& a, const DataPoint& b)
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
    columns_.push_back(&series);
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
    // their producers, so this is as a rule a check only, made in the first
    // walk over the column below; an unsorted one is sorted in a copy (a
    // deque: the columns refer to its copies while more are made).
    std::deque<std::vector<DataPoint>> sortedCopies;
    std::vector<const std::vector<DataPoint>*> columns;
    columns.reserve(columns_.size());
    for (const DataSeries* series : columns_)
        columns.push_back(&series->points());

    // The distinct x values over all columns, ascending: the first column's,
    // then each further column merged in (one walk per column, n k in all
    // for k columns; a column whose values are all rows already, as a rule
    // every column after the times, is only walked). A NaN x (never stored
    // by a sound series) equals nothing and gets a row of its own at the
    // end.
    std::size_t nanPoints = 0;
    std::vector<double> xs;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The walk counts the x values that are no row yet (each once), and
        // sees whether the column is in ascending x (beforeByX: no number
        // after a greater one or after a NaN); false when it is not.
        std::size_t added = 0;
        std::size_t nans = 0;
        auto walk = [&xs, &added, &nans](const std::vector<DataPoint>& points) {
            std::size_t r = 0;
            double lastAdded = 0.0;
            double previous = -std::numeric_limits<double>::infinity();
            for (const DataPoint& p : points) {
                const double x = p.x();
                if (std::isnan(x)) {
                    ++nans;
                    previous = x;
                    continue;
                }
                if (!(previous <= x))
                    return false;
                previous = x;
                while (r < xs.size() && xs[r] < x)
                    ++r;
                if ((r == xs.size() || !(xs[r] == x)) && (added == 0 || !(lastAdded == x))) {
                    ++added;
                    lastAdded = x;
                }
            }
            return true;
        };
        // As a rule a column after the times has just their x values: then
        // there is nothing to add (no NaN, in order), seen by comparing.
        const std::vector<DataPoint>& points = *columns[c];
        if (c > 0 && points.size() == xs.size()) {
            std::size_t i = 0;
            while (i < points.size() && points[i].x() == xs[i])
                ++i;
            if (i == points.size())
                continue;
        }
        if (!walk(points)) {
            sortedCopies.emplace_back(*columns[c]);
            std::stable_sort(sortedCopies.back().begin(), sortedCopies.back().end(), beforeByX);
            columns[c] = &sortedCopies.back();
            added = 0;
            nans = 0;
            walk(*columns[c]);
        }
        nanPoints += nans;
        const auto& col = *columns[c];
        if (added == 0)
            continue;
        // The union of the rows so far and this column's x values, each once,
        // in a vector of just that size.
        std::vector<double> merged;
        merged.reserve(xs.size() + added);
        std::size_t i = 0;
        for (const DataPoint& p : col) {
            const double x = p.x();
            if (std::isnan(x))
                continue;
            for (; i < xs.size() && !(x < xs[i]); ++i)
                if (merged.empty() || !(merged.back() == xs[i]))
                    merged.push_back(xs[i]);
            if (merged.empty() || !(merged.back() == x))
                merged.push_back(x);
        }
        for (; i < xs.size(); ++i)
            if (merged.empty() || !(merged.back() == xs[i]))
                merged.push_back(xs[i]);
        xs.swap(merged);
    }
    const std::size_t numbered = xs.size();
    const std::size_t rows = numbered + nanPoints;
    if (rows == 0)
        return;
    if (rows > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return;  // more rows than an int counts: no table
    rowCount_ = static_cast<int>(rows);

    // One pass per column: its points walk along the row x values.
    matrix_.assign(columns.size() * rows, kMissingValue);
    std::size_t nanRow = numbered;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        double* out = matrix_.data() + c * rows;
        const std::vector<DataPoint>& points = *columns[c];
        // As a rule the points are the rows themselves, one each: copied
        // while they are; the walk below goes on from the first that is not.
        std::size_t first = 0;
        while (first < points.size() && first < numbered && points[first].x() == xs[first]) {
            out[first] = points[first].y();
            ++first;
        }
        if (first > 0 && (points[0].flags() & DataPoint::kObservationFlags) != 0)
            firstRowFlagged_ = true;
        std::size_t r = first > 0 ? first - 1 : 0;
        for (std::size_t k = first; k < points.size(); ++k) {
            const DataPoint& p = points[k];
            std::size_t row;
            if (std::isnan(p.x())) {
                row = nanRow++;
            } else {
                while (xs[r] < p.x())
                    ++r;
                row = r;
            }
            out[row] = p.y();
            if (row == 0 && (p.flags() & DataPoint::kObservationFlags) != 0)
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
