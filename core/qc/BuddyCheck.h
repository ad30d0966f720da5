#pragma once

#include "qc/QCStep.h"

// Step "buddy check": a single point that jumps away from both of its
// neighbours is removed.
//
// Rule: QCOpBuddyCheck on "QCPres" with "PresBuddySlope" (hPa/s), "QCTdry"
// with "TdryBuddySlope" (deg C/s), "QCRH" with "RHBuddySlope" (%/s) and the
// wind group judged on "QCWspd" with "WindBuddySlope" (m/s per s), in that
// order: a middle point whose slopes to both neighbours exceed the limit
// goes (from every series of its group); the first point and the last two
// are never judged.
//
// Source: a spike test on the rate of change, as in the usual QC of
// sounding data; the slope limits are the configuration's.
class BuddyCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
