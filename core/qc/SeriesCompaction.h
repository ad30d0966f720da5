#pragma once
#include <vector>

#include "qc/SeriesGroup.h"

class DataSeries;

// Mark-then-compact removal of points: one pass over a series (or every
// series of a group) removes every index whose mark is set, keeping the
// order of the others. Linear in the series length.
class SeriesCompaction {
public:
    virtual ~SeriesCompaction() = default;
    // remove[i] != 0 removes point i; indexes past the mask's end are kept.
    // Returns the number of points removed.
    static int apply(DataSeries* series, const std::vector<bool>& remove);
    static void applyGroup(const SeriesGroup& group, const std::vector<bool>& remove);
    // Whether the point at i carries any of the bits (DataPoint's flags).
    static bool hasAnyFlag(const DataSeries* series, int i, int bits);
};
