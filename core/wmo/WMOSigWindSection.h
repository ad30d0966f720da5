#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 6 of parts B and D: 21212 and nnPPP dddff for every significant wind
// level (B: p >= 100 hPa, D: p < 100 hPa).
class WMOSigWindSection : public WMOSection {
public:
    WMOSigWindSection(Levels* levels, int part);
    virtual ~WMOSigWindSection();
};
