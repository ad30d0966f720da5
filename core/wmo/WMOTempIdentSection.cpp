#include "wmo/WMOTempIdentSection.h"

#include <cmath>
#include <cstdio>

#include "data/MetHelpers.h"

// Section 1 of a TEMP (WMO Manual on Codes FM 35 / FM 36 / FM 38): MiMiMjMj
// [D....D] YYGGId (a4 in part B, / in part D), then IIiii (FM 35) or
// 99LaLaLa QcLoLoLoLo MMMULaULo [h0h0h0h0im (FM 38)]. YY is the day + 50
// (wind speeds in knots). a4 (one digit) and IIiii (five digits) from the
// header are coded as slashes when they are no such code.
WMOTempIdentSection::WMOTempIdentSection(Levels* levels, int part, SoundingHeader header,
                                         int messageType)
    : WMOIdentSection(levels, part) {
    std::string mimi = messageType == 0 ? "TT" : messageType == 1 ? "UU" : messageType == 2 ? "II" : "";
    static const char* const letters[4] = {"AA ", "BB ", "CC ", "DD "};
    int p = part >= 0 && part <= 3 ? part : 0;

    int day = 0, hour = 0;
    std::string yygg = "////";
    if (roundedDayHour(header, day, hour)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d%02d", day + 50, hour);
        yygg = buf;
    }

    std::string elevation = "00004";
    if (header.launchAltitudePresent && std::isfinite(header.launchAltitude)) {
        double a = roundHalfUp(header.launchAltitude);
        if (a >= 0.0 && a <= 9999.0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%04d1", static_cast<int>(a));
            elevation = buf;
        }
    }

    addGroup(WMOGroup(mimi + letters[p], part == 0 || part == 2));
    if (messageType != 0) addGroup(WMOGroup(header.callSign, false));
    std::string last = part == 0 || part == 2 ? windIndicator()
                       : part == 1           ? codeDigits(header.equipmentType, 1, "equipment type")
                                             : std::string("/");
    addGroup(WMOGroup(yygg + last, false));
    if (messageType == 0) {
        addGroup(WMOGroup(codeDigits(header.bsn, 5, "block and station number"), false));
    } else {
        Position pos = position(header);
        addGroup(WMOGroup(pos.laGroup, false));
        addGroup(WMOGroup(pos.loGroup, false));
        addGroup(WMOGroup(pos.marsden, false));
        if (messageType == 2) addGroup(WMOGroup(elevation, false));
    }
}

WMOTempIdentSection::~WMOTempIdentSection() {}
