#pragma once
#include "qc/SensorTimeConstant.h"
#include "qc/TimeCurve.h"

class DataSeries;

// Time constant of the temperature sensor (s) along the sounding, built from
// the pressure, temperature and vertical-velocity series.
class TdryTimeConstantCurve : public TimeCurve {
public:
    TdryTimeConstantCurve() = default;
    ~TdryTimeConstantCurve() override;
    TdryTimeConstantCurve(const TdryTimeConstantCurve&) = delete;
    TdryTimeConstantCurve& operator=(const TdryTimeConstantCurve&) = delete;

    // Slowest vertical speed (m/s) taken as the sensor's ventilation. Free
    // balloon ascents run at 3 to 7 m/s and parachute descents at 10 m/s
    // or more; below 1 m/s the sonde is not in free flight, and the time
    // constant of the forced-convection law (about 10 s at 1 m/s near the
    // ground, growing as w^-0.6) no longer describes the sensor.
    static constexpr double minimumVentilationSpeed = 1.0;

    // Rebuilds the curve at the pressure times where temperature and
    // vertical velocity both have a value (60 s gap), the vertical speed is
    // at least minimumVentilationSpeed and the time constant is finite.
    // Null series give an empty curve.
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
