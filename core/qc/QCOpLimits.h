#pragma once
#include "SeriesGroup.h"

class DataSeries;

// Floor and range checks on values (in the series' unit).
class QCOpLimits {
public:
    virtual ~QCOpLimits() = default;
    // Every value below the floor becomes the floor.
    void raiseToFloor(DataSeries* series, double floor) const;
    // Removes every point whose value lies outside [low, high]; a first or
    // last point flagged 1 or 2 is kept. Returns the number removed.
    int rangeCheck(DataSeries* series, double low, double high) const;
    // Judges the group's first series: a point whose absolute value exceeds
    // the limit is removed from every series of the group (flagged launch
    // and surface ends kept). Returns the number removed.
    int rangeCheckGroup(const SeriesGroup& group, double limit) const;
};
