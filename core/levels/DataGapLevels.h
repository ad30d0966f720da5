#pragma once

#include "levels/LevelStep.h"

// Steps "missing temperature" and "missing RH": the bounds of the gaps in
// the temperature and the RH data.
//
// Rule: every pair of consecutive points of the series more than 60 s apart
// in time, both with a pressure at their time, gives two levels, each with
// its own point's time, pressure and value: "... Top" and "... Bottom" (the
// earlier point is the top of a dropsonde's gap and the bottom of an
// upsonde's). The temperature gap levels then get the RH at their time, the
// RH gap levels the temperature, where there is one.
//
// Source: the levels where missing data begin and end are significant levels
// (WMO Manual on Codes FM 35 / FM 37, parts B and D).
class DataGapLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void temperature();
    void rh();

    // The bounds of the series' gaps, as levels of topKind and bottomKind
    // holding the series' values as variable.
    void missingLayers(const DataSeries* series, int variable, int topKind, int bottomKind);
};
