#pragma once

#include "sounding/SoundingHeader.h"
#include "wmo/WMOMessage.h"

class Levels;

// TEMP DROP message (FM 37) of a descending sounding: parts XXAA and XXBB,
// and XXCC and XXDD when any level lies above 100 hPa (p < 100).
class WMOTempDropMessage : public WMOMessage {
public:
    WMOTempDropMessage(Levels* levels, SoundingHeader header, bool excludeAbrHdr);
    virtual ~WMOTempDropMessage();
};
