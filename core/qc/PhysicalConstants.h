#pragma once
// The physical constants of the QC chain's sensor and sonde physics.
// Values are used exactly as listed; do not "improve" them (e.g. 287 vs.
// 287.04 are used by different formulas on purpose).
struct PhysicalConstants {
    // Standard gravity, m/s2 (fall rate, wind dynamic correction).
    static constexpr double gravity = 9.80665;
    // Gas constant of dry air, J/(kg K) (fall rate).
    static constexpr double dryAirGasConstant = 287.04;
    // Gas constant of dry air as used by the sonde fall speed and the sensor
    // time constant, J/(kg K).
    static constexpr double dryAirGasConstantRounded = 287.0;
    // Twice gravity as used by the sonde fall speed, m/s2.
    static constexpr double twoGravity = 19.6;
    // Kelvin offset of the sensor physics, K.
    static constexpr double kelvinOffset = 273.15;
    // Temperature sensor (bead) diameter, m.
    static constexpr double sensorDiameter = 0.00215;
    // Temperature sensor heat-capacity constants: time constant =
    // sensorHeatCapacity / (sensorAreaFactor * h), with h in W/(m2 K).
    static constexpr double sensorAreaFactor = 1.4e-5;
    static constexpr double sensorHeatCapacity = 2.6e-6;
    // Drag coefficient of the parachute used by the equilibration.
    static constexpr double chuteDragCoefficient = 0.61;
};
