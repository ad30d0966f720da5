#pragma once

#include "levels/LevelStep.h"

// Step "GDL thermodynamic": the significant temperature and RH levels ("GDL
// Temperature", "GDL RH").
//
// Rule: the split of SignificantLevelSplit (mode 0) over the temperature
// with the temperature threshold (deg C); the new levels get the RH at their
// time; then the split over the RH with the RH threshold (%), which also
// meets the temperature levels just made; those get the temperature at
// their time.
//
// Source: the significant temperature and humidity levels of the WMO
// Manual on Codes FM 35 / FM 37 (section 5, parts B and D).
class SignificantThermodynamicLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();
};
