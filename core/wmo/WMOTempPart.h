#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOPart.h"

class Levels;

// The clock the TEMP heading reads: seconds since 1970-01-01 00:00:00 UTC.
// An empty clock means the system clock.
using WMOClock = std::function<std::time_t()>;

// One part of a TEMP (FM 35), TEMP SHIP (FM 36) or TEMP MOBIL (FM 38)
// message. messageType 0 "TT", 1 "UU", 2 "II".
class WMOTempPart : public WMOPart {
public:
    // Part A also gets the abbreviated heading (unless excludeAbrHdr) with
    // the day, hour and minute of the clock in UTC.
    WMOTempPart(Levels* levels, int part, SoundingHeader header, int messageType,
                const std::string& icao, const std::string& headingText,
                bool excludeAbrHdr, const WMOClock& clock = WMOClock());
    virtual ~WMOTempPart();
};
