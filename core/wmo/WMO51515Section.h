#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 9 of a TEMP DROP part: the regional 51515 groups (FM 37, region
// IV): 10190 with PP hhh for every extrapolated altitude, 10191 for an
// extrapolated surface pressure, and 10166 0PPpp (doubtful heights) set
// from the GUI. Parts A and B take the levels with p >= 100 hPa, C and D
// those with p < 100 hPa.
class WMO51515Section : public WMOSection {
public:
    WMO51515Section(Levels* levels, int part);
    virtual ~WMO51515Section();

    // Switches "51515", "10166", "0" + PP(p1) + PP(p2) on or off; p1 and p2
    // in hPa.
    void set10166(bool on, double p1, double p2);
    // The same on a section stored in a part (held as its base type).
    static void set10166(WMOSection& section, bool on, double p1, double p2);
};
