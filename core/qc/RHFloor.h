#pragma once

#include "qc/QCStep.h"

// Step "RH lower limiting" (run twice, before and after the final
// smoothing): the RH is kept within what a humidity sensor can report.
//
// Rule: every "QCRH" value below 0.2 % becomes 0.2 % (QCOpLimits::
// raiseToFloor), and every value above 100 % becomes 100 %
// (lowerToCeiling): the smoothing spline overshoots a saturated layer by a
// little, and the RH stays at saturation.
//
// Source: the floor of 0.2 % is this system's own; saturation over water
// is 100 %.
class RHFloor : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
