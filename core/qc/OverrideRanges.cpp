/*
 * Looks up an override option's allowed interval in a fixed table by exact name comparison;
 * inRange accepts any value for a name absent from the table.
 */
#include "qc/OverrideRanges.h"

#include <cstring>

#include "config/OptionName.h"

bool OverrideRanges::inRange(const char* name, double v)
{
    double low = 0.0, high = 0.0;
    // A NaN fails both comparisons, so a name with a range rejects it. For example, a launch RH of
    // 105 against 0 to 100 gives false.
    return !range(name, low, high) || (v >= low && v <= high);
}

bool OverrideRanges::range(const char* name, double& low, double& high)
{
    static const struct { const char* name; double low, high; } ranges[] = {
        {OptionName::launchPresOverride, 1.0, 1200.0},
        {OptionName::sfcPresOverride, 1.0, 1200.0},
        {OptionName::launchTdryOverride, -100.0, 50.0},
        {OptionName::launchRhOverride, 0.0, 100.0},
        {OptionName::launchWspdOverride, 0.0, 150.0},
        {OptionName::launchWdirOverride, 0.0, 360.0},
        {OptionName::launchLatOverride, -90.0, 90.0},
        {OptionName::launchLonOverride, -180.0, 180.0},
        {OptionName::launchAltOverride, -1000.0, 50000.0},
        {OptionName::sfcAltOverride, -1000.0, 50000.0}};
    for (const auto& r : ranges)
        if (std::strcmp(name, r.name) == 0) {
            low = r.low;
            high = r.high;
            return true;
        }
    return false;
}
