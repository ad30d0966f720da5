#pragma once

#include "qc/QCStep.h"

// Step "outlier check": points far from the series' straight-line fit are
// removed.
//
// Rule: QCOpOutlierCheck on "QCPres" with "PresOutlier", "QCTdry" with
// "TdryOutlier", "QCRH" with "RHOutlier" and the wind group judged on
// "QCWspd" with "WindOutlier", in that order: with the least-squares line
// taken once, a point whose residual exceeds k times the residual standard
// deviation goes (from every series of its group), walking from the last
// point down to index 1; index 0 is never tested.
//
// Source: a k-sigma test about the least-squares line (DataSeries::fit);
// the factors k are the configuration's.
class OutlierCheck : public QCStep {
public:
    using QCStep::QCStep;
    void run();
};
