#pragma once

#include "levels/LevelStep.h"

// Step "GDL winds": the significant wind speed and direction levels ("GDL
// Wind Speed", "GDL Wind Direction"). Thresholds are given in knots and
// converted with the system's factor 1 / 1.94 (kKnotsPerMetrePerSecond).
//
// Rule:
// - Speed, ascending sounding: the split of SignificantLevelSplit (mode 0)
//   over the wind speed with the wind-speed threshold.
// - Speed, descending sounding (the wind split at 850 hPa): first the 850
//   hPa wind level (wind850Level); then the split below 850 hPa with the
//   threshold below 850 hPa, and the split above it with the wind-speed
//   threshold. During each, the levels beyond its part are set aside and
//   put back at the end of the list afterwards; levels at exactly 850 hPa
//   take part in both.
// - Every speed level gets u, v and the direction at its time.
// - Direction: the split in mode 1 over u and v with the direction
//   threshold (deg); its levels get speed and direction from their u and v.
//
// Source: the significant wind levels of the WMO Manual on Codes FM 35 /
// FM 37 (section 6, 21212, parts B and D).
class SignificantWindLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();

    // The 850 hPa speed level of a dropsonde: at t850, the time the
    // pressure series passes 850 hPa, when u and v have values within 5 s
    // of it; otherwise a level at each of the wind points on either side of
    // t850 (the earlier one only from index 1), where the pressure exists.
    void wind850Level();
};
