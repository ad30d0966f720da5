#pragma once

#include "qc/QCStep.h"

// Step "vertical velocity check" (descending soundings; an ascent's is
// reported and changes nothing): winds measured while the sonde's vertical
// velocity from the pressure disagrees with the one the file gives are
// removed.
//
// Rule: with the limit "WindVVdelta" (m/s) and the movable range [first,
// last] of "QCWspd" (DataSeries::movableRange: flagged ends excluded), and
// only when last - first is at least 3: every index i with first <= i <
// last whose time has a "QCDz" and a "RawDz" (60 s gap limit) differing by
// more than the limit is removed from all four wind series. The last point
// of the range is never removed.
//
// Source: the fall rate from the pressure (VerticalVelocity) against the
// file's own vertical velocity ("RawDz"); the limit is the configuration's.
class VerticalVelocityCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
