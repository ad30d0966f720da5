#pragma once

class DataSeries;

// The temperature just beyond an end of the data, for the levels whose
// altitude is extrapolated (Levels::extrapolationStep: the surface pressure
// of a sonde that did not reach the ground, the mandatory levels just beyond
// either end of the data).
//
// Rule: the temperature at p2 continues the profile at the lapse it has
// over the mirrored interval, from p1 to pm = p1 - (p2 - p1), with Tm the
// temperature at the time the pressure series passes pm, taken per unit
// of ln p (a constant lapse rate in height: z is linear in ln p within a
// layer by the hypsometric equation):
//     T2 = T1 + (T1 - Tm) ln(p2 / p1) / ln(p1 / pm)
// (pm must be above 0 hPa). From 700 hPa down to the sea of a summer
// profile (6.5 K/km aloft, 8 K/km in the mixed layer) this gives the
// surface within 4 K, where a lapse linear in p overshoots it by 15 K and
// the difference quotient (T1 - Tm) / (p2 - p1), a temperature over a
// pressure, added to T1 leaves it isothermal.
// An interval below 0.01 hPa is no extrapolation (T2 = T1): the mirrored
// difference over so short an interval is noise, and dividing by it makes
// the result explode.
//
// Units: pressure hPa, temperature deg C. The temperature look-up bridges
// gaps of at most 60 s.
//
// Source: the constant-lapse layers of the U.S. Standard Atmosphere (1976)
// and the hypsometric equation.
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
