#pragma once

class DataSeries;
class TemperatureExtrapolation;

// The standard level of a drop at a mandatory pressure above its data: one
// the pressure series passes only between the launch observation (the
// aircraft's values at the release, its first point, flag 1) and its first
// data point, which the ambient equilibration leaves some seconds below
// the release. Interpolated in time across that stretch, the level's
// height and temperature would come from a straight line between the
// aircraft and the sonde's first good record, neither of which is at pm.
//
// Rule: the level is extrapolated from the nearest data, the first data
// point (p1, T1, z1, RH1 at its time; RH 70 % when missing), by the
// hypsometric layer to pm, with the temperature Tm that
// TemperatureExtrapolation continues the profile to:
//     z = z1 + layerThickness(p1, pm, T1, Tm, RH1, RH1)
// and Tm as its temperature, when p1 - pm is at most maxExtrapolation
// (as for the extrapolated mandatory levels); beyond that, or without T1
// or z1, the data do not support a level at pm and there is none.
//
// Units: pressure hPa, temperature deg C, RH %, height m. Source: the
// hypsometric equation (layerThickness, MetHelpers.h).
class StandardLevelAboveTheData {
public:
    // The farthest a level is extrapolated beyond the data, hPa.
    static constexpr double maxExtrapolation = 25.0;

    // None of the series is owned; any may be null.
    StandardLevelAboveTheData(const DataSeries* pressure, const DataSeries* temperature,
                              const DataSeries* rh, const DataSeries* altitude);

    // pm lies above the data and below the launch observation: the rule
    // decides its level.
    bool applies(double pm) const;
    // The level at pm: its temperature and height; false where the data do
    // not support one.
    bool level(double pm, const TemperatureExtrapolation& extrapolation, double& temperature,
               double& height) const;

private:
    const DataSeries* pres_;
    const DataSeries* tdry_;
    const DataSeries* rh_;
    const DataSeries* alt_;
    bool above_ = false;     // a launch observation over data
    double launch_ = 0.0;    // its pressure, hPa
    double t1_ = 0.0, p1_ = 0.0;  // the first data point, s and hPa
};
