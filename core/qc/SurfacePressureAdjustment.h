#pragma once

#include "qc/QCStep.h"

// Step "pressure adjustment" (descending soundings that reached the ground,
// QCEngine::hitSurface): the difference between the last measured pressure
// and the operator's surface pressure is spread linearly over the drop.
//
// Rule: only with "sfcPresOverride" (hPa) defined; on "QCPres" with t0 its
// first time and t1, p1 its last time and value (nothing when t1 - t0 <= 0),
// every value becomes p_i + (t_i - t0) (sfcPresOverride - p1) / (t1 - t0),
// so the first value is unchanged and the last becomes the override; the
// last point gets flag 4.
//
// Source: a pressure sensor's drift taken as linear in time since launch,
// closed on the surface pressure the operator knows.
class SurfacePressureAdjustment : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
