#pragma once

#include "qc/QCStep.h"

// Step "limit checks": values outside what the variable can take are
// removed.
//
// Rule: QCOpLimits::rangeCheck over "QCPres" with 1 to 1200 hPa and
// "QCTdry" with -100 to 50 deg C; the RH by SaturatedHumidity (a reading up
// to 105 % is saturation and becomes 100 %; one above that or below 0 % is
// removed), with a warning under "Limit Checks" when its removals leave the
// message without RH there; rangeCheckGroup over the wind group judged on
// "QCWspd" with 0 to 150 m/s and on "QCWdir" with 0 to 360 degrees (a wind
// point out of range leaves all four wind series). A launch or surface
// observation (flag 1 or 2) is kept whatever its value.
//
// Source: the ranges are this system's own (QCOpLimits.h), beyond any value
// a sonde measures in the troposphere and stratosphere; the RH sensor's
// accuracy is in SaturatedHumidity.h.
class LimitChecks : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
