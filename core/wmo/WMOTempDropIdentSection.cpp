#include "wmo/WMOTempDropIdentSection.h"

#include <cstdio>

#include "levels/LevelVariable.h"
#include "levels/Levels.h"

// Section 1 of a TEMP DROP (WMO Manual on Codes FM 37): XXAA..XXDD YYGGId
// (a4 in part B, / in part D) 99LaLaLa QcLoLoLoLo MMMULaULo. YY is the day
// + 50 when the message carries wind speeds (knots). a4 (one digit) from the
// header is coded as "/" when it is no such code.
WMOTempDropIdentSection::WMOTempDropIdentSection(Levels* levels, int part,
                                                 SoundingHeader header)
    : WMOIdentSection(levels, part) {
    static const char* const letters[4] = {"XXAA ", "XXBB ", "XXCC ", "XXDD "};
    int p = part >= 0 && part <= 3 ? part : 0;

    bool anyWind = false;
    if (levels)
        for (const Level& l : levels->levels())
            if (l.hasValue(LevelVariable::WindSpeed)) {
                anyWind = true;
                break;
            }

    int day = 0, hour = 0;
    std::string yygg = "////";
    if (roundedDayHour(header, day, hour)) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d%02d", anyWind ? day + 50 : day, hour);
        yygg = buf;
    }

    addGroup(WMOGroup(letters[p], part == 0 || part == 2));
    std::string last = part == 0 || part == 2 ? windIndicator()
                       : part == 1           ? codeDigits(header.equipmentType, 1, "equipment type")
                                             : std::string("/");
    addGroup(WMOGroup(yygg + last, false));
    Position pos = position(header);
    addGroup(WMOGroup(pos.laGroup, false));
    addGroup(WMOGroup(pos.loGroup, false));
    addGroup(WMOGroup(pos.marsden, false));
}

WMOTempDropIdentSection::~WMOTempDropIdentSection() {}
