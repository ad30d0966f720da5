#pragma once

#include <vector>

#include "data/NameKey.h"

class DataSeries;

// Several series laid side by side in rows of equal x: one column per added
// series, one row per distinct x value over all of them (ascending), and
// -999 where a series has no point at a row's x. The x values themselves are
// not kept: callers add a time series first so that column 0 holds the times
// (seconds since launch). Cell values keep the units of their series.
class TimeAlignedTable
{
public:
    TimeAlignedTable();
    virtual ~TimeAlignedTable();

    TimeAlignedTable(const TimeAlignedTable&) = delete;
    TimeAlignedTable& operator=(const TimeAlignedTable&) = delete;

    // Appends a column of the series' points. The series is referred to,
    // not copied: it must stay alive and unchanged until the table's last
    // build() (the built columns hold their own values).
    void addSeries(const DataSeries& series);

    // Makes the rows from all columns added so far (one merge, one pass per
    // column; a column whose series is not in ascending x is sorted in a
    // copy of its own).
    void build();

    int rowCount() const;
    int columnCount() const;

    // The rowCount values of column c in ascending row order; null before a
    // build with rows, or when c is not a column.
    const double* column(int c) const;

    // The values of the first column whose series had that name; null when
    // there is none.
    const double* columnByName(const NameKey& name) const;

    // True when a point of the first row is a launch (flag 1) or surface
    // (flag 2) observation.
    bool firstRowFlagged() const;

private:
    std::vector<const DataSeries*> columns_;
    std::vector<NameKey> names_;
    int rowCount_;
    std::vector<double> matrix_;  // column-major: column c at row r is c * rowCount + r
    bool firstRowFlagged_;
};
