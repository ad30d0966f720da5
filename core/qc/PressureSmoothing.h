#pragma once

#include "qc/QCStep.h"

// Step "pressure smoothing": the pressure is replaced by a smoothing spline
// of it, before the checks that read its course (the monotonic check, the
// vertical velocity).
//
// Rule: QCOpSmooth on "QCPres" with "PresSmoothWL" (s); every value but the
// first becomes the spline's. A spline that cannot be built adds "Final
// smoothing failed for pressure\n" to the run's failure text.
//
// Source: the smoothing spline of SeriesSpline (bspline/).
class PressureSmoothing : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
