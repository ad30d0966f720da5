#pragma once

#include "levels/LevelStep.h"

// Step "surfce thermodynamic": the surface thermodynamic level, the
// lowermost thermodynamic levels where the surface is not fully observed,
// and the extrapolated surface pressure of a dropsonde that did not reach
// the ground.
//
// Rule:
// - With a surface point of the pressure series (flag 2, time ts): a level
//   "Surface Thermodynamic" at ts with, when the pressure at ts exists, that
//   pressure and the temperature, RH and altitude at ts where available, and
//   the position at ts; without one there, the last position when the
//   position series have more than one point each and ts is less than 107 s
//   after the last of each. When the pressure, temperature or RH at ts is
//   missing, the lowermost thermodynamic levels follow (EdgeLevels).
// - Without a surface point: the level holds only the time of the last
//   pressure point, and the lowermost thermodynamic levels follow; for a
//   descending sounding, a level "Extrapolated Sfc Pressure" at that time
//   with the pressure at the surface altitude
//   (SurfacePressureExtrapolation), when it can be computed.
//
// Source: the surface level of the message (WMO Manual on Codes FM 35 / FM 37
// section 2, 99PoPoPo and part B level 00).
class SurfaceThermodynamicLevel : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
