#pragma once

#include "levels/LevelStep.h"

// Step "maxwind": the maximum wind ("Maximim Wind") and the wind shear
// 914 m (3000 ft) above and below it ("Wind Shear Above", "Wind Shear
// Below").
//
// Rule: the level found so far with the largest wind speed (the first on
// ties) is the maximum when its speed is at least 60.5 knots (31.19 m/s,
// factor 1 / 1.94) and its pressure at most 500 hPa; it takes the altitude
// at its time. With that altitude z, the shear levels are the winds where
// the altitude series passes z + 914 m and z - 914 m, with the pressure
// there.
//
// Source: the maximum wind and its vertical wind shear (WMO Manual on Codes
// FM 35 / FM 37 section 4, 77PmPmPm and 4vbvbvava).
class MaximumWindLevel : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
