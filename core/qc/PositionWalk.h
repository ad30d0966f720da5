#pragma once

#include "qc/QCStep.h"

class DataSeries;

// Step "compute position": the sonde's latitude "QCLat" and longitude
// "QCLon" (degrees) at every wind time, walked from the launch position by
// the wind components.
//
// Rule: nothing without winds. The walk starts from the launch position,
// or, without one (none in the file, or one the reader could not take),
// from the first record position ("RawLat" and "RawLon" at one time, not a
// launch value, on the globe). When "QCU" has no launch point a temporary
// one at -1 s holding its first values is put into "QCU" and "QCV" and
// taken out again afterwards. QCOpPosition walks every wind time after the
// start with the gap limit "PosInterpSpan" (s); a walk ends where the winds
// do (a gap wider than the span), and the next starts from the first record
// position after that end, so that no position is carried across a gap.
// The positions keep the file's longitude range: 0 to 360 degrees when one
// of its longitudes lies between 180 and 360, else -180 to 180.
//
// Source: dead reckoning on the sphere, north and east distances turned
// into degrees by kmPerDegreeLatitude and kmPerDegreeLongitude
// (MetHelpers.h).
class PositionWalk : public QCStep {
public:
    using QCStep::QCStep;
    void run();

private:
    // The record positions (not a launch value, on the globe) of "RawLat"
    // and "RawLon" at the times both have one, in time order.
    void recordPositions(DataSeries& lat, DataSeries& lon) const;
};
