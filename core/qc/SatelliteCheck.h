#pragma once

#include "qc/QCStep.h"

// Step "satellite check": a GPS wind computed from too few satellites is
// removed.
//
// Rule: the limit is "WindSats" truncated to an integer. At the times that
// "RawSats" and "QCWdir" share (the first point of a repeated time taken),
// from the second such time on, a wind whose satellite count is below the
// limit is removed from all four wind series. The first common point is
// never tested. Linear in the series' lengths (one merge walk).
//
// Source: a GPS position, and the wind derived from its changes, needs at
// least four satellites for a fix; the limit is the configuration's.
class SatelliteCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
