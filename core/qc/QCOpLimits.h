#pragma once
#include "qc/SeriesGroup.h"

class DataSeries;

// Floor and range checks on values (in the series' unit).
class QCOpLimits {
public:
    // The ranges of the limit checks: pressure hPa, temperature deg C, RH %,
    // wind speed m/s and direction degrees.
    static constexpr double pressureLow = 1.0, pressureHigh = 1200.0;
    static constexpr double temperatureLow = -100.0, temperatureHigh = 50.0;
    static constexpr double rhLow = 0.0, rhHigh = 100.0;
    static constexpr double windSpeedLimit = 150.0, windDirectionLimit = 360.0;

    virtual ~QCOpLimits() = default;
    // Every value below the floor becomes the floor (a NaN stays NaN).
    void raiseToFloor(DataSeries* series, double floor) const;
    // Every value above the ceiling becomes the ceiling (a NaN stays NaN).
    void lowerToCeiling(DataSeries* series, double ceiling) const;
    // Removes every point whose value lies outside [low, high] (a NaN value
    // included). Every point flagged 1 (launch) or 2 (surface) is kept
    // whatever its value and wherever it stands in the series. Returns the
    // number removed.
    int rangeCheck(DataSeries* series, double low, double high) const;
    // Judges the group's first series against [0, limit]: a point whose
    // value is negative, above the limit or NaN is removed from every series
    // of the group; every point of the first series flagged 1 or 2 is kept.
    // Returns the number removed.
    int rangeCheckGroup(const SeriesGroup& group, double limit) const;
};
