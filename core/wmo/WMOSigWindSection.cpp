#include "wmo/WMOSigWindSection.h"

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "wmo/WMOSurfaceLevel.h"

// Section 6 (WMO Manual on Codes FM 35 / FM 37 parts B and D): 21212, then
// n0n0P0P0P0 d0d0f0f0f0 per significant wind level, highest pressure first.
// Part B takes the levels that code at or below the 100 hPa surface, part D
// those above it (inUpperParts).
WMOSigWindSection::WMOSigWindSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 6;
    if (!levels) return;
    static const std::vector<int> kinds = {
        LevelKind::ExtrapolatedSfcPressure, LevelKind::SurfaceWinds,
        LevelKind::UppermostWinds,          LevelKind::LowermostWinds,
        LevelKind::Winds110mb,              LevelKind::GDLWindSpeed,
        LevelKind::GDLWindDirection};
    // The surface is level 00 (WMOSurfaceLevel).
    std::vector<Level> l = dedupeByPressure(
        WMOSurfaceLevel::keepSurfaceFirst(selectInPart(kinds, false), LevelKind::SurfaceWinds, part),
        part);
    if (l.empty()) return;
    bool replaceSurface = hasKind(l, LevelKind::ExtrapolatedSfcPressure);
    addGroup(WMOGroup("21212", true));
    int n = part < 2 ? 0 : 1;
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (replaceSurface && it->kind() == LevelKind::SurfaceWinds) continue;
        double p;
        std::string ppp = it->value(LevelVariable::Pressure, p) ? codePressureInPart(p, part) : "///";
        addGroup(WMOGroup(codeDigitPair(n) + ppp, false));
        addGroup(WMOGroup(windGroup(*it), false));
        if (++n == 10) n = 1;
    }
}

WMOSigWindSection::~WMOSigWindSection() {}
