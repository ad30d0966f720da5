#pragma once
#include <string>

class DataSeries;

// The limit check of the relative humidity (%): a sensor in cloud reads a
// little above saturation, and such a reading is saturation; a reading no
// sensor can give is removed.
//
// Rule: a reading above 100 % and at most 100 % + sensorAccuracy becomes
// 100 %; one above that, or below 0 % (or not a number), is removed, except
// a launch or surface observation (flag 1 or 2), which stays as given. The
// accuracy is that of the thin-film capacitive sensors of radiosondes and
// dropsondes: their makers state +-2 to +-5 % RH, and readings of 101 to
// 104 % in cloud are their ordinary saturated readings (WMO Guide to
// Instruments and Methods of Observation, WMO-No. 8, Vol. I, chapter 12,
// on relative humidity sensors in upper-air soundings).
//
// Cost: O(n) in the series' points.
class SaturatedHumidity {
public:
    // RH above saturation that a sensor at saturation reads, %.
    static constexpr double sensorAccuracy = 5.0;

    struct Result {
        int saturated = 0;         // readings lowered to 100 %
        int removed = 0;           // readings removed
        int removedAbove = 0;      // of those, above 100 % + sensorAccuracy
        double firstTime = 0.0;    // s, the first removed reading's time
        double lastTime = 0.0;     // s, the last removed reading's time
        double highest = 0.0;      // %, the highest reading removed above
        double widestGap = 0.0;    // s, the widest gap in the RH the removals leave
    };

    // Applies the rule to the series in place (a null series: nothing).
    Result apply(DataSeries* rh) const;
    // Whether the message feels the removals: some were above saturation
    // and they leave a gap in the RH wider than the look-ups bridge
    // (kSeriesGapLimit), so that levels there lose their dew point. A lone
    // bad reading between good ones is bridged and goes unsaid.
    static bool felt(const Result& result);
    // The warning for a result the message feels, or an empty text.
    static std::string warning(const Result& result);
};
