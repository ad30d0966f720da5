#include "wmo/WMOSurfaceLevel.h"

#include <cmath>
#include <string>

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "wmo/WMOSection.h"

std::vector<Level> WMOSurfaceLevel::keepSurfaceFirst(const std::vector<Level>& levels,
                                                     int surfaceKind, int part)
{
    if (part != 1) return levels;
    // The surface: the extrapolated surface pressure level, else the
    // section's own surface level, with a pressure.
    const Level* surface = nullptr;
    for (int kind : {static_cast<int>(LevelKind::ExtrapolatedSfcPressure), surfaceKind}) {
        for (const Level& l : levels) {
            double p;
            if (l.kind() == kind && l.value(LevelVariable::Pressure, p)) {
                surface = &l;
                break;
            }
        }
        if (surface) break;
    }
    if (!surface) return levels;
    double ps = 0.0;
    surface->value(LevelVariable::Pressure, ps);
    // Coded pressures compared as the section codes them: tenths of hPa,
    // halves up, in whole hPa.
    const std::string coded = WMOSection::codePressureInPart(ps, part);
    std::vector<Level> out;
    out.reserve(levels.size());
    for (const Level& l : levels) {
        double p;
        const bool surfaceKindLevel =
            l.kind() == surfaceKind || l.kind() == LevelKind::ExtrapolatedSfcPressure;
        if (&l != surface && l.value(LevelVariable::Pressure, p) &&
            (WMOSection::codePressureInPart(p, part) == coded || p > ps) &&
            !(surfaceKindLevel && l.kind() != surface->kind()))
            continue;
        out.push_back(l);
    }
    return out;
}
