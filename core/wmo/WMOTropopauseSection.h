#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 3 of parts A and C: 88PtPtPt TtTtTatDtDt dtdtftftft for each
// tropopause, or 88999.
class WMOTropopauseSection : public WMOSection {
public:
    WMOTropopauseSection(Levels* levels, int part);
    virtual ~WMOTropopauseSection();
};
