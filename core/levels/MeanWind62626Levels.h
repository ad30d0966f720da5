#pragma once

#include "levels/LevelStep.h"

// Step "62626": the mean winds that the regional group 62626 of a TEMP DROP
// message reports, for descending soundings only: arithmetic means of u and
// v over ranges of wind points (the wind series stay point for point in
// step), with speed and direction from the mean components.
//
// Rule:
// - "62626 Mean BL Wind": from the first wind point after the altitude
//   series passes 500 m to the last; at least 35 points.
// - "62626 Deep Layer Mean Wind": every wind point but the launch
//   observation (at least 3 points), with the pressures at the range's
//   first and last times.
// - "62626 150m Layer Mean Wind": from where the altitude series passes
//   ab + 150 m down to the last wind point b (the one before a surface
//   point), whose altitude ab must be at most 125 m; its altitude is the
//   layer's middle ab + 75 m plus the wind's lag (vertical velocity at b x
//   PTU-to-wind time difference).
//
// Source: the regional group 62626 of a TEMP DROP (WMO Manual on Codes
// FM 37, regional).
class MeanWind62626Levels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
