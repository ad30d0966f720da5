#pragma once

#include "qc/QCStep.h"

class QCOpEquilibration;

// Step "ambient equilibration" (descending soundings only): a dropsonde
// leaves the aircraft with its sensors at cabin temperature; the readings
// taken before they reach the ambient air's are removed, and the step
// reports what it did under "Ambient Equilibration".
//
// Rule: parachute area "ChuteArea" (cm2) and mass "DropSondeMass" (g); the
// ambient pressure, temperature and RH are the launch overrides, else the
// header's launch values, else 200 hPa, -80 deg C and 50 %; the cabin is
// 25 deg C, the accuracies 0.2 deg C and 5 %. QCOpEquilibration gives the
// temperature's equilibration time T and the RH's R; the points of "QCTdry"
// and "QCPres" from -0.00001 s to T and those of "QCRH" to R are removed
// (a launch observation at -1 s stays). Without temperatures nothing is
// removed; without RH the temperature and pressure are still trimmed.
//
// Source: first-order sensor lag, a difference decaying as exp(-t / tau),
// with the temperature sensor's tau from its heat transfer at the fall
// speed (SensorTimeConstant, SondeFallSpeed) and the RH sensor's from
// RHTimeConstantCurve.
class AmbientEquilibration : public QCStep {
public:
    AmbientEquilibration(QCEngine& owner, const QCOpEquilibration& equilibration);
    void run();

private:
    const QCOpEquilibration& equilibration_;
};
