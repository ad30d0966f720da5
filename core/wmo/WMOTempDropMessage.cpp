/*
 * Builds a TEMP DROP message from parts 0 and 1, and adds parts 2 and 3 only when
 * reachesUpperParts holds for the levels.
 */
#include "wmo/WMOTempDropMessage.h"

#include "wmo/WMOTempDropPart.h"

WMOTempDropMessage::WMOTempDropMessage(Levels* levels, SoundingHeader header, bool excludeAbrHdr) {
    addPart(WMOTempDropPart(levels, 0, header, excludeAbrHdr));
    addPart(WMOTempDropPart(levels, 1, header, excludeAbrHdr));
    if (reachesUpperParts(levels)) {
        addPart(WMOTempDropPart(levels, 2, header, excludeAbrHdr));
        addPart(WMOTempDropPart(levels, 3, header, excludeAbrHdr));
    }
}

WMOTempDropMessage::~WMOTempDropMessage() {}
