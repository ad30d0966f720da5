#pragma once

// The ranges the operator's overrides of a launch or surface value may
// take. Such an override becomes a flagged point, which the limit checks
// keep: one outside the range its variable can take (a slip such as
// 2.6e207 for an RH, or a value that is not a number) would spread through
// the smoothing into the whole profile, so it counts as not given.
//
// Rule: the ranges of the limit checks (QCOpLimits: pressure 1 to 1200 hPa,
// temperature -100 to 50 deg C, RH 0 to 100 %, wind speed 0 to 150 m/s,
// direction 0 to 360 degrees), of the globe (latitude -90 to 90, longitude
// -180 to 180 degrees) and, for altitudes, -1000 to 50000 m, from below the
// lowest land to above any sonde's reach. Each in the option's unit.
class OverrideRanges {
public:
    // False for an override outside its range; true for a value in range
    // and for a name without a range.
    static bool inRange(const char* name, double value);
    // The range (low, high) of the override of that name; false for a
    // name without one.
    static bool range(const char* name, double& low, double& high);
};
