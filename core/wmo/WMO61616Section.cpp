/*
 * Builds section 10 of a TEMP DROP part: it opens as a bare 61616 group, setRemarks replaces that
 * with the remarks text, and compose62626 appends a 62626 line built from the section's levels and
 * the caller's flags. The static overloads act on a section held as its base type, and the member
 * overloads forward to them. compose62626 keeps any 61616 group ahead of its line, and setRemarks
 * keeps the 62626 line after its own.
 */
#include "wmo/WMO61616Section.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "data/MetHelpers.h"

namespace {

// The first level of a kind in the window [0, 2000), flagged ones left out.
bool firstOfKind(const Levels* levels, int kind, Level& out) {
    // With no levels there is nothing to select, and every remark that needs a level is left out.
    if (!levels) return false;
    std::vector<Level> l = levels->selectKind(kind, 0, 2000, false);
    if (l.empty()) return false;
    out = l.front();
    return true;
}

// The observation number as atoi reads it (leading blanks, sign, digits);
// 1 when empty or outside 0..99.
int observationNumber(const std::string& text) {
    if (text.empty()) return 1;
    // errno is cleared first so that only this strtol can leave ERANGE. An overflow such as
    // "999999999999999999999" then falls back to 1, and so does "120", which parses but lies
    // outside 0..99.
    errno = 0;
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || n < 0 || n > 99) return 1;
    return static_cast<int>(n);
}

}  // namespace

// The bare 61616 group stands until setRemarks puts the remarks text in its place.
WMO61616Section::WMO61616Section(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 10;
    addGroup(WMOGroup("61616", false));
}

WMO61616Section::~WMO61616Section() {}

void WMO61616Section::setRemarks(const std::string& text) { setRemarks(*this, text); }

void WMO61616Section::setRemarks(WMOSection& section, const std::string& text) {
    std::vector<WMOGroup>& g = section.groups();
    // Only the first group that contains each code counts, matched anywhere in its text.
    int i61 = -1, i62 = -1;
    for (int i = 0; i < static_cast<int>(g.size()); ++i) {
        if (i61 < 0 && g[i].text().find("61616") != std::string::npos) i61 = i;
        if (i62 < 0 && g[i].text().find("62626") != std::string::npos) i62 = i;
    }
    // The old remarks run from the 61616 group up to the 62626 line, or to the end when there is
    // none, so the 62626 line survives a change of remarks.
    if (i61 >= 0) {
        if (i62 < 0)
            g.erase(g.begin() + i61, g.end());
        else if (i62 > i61)
            g.erase(g.begin() + i61, g.begin() + i62);
    }
    // The new remarks always go first, ahead of the 62626 line.
    g.insert(g.begin(), WMOGroup(std::string("61616 ") + text, true));
}

void WMO61616Section::compose62626(const std::string& environment, int retransmission,
                                   bool corrected, bool lastReport, const std::string& icao,
                                   const std::string& version,
                                   const std::string& observationNumberText,
                                   const std::string& atcf, SoundingHeader header) {
    compose62626(*this, environment, retransmission, corrected, lastReport, icao, version,
                 observationNumberText, atcf, header);
}

