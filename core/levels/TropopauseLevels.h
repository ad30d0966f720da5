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
class TropopauseLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
