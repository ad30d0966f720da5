#pragma once
// A value defined along the sounding's time (seconds since launch).
class TimeCurve {
public:
    virtual ~TimeCurve() = default;
    // The curve's value at time t; false when it has none there.
    virtual bool value(double t, double& out) const = 0;
};
