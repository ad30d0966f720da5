#pragma once

#include <string>
#include <vector>

#include "levels/Level.h"
#include "wmo/WMOGroup.h"

class Levels;

// One numbered section of a message part, holding its groups in message
// order. Section numbers: 0 heading, 1 identification, 2 surface and
// standard isobaric surfaces, 3 tropopause, 4 maximum wind, 5 significant
// temperature, 6 significant wind, 7 "31313", 9 "51515", 10 "61616" /
// "62626", 100 end "=".
//
// The coding helpers below turn one physical value into the characters of
// one symbolic field of the WMO Manual on Codes (FM 35 TEMP, FM 37 TEMP
// DROP). Inputs: pressure hPa, height m, temperature deg C, RH %, wind speed
// m/s, direction degrees, latitude / longitude degrees (north / east
// positive). A field that cannot be filled is returned as "/" characters of
// the field's width.
class WMOSection {
public:
    // Section number 0, no groups. levels is not owned (may be null).
    WMOSection(Levels* levels, int part);
    virtual ~WMOSection();

    std::vector<WMOGroup>& groups() { return groups_; }
    const std::vector<WMOGroup>& groups() const { return groups_; }
    Levels* levels() const { return levels_; }
    int part() const { return part_; }      // 0..3 for parts A..D
    int number() const { return number_; }
    // One line per header text that was no valid code for its field and was
    // coded as "/" instead (codeDigits), in the order met.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // Appends a copy of the group.
    void addGroup(const WMOGroup& group);
    // Inserts a new group (text, no new line) before index; an index at or
    // past the end (or negative) appends. The caller marks it inserted.
    void insertGroup(const std::string& text, int index);
    // Removes the group at index; an index outside the section is ignored.
    void deleteGroup(int index);
    // Visits every group and leaves it unchanged.
    void updateGroups();

    // PPP: whole hPa at and below the 100 hPa surface (thousands dropped),
    // tenths of hPa above it (p < 100).
    static std::string codePressure(double p);
    // PP: tens of hPa from 100 hPa down, whole hPa above 100 hPa.
    static std::string codeShortPressure(double p);
    // hhh: metres modulo 1000 below 500 hPa, decametres modulo 1000 at and
    // above it, 500 + |h| for a negative height.
    static std::string codeHeight(double height, double p);
    // TTTa: whole degrees and an even (positive) or odd (negative) tenth.
    static std::string codeTemperature(double t);
    // DD: dew-point depression, code table 0777.
    static std::string codeDewPointDepression(double t, double rh);
    // fff: knots (1.94 kt per m/s), 500 added when the direction's unit
    // digit rounds to 5.
    static std::string codeWindSpeed(double speed, double direction);
    // dd: tens of degrees, code table 0877 ("00" calm, "36" north).
    static std::string codeWindDirection(double speed, double direction);
    // Qc: "1" NE, "3" SE, "5" SW, "7" NW (and anything else).
    static std::string codeQuadrant(double lat, double lon);
    // MMMULaULo: Marsden square and the units digits of the position.
    static std::string codeMarsden(double lat, double lon, const std::string& quadrant);
    // The two area letters of the abbreviated heading: "PA", "PN" or "NT".
    static std::string areaLetters(double lat, double lon);
    // "%02d" of n.
    static std::string codeTwoDigits(int n);
    // The last digit of n written twice ("00", "11", ..., "99").
    static std::string codeDigitPair(int n);

    // Any level of that kind in the list.
    static bool hasKind(const std::vector<Level>& levels, int kind);
    // Pressure (hPa) of the lowest-pressure level that has a wind speed.
    static bool lastWindLevelPressure(const std::vector<Level>& levels, double& p);
    // Sorted by ascending pressure; of levels with the same coded pressure
    // only the one with the smallest pressure stays.
    static std::vector<Level> dedupeByPressure(const std::vector<Level>& levels);
    // The same with the pressures coded as in that part (codePressureInPart).
    static std::vector<Level> dedupeByPressure(const std::vector<Level>& levels, int part);

    // The part boundary, decided by the pressure as it is coded: a pressure
    // (hPa) belongs to parts C and D when its PPP in tenths of hPa is 998 or
    // less. From 99.85 hPa it would read 999 (taken for the "no data"
    // groups 88999 and 77999) or 000 (0 hPa), so it goes to parts A and B,
    // where it codes to the whole hPa as 100.
    static bool inUpperParts(double p);
    // PPP of a pressure (hPa) coded in that part: parts A and B code whole
    // hPa from the 100 hPa surface down (99.85 hPa and more as 100), parts
    // C and D tenths of hPa (codePressure).
    static std::string codePressureInPart(double p, int part);
    // The levels of those kinds whose pressure codes in this section's
    // part: parts A and B take the pressures inUpperParts rejects, C and D
    // the others. In the levels' order; flagged ones only when
    // includeFlagged. Empty without levels.
    std::vector<Level> selectInPart(const std::vector<int>& kinds, bool includeFlagged) const;

    // Id of the identification group, from this section's levels and part.
    std::string windIndicator() const;

    // dddff: codeWindDirection followed by codeWindSpeed.
    static std::string codeWindGroup(double speed, double direction);
    // TTTaDD of a level: "/////" when flagged or without temperature,
    // TTTa + "//" without RH.
    static std::string temperatureGroup(const Level& level);
    // dddff of a level: "/////" when flagged or without speed or direction.
    static std::string windGroup(const Level& level);

protected:
    // One integer printed with a printf-style format of one %lld conversion
    // (at most 63 characters).
    static std::string format1(const char* format, long long n);
    // The levels in ascending pressure (Levels::sortLevels order).
    static std::vector<Level> sorted(std::vector<Level> levels);
    // A header text for a numeric field of exactly width digits (code
    // tables 3849 sr, 3685 rara, 3872 sasa, 0265 a4; IIiii): the text
    // without surrounding blanks when it is width digits, or width "/"
    // (missing). Anything else codes as width "/" and adds a warning naming
    // the field.
    std::string codeDigits(const std::string& text, int width, const std::string& field);

    std::vector<WMOGroup> groups_;
    std::vector<std::string> warnings_;
    Levels* levels_;
    int part_;
    int number_;
};
