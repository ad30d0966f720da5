#pragma once

#include "sounding/SoundingHeader.h"
#include "wmo/WMOIdentSection.h"

class Levels;

// Section 1 of a TEMP DROP part: XXAA..XXDD YYGGId|a4 99LaLaLa QcLoLoLoLo
// MMMULaULo. YY is the day + 50 when any level has a wind speed (knots).
class WMOTempDropIdentSection : public WMOIdentSection {
public:
    WMOTempDropIdentSection(Levels* levels, int part, SoundingHeader header);
    virtual ~WMOTempDropIdentSection();
};
