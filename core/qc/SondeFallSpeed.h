#pragma once
// Terminal fall speed of a dropsonde under its parachute.
class SondeFallSpeed {
public:
    virtual ~SondeFallSpeed() = default;
    // p in hPa, T in deg C, parachute area in cm2, drag coefficient
    // (dimensionless), mass in g -> fall speed in m/s.
    double compute(double p, double t, double area, double dragCoefficient, double mass) const;
};
