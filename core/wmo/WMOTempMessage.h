#pragma once

#include <string>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOTempPart.h"

class Levels;

// TEMP / TEMP SHIP / TEMP MOBIL message of an ascending sounding: parts A
// and B, and C and D when any level lies above 100 hPa (p < 100).
// messageType: 0 TEMP "TT", 1 TEMP SHIP "UU", 2 TEMP MOBIL "II".
// clock: read once for the heading's day, hour and minute (UTC); empty
// means the system clock.
class WMOTempMessage : public WMOMessage {
public:
    WMOTempMessage(Levels* levels, SoundingHeader header, int messageType,
                   const std::string& icao, const std::string& headingText,
                   bool excludeAbrHdr, const WMOClock& clock = WMOClock());
    virtual ~WMOTempMessage();
};
