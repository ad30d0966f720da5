#include "wmo/WMOSection.h"

#include <cmath>
#include <cstdio>

#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "data/TextHelpers.h"

namespace {

// Direction (degrees) brought into [0, 360]; values already there are kept
// unchanged (360 stays 360, which codes as north like 0).
double normalizedDirection(double direction) {
    if (direction >= 0.0 && direction <= 360.0) return direction;
    double d = std::fmod(direction, 360.0);
    if (d < 0.0) d += 360.0;
    return d;
}

// The direction's unit digit rounds to 5: fff carries 500 (WMO Manual on
// Codes FM 35, code table 0877: directions to the nearest 5 degrees).
bool adds500(double direction) {
    double m = std::fmod(direction, 10.0);
    return m > 2.5 && m <= 7.5;
}

}  // namespace

std::string WMOSection::format1(const char* format, long long n) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, n);
    return buf;
}

WMOSection::WMOSection(Levels* levels, int part) : levels_(levels), part_(part), number_(0) {}

WMOSection::~WMOSection() {}

void WMOSection::addGroup(const WMOGroup& group) { groups_.push_back(group); }

void WMOSection::insertGroup(const std::string& text, int index) {
    WMOGroup group(text, false);
    if (index < 0 || index >= static_cast<int>(groups_.size()))
        groups_.push_back(group);
    else
        groups_.insert(groups_.begin() + index, group);
}

void WMOSection::deleteGroup(int index) {
    if (index < 0 || index >= static_cast<int>(groups_.size())) return;
    groups_.erase(groups_.begin() + index);
}

void WMOSection::updateGroups() {
    for (WMOGroup& g : groups_) (void)g;
}

// PPP (WMO Manual on Codes FM 35/37): whole hPa with the thousands dropped
// at and below the 100 hPa surface, tenths of hPa above it.
std::string WMOSection::codePressure(double p) {
    if (!std::isfinite(p)) return "///";
    double x = p < 100.0 ? p * 10.0 : p;
    if (x <= 0.0 || x > 1100.0) return "///";
    long long n = static_cast<long long>(roundHalfUp(x));
    if (n >= 1000) n -= 1000;
    return format1("%03lld", n);
}

// PP (FM 35 section 2 and regional 51515 groups): tens of hPa from 100 hPa
// down (1000 hPa as 00), whole hPa above the 100 hPa surface.
std::string WMOSection::codeShortPressure(double p) {
    if (!std::isfinite(p) || p < 0.0) return "//";
    double r = roundHalfUp(p);
    if (p < 100.0 && r < 100.0) return format1("%02lld", static_cast<long long>(r));
    // From 99.5 hPa the pressure rounds to the 100 hPa surface: tens of hPa.
    double n = std::trunc(r * 0.1);
    if (n >= 100.0) return "00";
    return format1("%02lld", static_cast<long long>(n));
}

// hhh (FM 35): geopotential metres modulo 1000 below 500 hPa, decametres
// modulo 1000 from 500 hPa up, 500 + |h| for heights below sea level.
std::string WMOSection::codeHeight(double height, double p) {
    if (!std::isfinite(height)) return "///";
    double x;
    if (height < 0.0) {
        if (height <= -500.0) return "///";
        x = 500.0 - height;
    } else if (p > 500.0) {
        x = std::fmod(height, 1000.0);
    } else {
        x = std::fmod(height * 0.1, 1000.0);
    }
    long long n = static_cast<long long>(roundHalfUp(x));
    if (n >= 1000) n -= 1000;
    return format1("%03lld", n);
}

// TTTa (FM 35, code table 3931): whole degrees, then the tenth made even for
// a positive and odd for a negative temperature.
std::string WMOSection::codeTemperature(double t) {
    if (!std::isfinite(t)) return "///";
    bool negative = !(t >= 0.0);
    double r = roundHalfUp(t * 10.0);
    if (std::fabs(r) >= 1000.0) return "///";   // TT holds two digits only
    double x = std::fabs(r * 0.1);
    int whole = static_cast<int>(x);
    int tenths = static_cast<int>(std::fmod(x * 10.0, 10.0));
    tenths -= tenths % 2;
    if (negative) tenths += 1;
    return format1("%02lld", whole) + format1("%01lld", tenths);
}

// DD (FM 35, code table 0777): tenths up to 5.0 K, then whole degrees + 50
// from 6 K, 99 from 50 K.
std::string WMOSection::codeDewPointDepression(double t, double rh) {
    if (!std::isfinite(t) || !std::isfinite(rh)) return "//";
    // Temperature minus dew point; -999 (no dew point: RH <= 0, no
    // convergence) is below 0 like any impossible depression.
    double d = dewPointDepression(t, rh);
    if (!std::isfinite(d) || d < 0.0) return "//";
    if (d <= 5.0) return format1("%02lld", static_cast<long long>(roundHalfUp(d * 10.0)));
    double r = roundHalfUp(d);
    if (r < 6.0) return "50";
    if (r <= 49.0) return format1("%02lld", static_cast<long long>(r) + 50);
    return "99";
}

