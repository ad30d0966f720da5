#pragma once

#include "levels/LevelStep.h"

// Steps "110 mb thermodynamic" and "110 mb wind": the levels just above
// 110 hPa, "110-100mb Temperature" and "110-100mb Winds".
//
// Rule: tc is the time at which the pressure series passes 110 hPa. The
// point taken is, for a descending sounding, the last point of the series
// not after tc, for an ascending one the first point after tc; none when
// the series has no point on one side of tc, or when the pressure at the
// point's time is missing or outside 100..110 hPa (both included). The
// temperature level gets the RH at its time where there is one; the wind
// level needs v at its time.
//
// Source: part B of the message ends and part D begins at 100 hPa (WMO
// Manual on Codes FM 35 / FM 37); these levels close part B's data just
// below that boundary.
class Level110To100mb : public LevelStep {
public:
    using LevelStep::LevelStep;
    void thermodynamic();
    void wind();

    // The point of the series (its time, the pressure there and its value).
    bool find110mbPoint(const DataSeries* series, double& time, double& pressure,
                        double& value) const;
};
