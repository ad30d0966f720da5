#pragma once

#include "data/DataPoint.h"

// A DataPoint that remembers the index (column) of the series it came from;
// used when several series are merged on x.
class IndexedPoint final : public DataPoint {
public:
    IndexedPoint() = default;
    IndexedPoint(double y, double x, int column) : DataPoint(y, x), column_(column) {}
    IndexedPoint(const DataPoint& p, int column) : DataPoint(p), column_(column) {}

    int column() const { return column_; }

private:
    int column_ = 0;
};
