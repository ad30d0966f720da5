#pragma once

#include <vector>

class DataSeries;

// Where a series first passes each of several values (the mandatory
// pressures, hPa, of a pressure series), all found in one walk over the
// series: for each value the same answer as DataSeries::xAt, bit for bit.
//
// Rule (DataSeries::xAt): the first pair of consecutive points, from the
// front, whose y values enclose the value; the x (s) interpolated linearly
// there, the middle of the pair when both y are equal. Walked once: a value
// at or below the first point's y is first enclosed where the least y so
// far reaches it, one above it where the largest y so far does (the pair
// before was wholly on the far side). O(n + m log m) for n points and m
// values, against O(n m) for a scan per value.
//
// A series with fewer than two points or a y that is not a number, or a
// value that is not a number, leaves every look-up to DataSeries::xAt.
class FirstCrossings {
public:
    // series may be null (nothing passes any value). Neither argument is
    // kept beyond the series pointer, which must outlive this.
    FirstCrossings(const DataSeries* series, const std::vector<double>& values);

    // The x at which the series first passes values[k]; false when it
    // never does.
    bool xAt(int k, double& out) const;

private:
    const DataSeries* series_;
    std::vector<double> values_;
    bool scan_ = false;            // every look-up by DataSeries::xAt
    // The second point of the first enclosing pair of each value, 0 none.
    std::vector<int> pair_;
};
