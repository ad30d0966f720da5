#include "wmo/WMOSigTempSection.h"

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "wmo/WMOSurfaceLevel.h"

// Section 5 (WMO Manual on Codes FM 35 / FM 37 parts B and D): n0n0P0P0P0
// T0T0Ta0D0D0 per significant temperature / humidity level, highest
// pressure first. Part B takes the levels that code at or below the 100 hPa
// surface, part D those above it (inUpperParts).
WMOSigTempSection::WMOSigTempSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 5;
    if (!levels) return;
    static const std::vector<int> kinds = {
        LevelKind::ExtrapolatedSfcPressure, LevelKind::SurfaceThermodynamic,
        LevelKind::UppermostThermodynamic,  LevelKind::LowermostThermodynamic,
        LevelKind::Temperature110mb,        LevelKind::InversionTop,
        LevelKind::InversionBottom,         LevelKind::MissingTemperatureTop,
        LevelKind::MissingTemperatureBottom, LevelKind::MissingRHTop,
        LevelKind::MissingRHBottom,         LevelKind::StationBasePressure,
        LevelKind::Freezing,                LevelKind::GDLTemperature,
        LevelKind::GDLRH};
    // The surface is level 00 (WMOSurfaceLevel).
    std::vector<Level> l = dedupeByPressure(
        WMOSurfaceLevel::keepSurfaceFirst(selectInPart(kinds, false), LevelKind::SurfaceThermodynamic, part),
        part);
    bool replaceSurface = hasKind(l, LevelKind::ExtrapolatedSfcPressure);
    int n = part < 2 ? 0 : 1;
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (replaceSurface && it->kind() == LevelKind::SurfaceThermodynamic) continue;
        double p;
        std::string ppp = it->value(LevelVariable::Pressure, p) ? codePressureInPart(p, part) : "///";
        addGroup(WMOGroup(codeDigitPair(n) + ppp, false));
        addGroup(WMOGroup(temperatureGroup(*it), false));
        if (++n == 10) n = 1;
    }
}

WMOSigTempSection::~WMOSigTempSection() {}
