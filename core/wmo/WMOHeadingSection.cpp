/*
 * Holds the abbreviated heading as a single group with blanks inside it. The constructor builds a
 * default heading, and build replaces it from the ICAO code, launch time, position and optional
 * correction. The instance build only forwards to the static one, so a heading stored in a part as
 * a plain WMOSection can be rebuilt too.
 */
#include "wmo/WMOHeadingSection.h"

#include <cstdio>

// Section 0: the abbreviated heading T1T2A1A2ii CCCC YYGGgg [BBB] (WMO
// Manual on the Global Telecommunication System: TTAAii CCCC YYGGgg BBB).
WMOHeadingSection::WMOHeadingSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 0;
    // Position 0, 0 gives the area letters NT, and the icao argument is a placeholder text rather
    // than a station code.
    build("UZxx13", "", 0, 0, 0, 0.0, 0.0, "");
}

WMOHeadingSection::~WMOHeadingSection() {}

void WMOHeadingSection::build(const std::string& icao, const std::string& correction, int day,
                              int hour, int minute, double latitude, double longitude,
                              const std::string& headingText) {
    build(*this, icao, correction, day, hour, minute, latitude, longitude, headingText);
}

void WMOHeadingSection::build(WMOSection& section, const std::string& icao,
                              const std::string& correction, int day, int hour, int minute,
                              double latitude, double longitude,
                              const std::string& headingText) {
    // Clearing first makes build a replacement, so repeated calls never pile up heading groups.
    section.groups().clear();
    std::string text = std::string("UZ") + areaLetters(latitude, longitude) + "13";
    // A non-empty headingText replaces the whole first word, so the computed area letters are
    // dropped.
    if (!headingText.empty()) text = headingText;
    text += std::string(" ") + icao + std::string(" ") + dayHourMinute(day, hour, minute);
    if (!correction.empty()) text += std::string(" ") + correction;
    section.addGroup(WMOGroup(text, false));
}

std::string WMOHeadingSection::areaLetters(double latitude, double longitude) {
    return WMOSection::areaLetters(latitude, longitude);
}

std::string WMOHeadingSection::dayHourMinute(int day, int hour, int minute) {
    char buf[64];
    // Day 5, hour 9 and minute 30 give "050930". Values outside 0..99 print more digits, which the
    // buffer still holds.
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", day, hour, minute);
    return buf;
}
