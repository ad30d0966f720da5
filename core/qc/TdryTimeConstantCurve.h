#pragma once
#include <optional>

#include "data/SeriesWalk.h"
#include "qc/SensorTimeConstant.h"
#include "qc/TimeCurve.h"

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
    // How far past either end of the curve (s) the end value holds: the
    // last pressures of a record whose reading wanders by more than the
    // pressure changes there fall to the monotonic check, and the
    // temperatures of those last seconds are ventilated as at the last
    // pressure kept.
    static constexpr double endReach = 10.0;
    // The curve's value at t (60 s gap), or within endReach past its first
    // or last point that point's value; false when none (or never built).
    bool value(double t, double& out) const override;
    // The curve series "RH80TdryTimeConstant"; null before the first build.
    const DataSeries* series() const { return series_; }

private:
    DataSeries* series_ = nullptr;
    // value()'s look-up position in series_ (the lag correction asks for
    // the sample times in order); made with the series.
    mutable std::optional<SeriesWalk> cursor_;
    SensorTimeConstant sensor_;
};
