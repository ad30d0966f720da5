#pragma once
#include "SensorTimeConstant.h"
#include "TimeCurve.h"

class DataSeries;

// Time constant of the temperature sensor (s) along the sounding, built from
// the pressure, temperature and vertical-velocity series.
class TdryTimeConstantCurve : public TimeCurve {
public:
    TdryTimeConstantCurve() = default;
    ~TdryTimeConstantCurve() override;
    TdryTimeConstantCurve(const TdryTimeConstantCurve&) = delete;
    TdryTimeConstantCurve& operator=(const TdryTimeConstantCurve&) = delete;

    // Rebuilds the curve at the pressure times where temperature and
    // vertical velocity both have a value (60 s gap) and the time constant
    // is finite. Null series give an empty curve.
    void build(const DataSeries* pressure, const DataSeries* temperature,
               const DataSeries* verticalVelocity);
    // The curve's value at t (60 s gap); false when none (or never built).
    bool value(double t, double& out) const override;
    // The curve series "RH80TdryTimeConstant"; null before the first build.
    const DataSeries* series() const { return series_; }

private:
    DataSeries* series_ = nullptr;
    SensorTimeConstant sensor_;
};
