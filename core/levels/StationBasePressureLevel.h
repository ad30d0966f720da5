#pragma once

#include "levels/LevelStep.h"

// Step "station base pressure": the "Station Base Pressure" level of a
// station of known height.
//
// Rule: the base pressure is 850 hPa for a surface altitude below 1000 m,
// 800 hPa up to 1400 m, 750 hPa up to 2000 m (both included), none above.
// Where the pressure series passes it (time t) the level gets t, the base
// pressure, and the temperature and RH at t; across a pressure gap wider
// than the look-ups bridge the time is a guess and the level holds no
// values there.
//
// Source: the table of base pressures by station height is this system's
// own.
class StationBasePressureLevel : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
