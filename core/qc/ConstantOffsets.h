#pragma once

#include "qc/QCStep.h"

// Step "applying offsets": the constant calibration offsets of the
// configuration are added to the pressure, temperature and RH.
//
// Rule: QCOpOffset with "PresOffset" (hPa) on "QCPres", "TdryOffset"
// (deg C) on "QCTdry" and "RHOffset" (%) on "QCRH", in that order. An
// offset of exactly 0 changes nothing; otherwise it is added to every value
// but a launch or surface observation at index 0 (flag 1 or 2).
//
// Source: a sensor's known bias, corrected by its constant offset.
class ConstantOffsets : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
