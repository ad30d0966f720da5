#pragma once

#include <string>

#include "wmo/WMOSection.h"

class Levels;

// Section 0 of part A: the abbreviated heading line T1T2A1A2ii CCCC YYGGgg
// [BBB] as one group (with its blanks).
class WMOHeadingSection : public WMOSection {
public:
    // The default heading "UZNT13 UZxx13 000000".
    WMOHeadingSection(Levels* levels, int part);
    virtual ~WMOHeadingSection();

    // Replaces the section's groups by one heading group:
    // ("UZ" + area letters + "13", or headingText when not empty) + " " +
    // icao + " " + DDHHMM [+ " " + correction]. Latitude / longitude in
    // degrees.
    void build(const std::string& icao, const std::string& correction, int day, int hour,
               int minute, double latitude, double longitude, const std::string& headingText);
    // The same on a section stored in a part (held as its base type).
    static void build(WMOSection& section, const std::string& icao, const std::string& correction,
                      int day, int hour, int minute, double latitude, double longitude,
                      const std::string& headingText);

    static std::string areaLetters(double latitude, double longitude);
    // "%02d%02d%02d" of day, hour and minute.
    static std::string dayHourMinute(int day, int hour, int minute);
};
