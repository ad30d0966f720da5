#pragma once
#include "qc/SeriesGroup.h"

// Removes points farther than a deviation from a smoothing spline.
class QCOpFilterCheck {
public:
    virtual ~QCOpFilterCheck() = default;
    // wavelength in s, deviation in the series' unit. failed is set when the
    // spline could not be built (and then nothing changes); a series of two
    // points or fewer is left alone and not failed.
    void apply(const SeriesGroup& group, double wavelength, double deviation,
               bool& failed) const;
    void applyOne(DataSeries* series, double wavelength, double deviation,
                  bool& failed) const;
};
