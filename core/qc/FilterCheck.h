#pragma once

#include "qc/QCStep.h"

// Step "filter check": points that stand off a smoothing spline of their
// series by more than a deviation are removed.
//
// Rule: QCOpFilterCheck on "QCPres" ("PresQCWL" s, "PresQCDev" hPa),
// "QCTdry" ("TdryQCWL", "TdryQCDev" deg C), "QCRH" ("RHQCWL", "RHQCDev" %)
// and the wind group judged on "QCWspd" ("WindQCWL", "WindQCDev" m/s). The
// four share nothing and run at the same time (QCStep::
// smallEnoughToRunTogether); a spline that cannot be built adds, in this
// order, "Filter check failed for pressure\n", "... Tdry\n", "... RH\n" or
// "... winds\n" to the run's failure text.
//
// Source: the smoothing spline of SeriesSpline (bspline/); the wavelengths
// and deviations are the configuration's.
class FilterCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
