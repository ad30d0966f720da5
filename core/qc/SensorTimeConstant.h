#pragma once
// Time constant of the temperature sensor (a small bead in forced
// convection).
class SensorTimeConstant {
public:
    virtual ~SensorTimeConstant() = default;
    // p in hPa, T in deg C, ventilation speed in m/s -> time constant in s.
    // A ventilation speed of 0 gives +inf (no heat transfer); callers treat
    // a non-finite result as "no value".
    double compute(double p, double t, double ventilationSpeed) const;
};
