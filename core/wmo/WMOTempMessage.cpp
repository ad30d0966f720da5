/*
 * Builds a TEMP message part by part, passing the same levels, header, type, heading texts and
 * clock to each part.
 */
#include "wmo/WMOTempMessage.h"


WMOTempMessage::WMOTempMessage(Levels* levels, SoundingHeader header, int messageType,
                               const std::string& icao, const std::string& headingText,
                               bool excludeAbrHdr, const WMOClock& clock) {
    addPart(WMOTempPart(levels, 0, header, messageType, icao, headingText, excludeAbrHdr, clock));
    addPart(WMOTempPart(levels, 1, header, messageType, icao, headingText, excludeAbrHdr, clock));
    // Parts 2 and 3 are added only when reachesUpperParts holds. Otherwise the message has just
    // parts 0 and 1.
    if (reachesUpperParts(levels)) {
        addPart(WMOTempPart(levels, 2, header, messageType, icao, headingText, excludeAbrHdr,
                            clock));
        addPart(WMOTempPart(levels, 3, header, messageType, icao, headingText, excludeAbrHdr,
                            clock));
    }
}

WMOTempMessage::~WMOTempMessage() {}
