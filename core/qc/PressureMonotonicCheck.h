#pragma once

#include "qc/QCStep.h"

// Step "pressure mono check": pressures that go against the sounding's
// direction are set aside.
//
// Rule: on "QCPres" the reference is the first value, which is never
// removed. A later value of at least 1 hPa that is not against the
// direction (for an ascent not above the reference, for a drop not below
// it) stays and becomes the reference; one against it by no more than the
// file's pressure resolution r (SeriesCollection::pressureResolution) stays
// without becoming the reference (a reading given to r hPa is the pressure
// within r/2, and the smoothing spline overshoots each step of such a
// staircase by a part of it); every other value, and one below 1 hPa, is
// removed. A warning under "Pressure Checks" says how many, from when to
// when and why.
//
// Source: pressure falls monotonically with height (hydrostatic), so a
// sonde's pressure is monotonic in time along its direction.
class PressureMonotonicCheck : public QCStep {
public:
    using QCStep::QCStep;
    // ascending: the direction judged (the chain passes the header's).
    void run(bool ascending);
};
