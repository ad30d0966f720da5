#pragma once

#include "wmo/WMOSection.h"

class Levels;

// Section 2 of parts A and C: the surface groups 99PoPoPo ToToTaoDoDo
// dodofofofo (part A only) and PnPnhnhnhn TTTaDD dddff for every standard
// isobaric surface (A: 1000..100 hPa, C: 70..1 hPa).
class WMOStandardSection : public WMOSection {
public:
    WMOStandardSection(Levels* levels, int part);
    virtual ~WMOStandardSection();
};
