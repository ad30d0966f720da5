#pragma once

#include "qc/QCStep.h"

// Step "final smoothing": the temperature, the RH and the wind are replaced
// by smoothing splines of them.
//
// Rule: QCOpSmooth on "QCTdry" with "TdrySmoothWL", on "QCRH" with
// "RHSmoothWL", and on "QCU" then, only when that succeeded, "QCV" with
// "WindSmoothWL" (s); only when both components succeeded are speed and
// direction rebuilt from them at every index. The first value of each
// series stays. The three share nothing and run at the same time (QCStep::
// smallEnoughToRunTogether). A spline that cannot be built adds, in this
// order, "Final smoothing failed for tdry\n", "... RH\n" or, once for either
// component, "... winds\n" to the run's failure text.
//
// Source: the smoothing spline of SeriesSpline (bspline/); speed and
// direction from the components by windSpeedDirection (MetHelpers.h).
class FinalSmoothing : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
