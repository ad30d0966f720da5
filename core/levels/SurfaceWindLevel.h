#pragma once

#include "levels/LevelStep.h"

// Step "surface winds": the surface wind level, the lowermost wind level
// where no surface wind is observed, and the "62626 Last Wind Altitude".
//
// Rule, descending sounding (descending()):
// - The wind is looked for at z = 10 m above the surface altitude (above 0
//   when it is unknown), lowered by the wind's lag o = vertical velocity x
//   PTU-to-wind time difference: at the time the altitude series passes
//   z - o, with o taken where the altitude passes the ground; when no wind
//   is found there, at z = 12 m, with o taken where the altitude passes
//   z + 2.
// - With a surface point and a wind found: a level "Surface Winds" at that
//   time with altitude z, the wind and the surface pressure (of the surface
//   thermodynamic level, when it has a time); a "62626 Last Wind Altitude"
//   level beside it when z is neither the surface altitude + 10 nor + 12.
// - Otherwise: a "Surface Winds" level with the surface pressure and its
//   time (else the time of the last pressure point), the lowermost wind
//   level (EdgeLevels), and a "62626 Last Wind Altitude" at its time with
//   the altitude there + o.
// Rule, ascending sounding (ascending()): the surface wind is the launch
// observation's or the first free-flight wind's. The first wind, pressure
// and altitude when the first u and the first pressure are surface points
// (flag 2); when the launch observation has no wind, the first wind when
// it comes after it and within 60 s of the first record after it (the
// still-record rule leaves out the records of a sonde held on the ground
// before its release), with the surface's pressure, time and altitude;
// otherwise the first pressure point's time and pressure only, and the
// lowermost wind level.
//
// Source: the 10 m surface wind of the message (WMO Manual on Codes FM 37
// section 2) and the regional group 62626 (FM 37, regional).
class SurfaceWindLevel : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
    void descending();
    void ascending();
};
