#pragma once

#include <vector>

#include "levels/LevelStep.h"

// The split that finds the significant (GDL) levels of one variable
// (Levels::gdlPass), shared by the steps "GDL thermodynamic" and "GDL
// winds": the points where the measured profile departs from the straight
// line between the levels already found by more than a threshold, so that
// linear interpolation between the reported levels reproduces the profile
// within it.
//
// Rule: the anchors are the levels found so far with a time, a pressure and
// the variable, in time order. Each layer between two consecutive anchors
// is split at its series point that departs most from the reference
// between them (the first one on ties), while that departure exceeds the
// threshold; the new level bounds the two halves, which are split in turn
// (depth first, left half first). A layer holding a single point is never
// split.
// - Mode 0: the reference is linear in pressure between the anchors'
//   values (the first one's value when both lie at one pressure).
// - Mode 1 (wind direction; u is the variable and v the second): winds
//   below 10 knots are not judged; the reference is the direction of the
//   anchors' unit vectors interpolated linearly in pressure, the departure
//   the angle to it (0..180 deg). A calm anchor (below half a knot, coded
//   00000) has no direction, so the layer it bounds takes the other
//   anchor's; between two calm anchors there is none, and every judged wind
//   departs by 180 deg.
// Cost: O(n k) for k levels made; past a work budget that real soundings
// never reach the layers are halved at their middle instead, which bounds a
// pass to O(n log n).
//
// Source: the significant-level criteria of the WMO Manual on Codes FM 35 /
// FM 37 (parts B and D), found by the farthest-point split of Douglas and
// Peucker (1973, The Canadian Cartographer 10(2)) with the departure taken
// along the value axis.
class SignificantLevelSplit : public LevelStep {
public:
    using LevelStep::LevelStep;

    // One pass over series, adding levels of kind with the variable (and, in
    // mode 1, the second series' value as secondVariable).
    void pass(const DataSeries* series, int kind, int variable, double threshold, int mode,
              const DataSeries* second = nullptr, int secondVariable = -1);

private:
    // One layer of a pass between two levels: their pressures (hPa) and
    // values (a2, b2 of the second variable, 0 without one) and the indexes
    // of the series points between them.
    struct GdlRange {
        double pA, a, a2, pB, b, b2;
        int first, last;
    };
    // The series a pass judges, with the pressure at each point (NaN
    // none) and, in the wind direction mode (second: v beside u), each
    // point's speed (m/s) and direction (deg).
    struct GdlPoints {
        const DataSeries* series = nullptr;
        const DataSeries* second = nullptr;
        const double* pres = nullptr;       // pressures_, one per point
        std::vector<double> spds;
        // Point i of the range has a pressure and its value(s).
        bool usable(int i, const GdlRange& r) const;
        // The direction (deg) of point i, a wind of 10 knots or more, taken
        // the first time it is asked for.
        double direction(int i);

    private:
        std::vector<double> dirs;           // NaN: not taken yet
        friend class SignificantLevelSplit;
    };
    // The levels with the variable (and the second one, when >= 0) and a
    // time, in time order.
    std::vector<Level> gdlAnchors(int variable, int secondVariable) const;
    GdlPoints gdlPoints(const DataSeries* series, const DataSeries* second);
    // The pressure (hPa, NaN none) at every point of series, kept for the
    // next pass of this split: a series with the same times (the humidity
    // beside the temperature, the wind components beside the speed) takes
    // them as they are. The series do not change while a step runs, and a
    // split lives for one step.
    void pointPressures(const DataSeries& series);
    // The point of the range that departs most from the reference between
    // its levels (-1 for none departing), and by how much (best). When that
    // departure is within threshold, so that the range is not split, the
    // point and best may be any within it.
    static int gdlFarthest(GdlPoints& pts, const GdlRange& r, double threshold, double& best);
    // Splits every layer between consecutive anchors, adding the levels.
    void gdlSplitLayers(GdlPoints& pts, const std::vector<Level>& anchors, int kind,
                        int variable, double threshold, int secondVariable);

    std::vector<double> pressures_;
    // The series whose times pressures_ are for (null: none yet).
    const DataSeries* pressuresFor_ = nullptr;
};
