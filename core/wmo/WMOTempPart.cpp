/*
 * Builds one TEMP part: in part 0 an optional heading stamped with the current UTC time, then
 * identification, then the "=" end section.
 */
#include "wmo/WMOTempPart.h"

#include <ctime>

#include "wmo/WMOEndSection.h"
#include "wmo/WMOHeadingSection.h"
#include "wmo/WMOTempIdentSection.h"

WMOTempPart::WMOTempPart(Levels* levels, int part, SoundingHeader header, int messageType,
                         const std::string& icao, const std::string& headingText,
                         bool excludeAbrHdr, const WMOClock& clock)
    : WMOPart(levels, part, header) {
    if (part == 0 && !excludeAbrHdr) {
        double lat = 0.0, lon = 0.0;
        // The heading position stays 0, 0 unless both launch latitude and launch longitude are
        // present.
        if (header.launchLatitudePresent && header.launchLongitudePresent) {
            lat = header.launchLatitude;
            lon = header.launchLongitude;
        }
        // An empty clock falls back to the system time. The time is broken into UTC fields for the
        // heading's day, hour and minute.
        std::time_t now = clock ? clock() : std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        WMOHeadingSection heading(levels, part);
        heading.build(icao, "", utc.tm_mday, utc.tm_hour, utc.tm_min, lat, lon, headingText);
        addSection(heading);
    }
    addSection(WMOTempIdentSection(levels, part, header, messageType));
    addSection(WMOEndSection(levels, part, "="));
}

WMOTempPart::~WMOTempPart() {}
