/*
 * Provides the shared preparation of the identification sections; the base section holds no
 * groups. position turns the launch latitude and longitude into the 99LaLaLa, QcLoLoLoLo and
 * Marsden group texts. roundedDayHour gives the launch day and hour rounded to the nearest hour,
 * carrying over the calendar. Both are protected statics that read only the SoundingHeader passed
 * in.
 */
#include "wmo/WMOIdentSection.h"

#include <cmath>
#include <cstdio>

#include "data/MetHelpers.h"

namespace {

// Gregorian rule: 1900 is not a leap year, 2000 is.
bool leapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // m must be in 1..12. roundedDayHour checks the month before it calls this, by short-circuit
    // order.
    return m == 2 && leapYear(y) ? 29 : days[m - 1];
}

}  // namespace

WMOIdentSection::WMOIdentSection(Levels* levels, int part) : WMOSection(levels, part) {
    number_ = 1;
}

WMOIdentSection::~WMOIdentSection() {}

// 99LaLaLa QcLoLoLoLo MMMULaULo (WMO Manual on Codes FM 37 section 1).
WMOIdentSection::Position WMOIdentSection::position(const SoundingHeader& header) {
    // Any missing or out-of-range coordinate returns these all-slash groups unchanged.
    Position pos{"99///", "/////", "/////"};
    if (!header.launchLatitudePresent || !header.launchLongitudePresent) return pos;
    double lat = header.launchLatitude;
    double lon = header.launchLongitude;
    if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90.0 ||
        std::fabs(lon) > 180.0)
        return pos;
    std::string qc = codeQuadrant(lat, lon);
    char buf[32];
    // Latitude -12.345 gives 123.45 tenths, rounded to 123, so the group is "99123". Only the
    // hemisphere goes into Qc.
    std::snprintf(buf, sizeof buf, "99%03d", static_cast<int>(roundHalfUp(std::fabs(lat) * 10.0)));
    pos.laGroup = buf;
    std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(roundHalfUp(std::fabs(lon) * 10.0)));
    // Longitude 45.67 with a southern latitude gives Qc "3" and 457 tenths, so the group is
    // "30457".
    pos.loGroup = qc + buf;
    pos.marsden = codeMarsden(lat, lon, qc);
    return pos;
}

// YYGG: the launch time rounded to the nearest hour (UTC calendar).
bool WMOIdentSection::roundedDayHour(const SoundingHeader& header, int& day, int& hour) {
    int y = header.year, m = header.month, d = header.day, h = header.hour;
    if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m) || h < 0 || h > 23 ||
        header.minute < 0 || header.minute > 59)
        return false;
    // For a launch at 23:45 on 31 December, the hour becomes 0, the day 1, the month January, and
    // the year is incremented.
    if (header.minute >= 30) {
        // + 1800 s from minute 30 or later is always the next hour.
        if (++h == 24) {
            h = 0;
            if (++d > daysInMonth(y, m)) {
                d = 1;
                if (++m > 12) {
                    m = 1;
                    ++y;
                }
            }
        }
    }
    // Only the day and hour leave the function; the carried month and year are discarded.
    day = d;
    hour = h;
    return true;
}
