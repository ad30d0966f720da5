/*
 * Builds section 2 of a part. In part 0 it first writes three surface groups: pressure,
 * temperature and wind. Then it writes, highest pressure first, one pressure-height group and one
 * temperature group per standard level that codes in this part, plus a wind group for levels down
 * to the last level with wind.
 */
#include "wmo/WMOStandardSection.h"

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"

// Section 2 (WMO Manual on Codes FM 35 / FM 37): 99PoPoPo ToToTaoDoDo
// dodofofofo, then PnPnhnhnhn TTTaDD dddff per standard isobaric surface.
WMOStandardSection::WMOStandardSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 2;

    // Only part 0 carries the surface groups. All three become slashes when neither surface level
    // exists or levels is null.
    if (part == 0) {
        std::vector<Level> s;
        std::vector<Level> w;
        if (levels) {
            s = sorted(levels->selectKind(LevelKind::ExtrapolatedSfcPressure, 0, 2000, true));
            if (s.empty())
                s = sorted(levels->selectKind(LevelKind::SurfaceThermodynamic, 0, 2000, true));
            w = sorted(levels->selectKind(LevelKind::SurfaceWinds, 0, 2000, true));
        }
        if (s.empty()) {
            addGroup(WMOGroup("99///", false));
            addGroup(WMOGroup("/////", false));
            addGroup(WMOGroup("/////", false));
        } else {
            // The levels are sorted by ascending pressure, so front() is the lowest-pressure
            // match. A flagged level still yields its temperature group, which itself codes
            // slashes.
            const Level& sfc = s.front();
            double p;
            if (!sfc.isFlagged() && sfc.value(LevelVariable::Pressure, p))
                addGroup(WMOGroup(std::string("99") + codePressure(p), false));
            else
                addGroup(WMOGroup("99///", false));
            addGroup(WMOGroup(temperatureGroup(sfc), false));
            addGroup(WMOGroup(w.empty() ? std::string("/////") : windGroup(w.front()), false));
        }
    }

    if (!levels) return;
    // Flagged standard levels are kept so every surface gets its groups. Their height and
    // temperature code as slashes.
    std::vector<Level> l = sorted(selectInPart({LevelKind::Standard}, true));
    double pw = 0.0;
    // Without any wind speed in the part, no wind groups are written at all.
    bool hasWind = lastWindLevelPressure(l, pw);
    bool wind250 = false;
    bool wind150 = false;
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        const Level& level = *it;
        double p = 0.0;
        // A level without pressure keeps p at 0 and is coded with that value.
        level.value(LevelVariable::Pressure, p);
        double alt;
        std::string height = (!level.isFlagged() && level.value(LevelVariable::Altitude, alt))
                                 ? codeHeight(alt, p)
                                 : std::string("///");
        addGroup(WMOGroup(codeShortPressure(p) + height, false));
        addGroup(WMOGroup(temperatureGroup(level), false));
        if (!hasWind) continue;
        // Example: the last wind level is at 250 hPa, so pw is 250. The 250 hPa level gets its
        // wind group and sets wind250. 200 hPa then gets "/////". 150 and 100 get no wind group.
        if (p >= pw) {
            addGroup(WMOGroup(windGroup(level), false));
            if (p == 250.0) wind250 = true;
            if (p == 150.0) wind150 = true;
        } else if ((p == 200.0 && wind250) || (p == 100.0 && wind150)) {
            addGroup(WMOGroup("/////", false));
        }
    }
}

WMOStandardSection::~WMOStandardSection() {}
