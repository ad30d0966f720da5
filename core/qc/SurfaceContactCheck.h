#pragma once

#include "qc/QCStep.h"

// Step before the surface pressure adjustment, descending soundings with
// "DropsondeHitSfc" set (no progress name): whether the drop reached the
// ground, as the option says, or ended above it. When it did not, the
// surface steps add nothing (QCEngine::hitSurface), and a line under
// "Surface Observation" and a warning say why.
//
// Rule, in this order:
//  - records that the record time rule ended where the clock went back
//    (SeriesCollection::endsAtAJump): the sonde went on falling, and where
//    the placed records end is no ground;
//  - a last pressure below PhysicalConstants::lowestSurfacePressure: no
//    ground on Earth lies that high;
//  - fallAtTheEnd: a sonde that the stationary pressure rule saw stop
//    (SeriesCollection::fallEnded), or whose last record falls slower than
//    StationaryPressureRule::fallingSpeed ("QCDz"), met the ground; one
//    still falling then is placed by its GPS altitude ("RawGpsAlt") and by
//    the height integrated down from the launch altitude
//    (AltitudeIntegration::down, converted to geometric), above the ground
//    ("sfcAltOverride", else "SfcAltitude", 0 at sea level; unknown with
//    "SfcAltUnknown" unless the operator gave it), and FlightEndDecision
//    decides whether it was still in flight.
//
// Source: the bound of the highest ground and of a sonde's rise are in
// PhysicalConstants.h; the decision on the heights in FlightEndDecision.h.
class SurfaceContactCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
    void fallAtTheEnd();
};