// The 62626 remarks line of a TEMP DROP (WMO Manual on Codes FM 37, regional
// groups of Region IV: SPL, LST WND, MBL WND, AEV, DLM WND, WL150).
void WMO61616Section::compose62626(WMOSection& section, const std::string& environment,
                                   int retransmission, bool corrected, bool lastReport,
                                   const std::string& icao, const std::string& version,
                                   const std::string& observationNumberText,
                                   const std::string& atcf, SoundingHeader header) {
    std::vector<WMOGroup>& g = section.groups();
    // Dropping the old 62626 group and everything after it lets a second call replace the line
    // rather than add another one.
    for (size_t i = 0; i < g.size(); ++i)
        if (g[i].text().find("62626") != std::string::npos) {
            g.erase(g.begin() + i, g.end());
            break;
        }

    const Levels* levels = section.levels();
    std::string text;
    if (!environment.empty()) text = std::string(" ") + environment;

    // Splash point and its UTC time (HHMM).
    Level s(LevelKind::SurfaceThermodynamic);
    if (firstOfKind(levels, LevelKind::SurfaceThermodynamic, s)) {
        double lat, lon, time;
        if (s.value(LevelVariable::Latitude, lat) && s.value(LevelVariable::Longitude, lon) &&
            lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180) {
            text += " SPL ";
            // Latitude and longitude are given in hundredths of a degree with a hemisphere letter:
            // -12.34, 45.6 gives "1234S04560E".
            text += format1("%04lld", static_cast<long long>(roundHalfUp(std::fabs(lat) * 100)));
            text += lat < 0 ? "S" : "N";
            text += format1("%05lld", static_cast<long long>(roundHalfUp(std::fabs(lon) * 100)));
            text += lon < 0 ? "W" : "E";
        }
        if (s.value(LevelVariable::Time, time) && std::isfinite(time) && std::fabs(time) < 1e9) {
            // The splash time is seconds since launch added to the launch time of day. For
            // example, a launch at 23:50:00 plus 900 s gives 86700, which wraps to 300 and is
            // coded "0005".
            long long t = static_cast<long long>(std::trunc(time)) +
                          (static_cast<long long>(header.hour) * 60 + header.minute) * 60 +
                          header.second;
            if (t > 86400) t -= 86400;
            text += std::string(" ") + format1("%02lld", t / 3600) + format1("%02lld", (t / 60) % 60);
        }
    }

    // Last wind altitude, when below 1000 m.
    Level l31(LevelKind::LastWindAltitude62626);
    double alt;
    if (firstOfKind(levels, LevelKind::LastWindAltitude62626, l31) &&
        l31.value(LevelVariable::Altitude, alt) && alt < 1000 && alt > -1e9) {
        long long a = static_cast<long long>(roundHalfUp(alt));
        // Only 0..999 m is zero-padded. 85.4 gives "085", while a rounded 999.6 gives "1000" and
        // -5 gives "-5".
        text += std::string(" LST WND ") + format1(a >= 0 && a <= 999 ? "%03lld" : "%lld", a);
    }

    // Mean boundary-layer wind.
    Level l30(LevelKind::MeanBLWind62626);
    double speed, direction;
    if (firstOfKind(levels, LevelKind::MeanBLWind62626, l30) &&
        l30.value(LevelVariable::WindSpeed, speed) &&
        l30.value(LevelVariable::WindDirection, direction))
        text += std::string(" MBL WND ") + codeWindGroup(speed, direction);

    if (!version.empty()) text += std::string(" AEV ") + version;
    // A negative retransmission number leaves the REXMT remark out.
    if (retransmission >= 0) text += std::string(" REXMT OF OB ") + format1("%02lld", retransmission);
    if (corrected) text += " CORRECTED RPT";
    if (lastReport)
        text += " LAST REPORT OBS 01 THRU " +
                format1("%02lld", observationNumber(observationNumberText)) + std::string(" TO ") + icao;

    // Deep-layer mean wind with the pressures at its last and first wind time.
    Level l33(LevelKind::DeepLayerMeanWind62626);
    double pLast, pFirst;
    if (firstOfKind(levels, LevelKind::DeepLayerMeanWind62626, l33) &&
        l33.value(LevelVariable::WindSpeed, speed) &&
        l33.value(LevelVariable::WindDirection, direction) &&
        l33.value(LevelVariable::LayerFirstPressure, pFirst) &&
        l33.value(LevelVariable::LayerLastPressure, pLast))
        text += std::string(" DLM WND ") + codeWindGroup(speed, direction) + std::string(" ") + codePressure(pLast) +
                codePressure(pFirst);

    // Mean wind of the lowest 150 m.
    Level l32(LevelKind::Layer150mMeanWind62626);
    if (firstOfKind(levels, LevelKind::Layer150mMeanWind62626, l32) &&
        l32.value(LevelVariable::WindSpeed, speed) &&
        l32.value(LevelVariable::WindDirection, direction) &&
        l32.value(LevelVariable::Altitude, alt) && std::isfinite(alt) && std::fabs(alt) < 1e9)
        text += std::string(" WL150 ") + codeWindGroup(speed, direction) + " " +
                format1("%03lld", static_cast<long long>(std::trunc(alt)));

    if (!atcf.empty()) text += std::string(" ATCF ") + atcf;
    // An empty text adds no group at all. Otherwise each remark already starts with its own blank
    // after "62626".
    if (!text.empty()) section.addGroup(WMOGroup(std::string("62626") + text, true));
}
