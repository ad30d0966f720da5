#pragma once

#include <string>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOSection.h"

class Levels;

// Section 1 base: the identification groups of a part (no groups here),
// with the preparation both identification sections share.
class WMOIdentSection : public WMOSection {
public:
    WMOIdentSection(Levels* levels, int part);
    virtual ~WMOIdentSection();

protected:
    // The position fields of the launch header: "99" + LaLaLa, Qc +
    // LoLoLoLo and MMMULaULo (tenths of degrees, rounded). Without a valid
    // launch latitude and longitude: "99///", "/////", "/////".
    struct Position {
        std::string laGroup;      // 99LaLaLa
        std::string loGroup;      // QcLoLoLoLo
        std::string marsden;      // MMMULaULo
    };
    static Position position(const SoundingHeader& header);

    // Day and hour of the launch, the hour rounded to the nearest hour (a
    // minute of 30 or more carries into the next hour, day, month, year).
    // false when the launch date and time are not a valid UTC date.
    static bool roundedDayHour(const SoundingHeader& header, int& day, int& hour);
};
