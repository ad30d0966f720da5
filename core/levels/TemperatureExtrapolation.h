#pragma once

class DataSeries;

// The temperature just beyond an end of the data, for the levels whose
// altitude is extrapolated (Levels::extrapolationStep: the surface pressure
// of a sonde that did not reach the ground, the mandatory levels just beyond
// either end of the data).
//
// Rule: the temperature at p2 continues the profile by its difference over
// the mirrored interval, with Tm the temperature at the time the pressure
// series passes p1 - (p2 - p1):
//     T2 = T1 + (T1 - Tm) / (p2 - p1)
// An interval below 0.01 hPa is no extrapolation (T2 = T1): the mirrored
// difference over so short an interval is noise, and dividing by it makes
// the result explode.
//
// Units: pressure hPa, temperature deg C. The temperature look-up bridges
// gaps of at most 60 s.
//
// Source: the continuation is this system's own.
class TemperatureExtrapolation {
public:
    // The series are not owned; either may be null (nothing extrapolates).
    TemperatureExtrapolation(const DataSeries* pressure, const DataSeries* temperature)
        : pres_(pressure), tdry_(temperature) {}
    virtual ~TemperatureExtrapolation() = default;

    // T2 at p2 from (p1, T1). false when the mirrored point is missing or
    // the result is not finite.
    bool step(double p1, double t1, double p2, double& t2) const;

private:
    const DataSeries* pres_;
    const DataSeries* tdry_;
};
