#include "wmo/WMO31313Section.h"

#include <cstdio>

// Section 7 (WMO Manual on Codes FM 35 / FM 37): 31313 srrarasasa 8GGgg,
// the launch time as recorded (not rounded). sr, rara and sasa are one, two
// and two digits; a header text that is no such code is coded as slashes.
WMO31313Section::WMO31313Section(Levels* levels, int part, SoundingHeader header)
    : WMOSection(levels, part) {
    number_ = 7;
    addGroup(WMOGroup("31313", true));
    addGroup(WMOGroup(codeDigits(header.radiationCorrection, 1, "radiation correction") +
                          codeDigits(header.sondeType, 2, "sonde type") +
                          codeDigits(header.trackingType, 2, "tracking type"),
                      false));
    std::string gg = "//";
    std::string mm = "//";
    char buf[16];
    if (header.hour >= 0 && header.hour <= 23) {
        std::snprintf(buf, sizeof buf, "%02d", header.hour);
        gg = buf;
    }
    if (header.minute >= 0 && header.minute <= 59) {
        std::snprintf(buf, sizeof buf, "%02d", header.minute);
        mm = buf;
    }
    addGroup(WMOGroup(std::string("8") + gg + mm, false));
}

WMO31313Section::~WMO31313Section() {}
