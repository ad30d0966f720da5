#pragma once

#include "qc/QCStep.h"

// Step after the pressure smoothing, descending soundings only (no
// progress name): a dropsonde whose pressure falls well below the highest
// it reached rises again (caught in an updraft, or its records continue
// after a fault); what follows is no drop to the ground.
//
// Rule: on "QCPres" from its first point (after a launch observation), the
// first point more than PhysicalConstants::dropsondeRise (hPa) below the
// highest pressure reached before it marks a rise; every QC series ("QCTime",
// "QCPres", "QCTdry", "QCRH", the four wind series, "QCLat", "QCLon",
// "QCDz") is cut after the time of that highest pressure, and the drop has
// no surface observation (a line under "Surface Observation" and a warning
// say so).
//
// Source: the pressure of a falling sonde rises monotonically
// (hydrostatic); the bound is in PhysicalConstants.h.
class RisingSondeCut : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
