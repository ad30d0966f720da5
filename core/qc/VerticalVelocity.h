#pragma once

#include <memory>

#include "qc/QCStep.h"

class SeriesSpline;

// Step "compute vertical velocity" (run twice: before the temperature lag
// correction and after the surface pressure adjustment): the sonde's
// vertical velocity "QCDz" (m/s, positive upwards) from the pressure's
// rate of change.
//
// Rule: QCOpFallRate over "QCPres", "QCTdry" and "QCRH" into "QCDz", with
// the pressure spline's wavelength "PresSmoothWL" (s; 10 when undefined):
// w = -(R Tv / (g p)) dp/dt at every pressure point with a temperature.
// The pressure's spline is the engine's, kept from the previous run of the
// step and reused when it was built from the same pressures at the same
// wavelength (SeriesSpline::builtFrom); otherwise it is built anew, the
// old one freed first.
//
// Source: the hydrostatic equation dp/dz = -p g / (R Tv), with R =
// PhysicalConstants::dryAirGasConstant and g = PhysicalConstants::gravity.
class VerticalVelocity : public QCStep {
public:
    // fit: the engine's kept pressure spline (may be null; replaced here).
    VerticalVelocity(QCEngine& owner, std::unique_ptr<SeriesSpline>& fit);
    void run();

private:
    std::unique_ptr<SeriesSpline>& fit_;
};
