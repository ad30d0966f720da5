#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 5 of parts B and D: nnPPP TTTaDD for every significant temperature /
// humidity level (B: p >= 100 hPa, D: p < 100 hPa), numbered 00, 11, ..., 99,
// 11, ...
class WMOSigTempSection : public WMOSection {
public:
    WMOSigTempSection(Levels* levels, int part);
    virtual ~WMOSigTempSection();
};
