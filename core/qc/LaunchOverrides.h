#pragma once

#include <string>

#include "data/NameKey.h"
#include "qc/QCStep.h"

// Step "setting overrides": the operator's launch values (the run-time
// options "launch*Override", defined while the interactive program's Main
// page holds a value, each within OverrideRanges) replace the launch
// points of the QC series.
//
// Rule: the launch bits are 2 for an ascent, else 1. For "QCPres",
// "QCTdry", "QCRH", "QCLat", "QCLon", "QCWspd" and "QCWdir" in that order,
// firstValue(option, series, bits, 0, -1.0): an empty series gets a new
// point at -1 s with the bits and flag 4; a launch point (index 0 carrying
// the bits) takes the value and flag 4; a series with data but no launch
// point is left alone. The four wind series stay in step: on a sounding
// without winds a launch wind is made only when both speed and direction
// are given; when both are given and applied, their components (u, v)
// replace or make the launch points of "QCU" and "QCV" the same way.
//
// Source: the wind components u = -s sin(d), v = -s cos(d) of the
// meteorological direction (windComponents, data/MetHelpers.h).
class LaunchOverrides : public QCStep {
public:
    using QCStep::QCStep;
    void run();
    // The override of the value at index of the named series (see above);
    // the index changed or made, -1 when not applied.
    int firstValue(const std::string& option, const NameKey& seriesName, int bits, int index,
                   double time);
};
