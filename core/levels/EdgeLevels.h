#pragma once

#include "levels/LevelStep.h"

// The lowermost and uppermost thermodynamic and wind levels: the end points
// of the temperature, RH and wind data. The lowermost ones are made by the
// surface steps where the surface is not fully observed; the uppermost ones
// are the steps "highest thermodynamic" and "highest wind".
//
// Rule (Levels::edgePoint gives the point of a series nearest the end that
// has a pressure):
// - thermodynamic (kinds "Lowermost Thermodynamic", "Uppermost
//   Thermodynamic"): the edge point of the temperature, with the RH at its
//   time when there is one; when it has none (or there is no such point),
//   also the edge point of the RH that has a temperature at its time. So up
//   to two levels: the last temperature and the last point with both.
// - winds (kinds "Lowermost Winds", "Uppermost Winds"): the edge point of u
//   with v at its time; none when u holds only the launch observation.
//
// Source: the lowest and highest levels of the data are significant levels
// (WMO Manual on Codes FM 35 / FM 37, parts B and D).
class EdgeLevels : public LevelStep {
public:
    using LevelStep::LevelStep;

    // Levels of kind at the lowermost (otherEnd true) or the uppermost end.
    void thermodynamic(int kind, bool otherEnd);
    void winds(int kind, bool otherEnd);
};
