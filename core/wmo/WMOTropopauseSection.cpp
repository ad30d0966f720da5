#include "wmo/WMOTropopauseSection.h"

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"

// Section 3 (WMO Manual on Codes FM 35 / FM 37): 88PtPtPt TtTtTatDtDt
// dtdtftftft per tropopause, 88999 without one. Part A takes the tropopauses
// that code at or below the 100 hPa surface, part C those above it
// (inUpperParts).
WMOTropopauseSection::WMOTropopauseSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 3;
    std::vector<Level> l;
    if (levels) {
        l = sorted(selectInPart({LevelKind::Tropopause}, false));
    }
    if (l.empty()) {
        addGroup(WMOGroup("88999", false));
        return;
    }
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        double p = 0.0;
        it->value(LevelVariable::Pressure, p);
        addGroup(WMOGroup(std::string("88") + codePressureInPart(p, part), false));
        addGroup(WMOGroup(temperatureGroup(*it), false));
        addGroup(WMOGroup(windGroup(*it), false));
    }
}

WMOTropopauseSection::~WMOTropopauseSection() {}
