#include "WMOTropopauseSection.h"

#include "LevelKind.h"
#include "LevelVariable.h"
#include "Levels.h"

// Section 3 (WMO Manual on Codes FM 35 / FM 37): 88PtPtPt TtTtTatDtDt
// dtdtftftft per tropopause, 88999 without one. Part A takes the tropopauses
// at and below the 100 hPa surface, part C those above it.
WMOTropopauseSection::WMOTropopauseSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 3;
    std::vector<Level> l;
    if (levels) {
        l = part == 0 ? levels->select({LevelKind::Tropopause}, 100, 2000, false)
                      : levels->select({LevelKind::Tropopause}, 0, 100, false);
        l = sorted(l);
    }
    if (l.empty()) {
        addGroup(WMOGroup("88999", false));
        return;
    }
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        double p = 0.0;
        it->value(LevelVariable::Pressure, p);
        addGroup(WMOGroup(std::string("88") + codePressure(p), false));
        addGroup(WMOGroup(temperatureGroup(*it), false));
        addGroup(WMOGroup(windGroup(*it), false));
    }
}

WMOTropopauseSection::~WMOTropopauseSection() {}
