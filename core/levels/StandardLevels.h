#pragma once

#include "levels/LevelStep.h"

// Step "standard": the levels at the mandatory pressures ("Standard").
//
// Rule:
// - At each mandatory pressure pm the pressure series passes (time t), or
//   stops short of at the top of the data by less than the 0.1 hPa
//   resolution of the pressure code: a level with t, pm, and the
//   temperature, RH and wind at t (none of them where the pressure passes
//   pm across a gap wider than the look-ups bridge: the time there is a
//   guess).
// - Above a drop's data: a mandatory pressure the pressure series passes
//   only between the launch observation and the first data point gets the
//   level StandardLevelAboveTheData extrapolates from that point (pressure,
//   temperature and altitude, no time), or none.
// - 1000 hPa below the ground: when the one surface thermodynamic level
//   with pressure ps, altitude zs and temperature Ts has 949.5 <= ps < 1000,
//   a level at 1000 hPa with the altitude zs + dz, dz the hypsometric
//   thickness layerThickness(ps, 1000, Ts, Ts, RHs, RHs) (MetHelpers.h;
//   negative; RHs 50 % when missing).
// - The highest standard level of a dropsonde launched at most 2 hPa above
//   it takes the launch wind when it has none.
// - Every standard level gets the altitude at its time; the mandatory
//   pressures from 1000 hPa up to the highest level found that have no
//   level get one holding the pressure alone.
//
// Source: the standard isobaric surfaces of the WMO Manual on Codes FM 35 /
// FM 37 (section 2, parts A and C); the hypsometric equation
// (MetHelpers.h).
class StandardLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
