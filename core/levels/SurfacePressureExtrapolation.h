#pragma once

class DataSeries;

// The surface pressure below the last pressure point of a dropsonde that
// did not reach the ground (Levels::extrapolateSurfacePressure; the level
// "Extrapolated Sfc Pressure" of the surface thermodynamic step).
//
// Rule: with t, p the last pressure point, T, z the temperature and the
// altitude at t (z not below the surface altitude zs) and RH at t (the
// QC's surface guess of 70 % when missing), the hypsometric equation
// (pressureAtHeight, MetHelpers.h) is solved first isothermally,
//     p1 = pressureAtHeight(p, T, T, RH, RH, z, zs),
// then again with the temperature extrapolated down to p1
// (TemperatureExtrapolation: T2 at p1):
//     ps = pressureAtHeight(p, T, T2, RH, RH, z, zs).
//
// Units: pressure hPa, temperature deg C, RH %, altitude m. Look-ups bridge
// gaps of at most 60 s.
//
// Source: the hypsometric equation (pressureAtHeight, MetHelpers.h).
class SurfacePressureExtrapolation {
public:
    // The series are not owned; any may be null (nothing extrapolates).
    SurfacePressureExtrapolation(const DataSeries* pressure, const DataSeries* temperature,
                                 const DataSeries* rh, const DataSeries* altitude)
        : pres_(pressure), tdry_(temperature), rh_(rh), alt_(altitude) {}
    virtual ~SurfacePressureExtrapolation() = default;

    // The pressure at surfaceAltitude (m). false when the pressure series
    // has fewer than two points, a value is missing, the last altitude is
    // below the surface or the result is not finite.
    bool pressureAt(double surfaceAltitude, double& pressure) const;

private:
    const DataSeries* pres_;
    const DataSeries* tdry_;
    const DataSeries* rh_;
    const DataSeries* alt_;
};
