#pragma once
class DataSeries;

// Replaces a series' values by a smoothing spline of them (index 0 kept).
class QCOpSmooth {
public:
    virtual ~QCOpSmooth() = default;
    // wavelength in the unit of x (s). failed is set when the spline could
    // not be built; a series of 0 or 1 point is left alone and not failed.
    void apply(DataSeries* series, double wavelength, bool& failed) const;
};
