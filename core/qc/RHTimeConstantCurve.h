#pragma once
#include "qc/TimeCurve.h"

class DataSeries;

// Time constant of the RH sensor (s) along the sounding, from the pressure
// at each time.
class RHTimeConstantCurve : public TimeCurve {
public:
    // The pressure series (hPa) is not owned and must outlive the curve.
    explicit RHTimeConstantCurve(const DataSeries* pressure) : pressure_(pressure) {}
    // false when the pressure has no value at t (60 s gap) or is negative.
    bool value(double t, double& out) const override;
    // The time constant (s) at pressure p (hPa).
    static double atPressure(double p);

private:
    const DataSeries* pressure_;
};
