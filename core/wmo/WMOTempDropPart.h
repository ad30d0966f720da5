#pragma once

#include "sounding/SoundingHeader.h"
#include "wmo/WMOPart.h"

class Levels;

// One part of a TEMP DROP (FM 37) message: the shared sections plus the
// identification, 51515, 61616 and end sections, and in part A the default
// abbreviated heading "UZNT13 UZxx13 000000" unless excludeAbrHdr.
class WMOTempDropPart : public WMOPart {
public:
    WMOTempDropPart(Levels* levels, int part, SoundingHeader header, bool excludeAbrHdr);
    virtual ~WMOTempDropPart();
};
