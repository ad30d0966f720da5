#pragma once

#include "levels/LevelStep.h"

// Step "inversions": the bottoms and tops of the temperature inversions at
// 300 hPa or more ("Inversion Bottom", "Inversion Top").
//
// Rule: over the log pressure and the temperature at their common times,
// cut at 300 hPa (nothing when the lowest end of the profile is above it):
// a layer (i, i + 1) is inverted when dT / d(ln p) <= 0 (the temperature
// not falling with height; a layer with |d ln p| <= 1e-10 never is). An
// inversion starts at the first point of an inverted layer and runs on
// while the next layer is inverted too, to its end j. It is kept when it
// spans more than 20 hPa or the temperature of its start differs from that
// just beyond its end (point j + 1) by more than 2.5 deg C; its start and
// end, each with time, pressure, temperature and the RH at its time, are
// the bottom and top of an ascent (the top and bottom of a descent).
//
// Source: bases and tops of inversions of at least 2.5 deg C or 20 hPa are
// significant temperature levels (WMO Manual on Codes FM 35 / FM 37, parts
// B and D).
class InversionLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
