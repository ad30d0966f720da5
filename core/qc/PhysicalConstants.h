#pragma once

#include "data/DataConstants.h"

// The physical constants of the QC chain's sensor and sonde physics.
// Values are used exactly as listed; do not "improve" them (e.g. 287 vs.
// 287.04 are used by different formulas on purpose). The constants the
// data model's formulas share (missing value, gap limit, knots, gravity,
// gas constant, g / R, kappa) are in data/DataConstants.h.
struct PhysicalConstants {
    // Standard gravity, m/s2 (fall rate, wind dynamic correction).
    static constexpr double gravity = kStandardGravity;
    // Gas constant of dry air, J/(kg K) (fall rate).
    static constexpr double dryAirGasConstant = kDryAirGasConstant;
    // Gas constant of dry air as used by the sonde fall speed and the sensor
    // time constant, J/(kg K).
    static constexpr double dryAirGasConstantRounded = 287.0;
    // Twice gravity as used by the sonde fall speed, m/s2.
    static constexpr double twoGravity = 19.6;
    // Kelvin offset of the sensor physics, K: 0 degC (kZeroCelsiusInKelvin).
    static constexpr double kelvinOffset = kZeroCelsiusInKelvin;
    // Temperature sensor (bead) diameter, m.
    static constexpr double sensorDiameter = 0.00215;
    // Temperature sensor heat-capacity constants: time constant =
    // sensorHeatCapacity / (sensorAreaFactor * h), with h in W/(m2 K).
    static constexpr double sensorAreaFactor = 1.4e-5;
    static constexpr double sensorHeatCapacity = 2.6e-6;
    // Bolton's (1980) saturation vapour pressure over water, es = 6.112
    // exp(17.67 t / (t + 243.5)) hPa with t in degC (the equilibration's,
    // listed in the catalogue of data/MetFormulas.h), as the equilibration
    // takes its logarithmic slope d ln es / dt = 17.67 * 243.5 /
    // (t + 243.5)^2: the offset 243.5 degC and the numerator
    // 17.67 * 243.5 = 4302.645 K.
    static constexpr double kBoltonSaturationOffset = 243.5;
    static constexpr double kBoltonSaturationLogSlope = 17.67 * kBoltonSaturationOffset;
    // Drag coefficient of the parachute used by the equilibration.
    static constexpr double chuteDragCoefficient = 0.61;
    // The lowest pressure at which a dropsonde can meet the ground, hPa.
    // The highest ground on Earth, the summit of Mount Everest (8849 m),
    // has a surface pressure of about 330 to 340 hPa: 253 mmHg (337 hPa)
    // was measured there on 24 October 1981 (West et al., "Barometric
    // pressures at extreme altitudes on Mt. Everest", J. Appl. Physiol. 54,
    // 1188-1194, 1983); winter and storms take it lower by a few tens of
    // hPa at most. No ground lies at a lower pressure than this bound, so
    // a drop that ends above it did not reach the surface.
    static constexpr double lowestSurfacePressure = 300.0;
    // A pressure this far below the highest one a dropsonde has reached,
    // hPa, is a sonde that rises again: about 100 m near the ground and
    // 300 m at 200 hPa, far beyond the ripple of a smoothed pressure
    // series (tenths of a hPa) and the slowing in an updraft.
    static constexpr double dropsondeRise = 10.0;

    // The surface extrapolation of a dropsonde that met the ground: the
    // surface lies one frame interval after the last record, reached at
    // the vertical velocity there.
    // Vertical velocity taken when the sonde has none at its end, m/s
    // (negative down; a dropsonde under its parachute near the ground).
    static constexpr double surfaceFallVelocity = -12.0;
    // Time from the last record to the surface contact, s.
    static constexpr double lastFrameInterval = 0.54;
    // RH taken at the surface when the sonde has none at its end, %.
    static constexpr double surfaceHumidity = 70.0;
    // Pressure change per metre near the surface, hPa/m, where there is no
    // temperature for the hypsometric equation: 1 hPa per 8.7 m.
    static constexpr double surfacePressurePerMetre = 1.0 / 8.7;
};
static_assert(PhysicalConstants::kBoltonSaturationLogSlope == 4302.645,
              "the numerator of the equilibration's slope");
