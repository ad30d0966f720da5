#pragma once
#include "qc/SeriesGroup.h"

// Removes single points that jump away from both neighbours.
class QCOpBuddyCheck {
public:
    virtual ~QCOpBuddyCheck() = default;
    // limit: slope limit in value units per second. A window in which two
    // neighbours share one time is not judged.
    void apply(const SeriesGroup& group, double limit) const;
    void applyOne(DataSeries* series, double limit) const;
};
