/*
 * Assembles one TEMP DROP part. Sections are appended in output order: heading, identification,
 * 51515, 61616, then the end section "=".
 */
#include "wmo/WMOTempDropPart.h"

#include "wmo/WMO51515Section.h"
#include "wmo/WMO61616Section.h"
#include "wmo/WMOEndSection.h"
#include "wmo/WMOHeadingSection.h"
#include "wmo/WMOTempDropIdentSection.h"

WMOTempDropPart::WMOTempDropPart(Levels* levels, int part, SoundingHeader header,
                                 bool excludeAbrHdr)
    : WMOPart(levels, part, header) {
    // Only part 0 gets a heading, and none when excludeAbrHdr is set.
    if (part == 0 && !excludeAbrHdr) addSection(WMOHeadingSection(levels, part));
    addSection(WMOTempDropIdentSection(levels, part, header));
    addSection(WMO51515Section(levels, part));
    addSection(WMO61616Section(levels, part));
    addSection(WMOEndSection(levels, part, "="));
}

WMOTempDropPart::~WMOTempDropPart() {}
