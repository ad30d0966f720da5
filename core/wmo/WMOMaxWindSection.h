#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 4 of parts A and C: 77PmPmPm (66PmPmPm at the top of the wind
// sounding) dmdmfmfmfm 4vbvbvava, or 77999.
class WMOMaxWindSection : public WMOSection {
public:
    WMOMaxWindSection(Levels* levels, int part);
    virtual ~WMOMaxWindSection();
};
