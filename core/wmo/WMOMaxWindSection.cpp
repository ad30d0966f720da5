#include "wmo/WMOMaxWindSection.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "data/DataConstants.h"
#include "data/MetHelpers.h"

namespace {

// vbvb / vava: the vector difference (knots, 1.94 kt per m/s, at most 99)
// between the wind of a shear level and the maximum wind (um, vm).
std::string shear(const std::vector<Level>& layer, double um, double vm) {
    double s, d;
    if (layer.empty() || !layer.front().value(LevelVariable::WindSpeed, s) ||
        !layer.front().value(LevelVariable::WindDirection, d))
        return "//";
    double u, v;
    windComponents(s, d, u, v);
    double diff = std::sqrt((u - um) * (u - um) + (v - vm) * (v - vm));
    if (!std::isfinite(diff)) return "//";
    double kt = std::min(99.0, roundHalfUp(kKnotsPerMetrePerSecond * diff));
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", static_cast<int>(kt));
    return buf;
}

}  // namespace

// Section 4 (WMO Manual on Codes FM 35 / FM 37): 77PmPmPm (66PmPmPm when the
// maximum wind is the top of the wind sounding) dmdmfmfmfm 4vbvbvava, or
// 77999. Part A takes the maximum wind when it codes at or below the 100 hPa
// surface, part C when it codes above it (inUpperParts). The shear levels
// 914 m above and below are taken from the whole profile, whichever side
// of the 100 hPa surface they lie on.
WMOMaxWindSection::WMOMaxWindSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 4;
    std::vector<Level> mw, sa, sb, uw;
    if (levels) {
        mw = sorted(selectInPart({LevelKind::MaximumWind}, false));
        sa = sorted(levels->selectKind(LevelKind::WindShearAbove, 0.0, 2000.0, false));
        sb = sorted(levels->selectKind(LevelKind::WindShearBelow, 0.0, 2000.0, false));
        uw = sorted(selectInPart({LevelKind::UppermostWinds}, false));
    }
    double speed, direction, p;
    if (mw.empty() || !mw.front().value(LevelVariable::WindSpeed, speed) ||
        !mw.front().value(LevelVariable::WindDirection, direction) ||
        !mw.front().value(LevelVariable::Pressure, p)) {
        addGroup(WMOGroup("77999", false));
        return;
    }
    const Level& m = mw.front();
    std::string indicator = "77";
    double pu;
    if (!uw.empty() && uw.front().value(LevelVariable::Pressure, pu) && pu == p) indicator = "66";
    addGroup(WMOGroup(indicator + codePressureInPart(p, part), false));
    addGroup(WMOGroup(windGroup(m), false));
    double um, vm;
    windComponents(speed, direction, um, vm);
    std::string vbva = "4";
    vbva += shear(sb, um, vm);
    vbva += shear(sa, um, vm);
    addGroup(WMOGroup(vbva, false));
}

WMOMaxWindSection::~WMOMaxWindSection() {}
