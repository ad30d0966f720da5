#include "WMOTempDropMessage.h"

#include "WMOTempDropPart.h"

WMOTempDropMessage::WMOTempDropMessage(Levels* levels, SoundingHeader header, bool excludeAbrHdr) {
    addPart(WMOTempDropPart(levels, 0, header, excludeAbrHdr));
    addPart(WMOTempDropPart(levels, 1, header, excludeAbrHdr));
    if (lowestPressure(levels) < 100.0) {
        addPart(WMOTempDropPart(levels, 2, header, excludeAbrHdr));
        addPart(WMOTempDropPart(levels, 3, header, excludeAbrHdr));
    }
}

WMOTempDropMessage::~WMOTempDropMessage() {}
