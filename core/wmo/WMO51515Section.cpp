#include "wmo/WMO51515Section.h"

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"

// Section 9: the regional 51515 groups of a TEMP DROP (WMO Manual on Codes
// FM 37, regional groups of Region IV): 10190 PPhhh per extrapolated
// altitude, 10191 for an extrapolated surface pressure. Parts A and B take
// the levels that code at or below the 100 hPa surface, C and D those above
// it (inUpperParts).
WMO51515Section::WMO51515Section(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 9;
    if (!levels) return;
    const std::vector<int> kinds = {LevelKind::ExtrapolatedAltitude,
                                    LevelKind::ExtrapolatedSfcPressure};
    std::vector<Level> l = sorted(selectInPart(kinds, false));
    if (l.empty()) return;
    addGroup(WMOGroup("51515", true));
    for (auto it = l.rbegin(); it != l.rend(); ++it) {
        if (it->kind() != LevelKind::ExtrapolatedAltitude) continue;
        addGroup(WMOGroup("10190", false));
        double p, alt;
        bool hasP = it->value(LevelVariable::Pressure, p);
        std::string pp = hasP ? codeShortPressure(p) : std::string("//");
        std::string hhh = (hasP && it->value(LevelVariable::Altitude, alt)) ? codeHeight(alt, p)
                                                                           : std::string("///");
        addGroup(WMOGroup(pp + hhh, false));
    }
    if (hasKind(l, LevelKind::ExtrapolatedSfcPressure)) addGroup(WMOGroup("10191", false));
}

WMO51515Section::~WMO51515Section() {}

void WMO51515Section::set10166(bool on, double p1, double p2) { set10166(*this, on, p1, p2); }

// 51515 10166 0PPpp: the heights from p1 to p2 are doubtful.
void WMO51515Section::set10166(WMOSection& section, bool on, double p1, double p2) {
    std::vector<WMOGroup>& g = section.groups();
    if (on) {
        WMOGroup value(std::string("0") + codeShortPressure(p1) + codeShortPressure(p2), false);
        if (g.empty()) {
            g.push_back(WMOGroup("51515", true));
            g.push_back(WMOGroup("10166", false));
            g.push_back(value);
            return;
        }
        if (g[0].text() != "51515") g.insert(g.begin(), WMOGroup("51515", true));
        if (g.size() > 1 && g[1].text() == "10166") {
            if (g.size() > 2)
                g[2] = value;
            else
                g.push_back(value);
        } else {
            g.insert(g.begin() + 1, value);
            g.insert(g.begin() + 1, WMOGroup("10166", false));
        }
        return;
    }
    if (g.size() >= 2 && g[0].text() == "51515" && g[1].text() == "10166") {
        g.erase(g.begin() + 1);
        if (g.size() > 1) g.erase(g.begin() + 1);
        if (g.size() == 1) g.clear();
    }
}
