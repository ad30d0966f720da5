#pragma once
#include "qc/SeriesGroup.h"

// Removes points far from the series' least-squares line.
class QCOpOutlierCheck {
public:
    virtual ~QCOpOutlierCheck() = default;
    // k: limit in multiples of the fit's residual standard deviation.
    void apply(const SeriesGroup& group, double k) const;
    void applyOne(DataSeries* series, double k) const;
};