// fff (FM 35, code table 0877): knots at 1.94 kt per m/s, plus 500 when the
// direction is coded to 5 degrees; calm is 000.
std::string WMOSection::codeWindSpeed(double speed, double direction) {
    if (!std::isfinite(speed) || !std::isfinite(direction) || speed < 0.0) return "///";
    if (speed >= 900.0) return "///";
    int add = adds500(normalizedDirection(direction)) ? 500 : 0;
    long long kt = static_cast<long long>(roundHalfUp(speed * kKnotsPerMetrePerSecond));
    if (kt == 0) return "000";
    if (kt + add > 999) return "///";   // does not fit the three digits
    return format1("%03lld", kt + add);
}

// dd (FM 35, code table 0877): tens of degrees; 00 only for calm, 36 for a
// wind from the north.
std::string WMOSection::codeWindDirection(double speed, double direction) {
    if (!std::isfinite(direction)) return "//";
    double d = normalizedDirection(direction);
    long long tens = static_cast<long long>(std::trunc(d * 0.1));
    if (std::fmod(d, 10.0) > 7.5) tens += 1;
    if (tens >= 36) tens -= 36;
    std::string dd = format1("%02lld", tens);
    std::string fff = codeWindSpeed(speed, direction);
    if (fff == "000") return "00";
    // A wind from the north (no 500 added) is 36 at any speed: 00 is calm.
    if (fff != "///" && tens == 0 && !adds500(d)) return "36";
    return dd;
}

std::string WMOSection::codeWindGroup(double speed, double direction) {
    return codeWindDirection(speed, direction) + codeWindSpeed(speed, direction);
}

// Qc (FM 35, code table 3333).
std::string WMOSection::codeQuadrant(double lat, double lon) {
    if (lat >= 0.0 && lon >= 0.0) return "1";
    if (lat < 0.0 && lon >= 0.0) return "3";
    if (lat < 0.0 && lon < 0.0) return "5";
    return "7";
}

// MMMULaULo (FM 37, code table 2590: Marsden squares of 10 degrees, 901-936
// north of 80 N), taken from the position rounded to tenths of a degree as
// LaLaLa and LoLoLoLo are.
std::string WMOSection::codeMarsden(double lat, double lon, const std::string& quadrant) {
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 ||
        std::fabs(lon) > 180.0)
        return "/////";
    long long latTenths = static_cast<long long>(roundHalfUp(std::fabs(lat) * 10.0));
    long long lonTenths = static_cast<long long>(roundHalfUp(std::fabs(lon) * 10.0));
    long long r = latTenths / 10 / 10 + 1;
    if (r == 10) r = 9;
    long long c = lonTenths / 10 / 10 + 1;
    if (c == 19) c = 18;
    long long square;
    if (quadrant == "7") square = c + 36 * r - 36;
    else if (quadrant == "1") square = 36 * r - c + 1;
    else if (quadrant == "5") square = c + 36 * r + 263;
    else if (quadrant == "3") square = 36 * r - c + 300;
    else return "/////";
    if (lat >= 0.0 && latTenths >= 800) {
        if (quadrant == "7") square = 900 + c;
        else if (quadrant == "1") square = 937 - c;
    }
    long long ula = (latTenths / 10) % 10;
    long long ulo = (lonTenths / 10) % 10;
    return format1("%03lld", square) + format1("%01lld", ula) + format1("%01lld", ulo);
}

// A1A2 of the abbreviated heading (WMO Manual on the GTS, table C1): the
// Pacific or the Atlantic.
std::string WMOSection::areaLetters(double lat, double lon) {
    if (lon > 40.0) return "PA";
    if ((lat <= 8.75 && lon < -70.0) || (lat <= 10.0 && lon < -83.5) ||
        (lat <= 14.0 && lon < -84.5) || (lat <= 17.5 && lon < -90.0) || lon < -100.0)
        return "PN";
    return "NT";
}

std::string WMOSection::codeTwoDigits(int n) { return format1("%02lld", n); }

std::string WMOSection::codeDigitPair(int n) {
    int d = ((n % 10) + 10) % 10;
    return format1("%01lld", d) + format1("%01lld", d);
}

bool WMOSection::hasKind(const std::vector<Level>& levels, int kind) {
    for (const Level& l : levels)
        if (l.kind() == kind) return true;
    return false;
}

