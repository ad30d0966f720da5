#pragma once

#include "levels/LevelStep.h"

// Step "tropopause": a "Tropopause" level at each tropopause that
// TropopauseFinder finds (the WMO lapse-rate criterion on the temperature
// smoothed at the tropopause smoothing wavelength; the rule is in
// TropopauseFinder.h).
//
// Rule: for each tropopause time t with a pressure, a level with t, that
// pressure, and the altitude, temperature, RH and wind at t where they
// exist.
//
// Source: the tropopause group of the WMO Manual on Codes FM 35 / FM 37
// (section 3, 88PtPtPt); the lapse-rate definition of WMO (1957).
class TropopauseLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