bool WMOSection::lastWindLevelPressure(const std::vector<Level>& levels, double& p) {
    std::vector<Level> s = sorted(levels);
    size_t i = 0;
    while (i < s.size() && !s[i].hasValue(LevelVariable::WindSpeed)) ++i;
    if (i == s.size()) return false;
    return s[i].value(LevelVariable::Pressure, p);
}

std::vector<Level> WMOSection::dedupeByPressure(const std::vector<Level>& levels) {
    // Parts C and D code every pressure as codePressure does.
    return dedupeByPressure(levels, 2);
}

std::vector<Level> WMOSection::dedupeByPressure(const std::vector<Level>& levels, int part) {
    std::vector<Level> s = sorted(levels);
    if (s.size() < 2) return s;
    // Each level is compared with its predecessor in the sorted list; a
    // removal never changes the pairs still to be compared, so the levels
    // are marked first and compacted once.
    std::vector<std::string> coded(s.size());
    std::vector<bool> hasP(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        double p;
        hasP[i] = s[i].value(LevelVariable::Pressure, p);
        if (hasP[i]) coded[i] = codePressureInPart(p, part);
    }
    std::vector<Level> out;
    out.reserve(s.size());
    out.push_back(s[0]);
    for (size_t i = 1; i < s.size(); ++i)
        if (!(hasP[i] && hasP[i - 1] && coded[i] == coded[i - 1])) out.push_back(s[i]);
    return out;
}

bool WMOSection::inUpperParts(double p) {
    // The same rounding as codePressure: tenths of hPa, halves up.
    return p < 100.0 && roundHalfUp(p * 10.0) < 999.0;
}

std::string WMOSection::codePressureInPart(double p, int part) {
    if (part >= 2 || !std::isfinite(p) || inUpperParts(p)) return codePressure(p);
    // 99.85 to 100 hPa: the whole hPa of parts A and B.
    return codePressure(p < 100.0 ? 100.0 : p);
}

std::vector<Level> WMOSection::selectInPart(const std::vector<int>& kinds,
                                            bool includeFlagged) const {
    std::vector<Level> out;
    if (!levels_) return out;
    const bool upper = part_ >= 2;
    for (Level& l : levels_->select(kinds, 0.0, 2000.0, includeFlagged)) {
        double p = 0.0;
        l.value(LevelVariable::Pressure, p);
        if (inUpperParts(p) == upper) out.push_back(std::move(l));
    }
    return out;
}

std::string WMOSection::codeDigits(const std::string& text, int width,
                                   const std::string& field) {
    const std::string t = trim(text);
    bool digits = static_cast<int>(t.size()) == width;
    bool missing = digits;
    for (char c : t) {
        digits = digits && c >= '0' && c <= '9';
        missing = missing && c == '/';
    }
    if (digits || missing) return t;
    warnings_.push_back("Warning: " + field + " \"" + text + "\" is not a code of " +
                        std::to_string(width) + (width == 1 ? " digit" : " digits") +
                        "; coded as " + std::string(width, '/'));
    return std::string(width, '/');
}

// Id (FM 35, code table 1734): the last standard isobaric surface with a
// wind, by its hundreds (part A) or tens (part C) of hPa.
std::string WMOSection::windIndicator() const {
    if (part_ != 0 && part_ != 2) return "/";
    if (!levels_) return "/";
    std::vector<Level> l = selectInPart({LevelKind::Standard}, true);
    double p;
    if (!lastWindLevelPressure(l, p)) return "/";
    if (part_ == 0) {
        if (p < 200) return "1";
        if (p < 300) return "2";
        if (p < 400) return "3";
        if (p < 500) return "4";
        if (p < 700) return "5";
        if (p < 850) return "7";
        if (p < 925) return "8";
        if (p < 1000) return "9";
        return "0";
    }
    if (p < 20) return "1";
    if (p < 30) return "2";
    if (p < 50) return "3";
    if (p < 70) return "5";
    return "7";
}

std::string WMOSection::temperatureGroup(const Level& level) {
    double t, rh;
    if (level.isFlagged() || !level.value(LevelVariable::Temperature, t)) return "/////";
    if (!level.value(LevelVariable::RH, rh)) return codeTemperature(t) + "//";
    return codeTemperature(t) + codeDewPointDepression(t, rh);
}

std::string WMOSection::windGroup(const Level& level) {
    double s, d;
    if (level.isFlagged() || !level.value(LevelVariable::WindSpeed, s) ||
        !level.value(LevelVariable::WindDirection, d))
        return "/////";
    return codeWindGroup(s, d);
}

std::vector<Level> WMOSection::sorted(std::vector<Level> levels) {
    Levels::sortLevels(levels);
    return levels;
}
