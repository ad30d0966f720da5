/*
 * Turns one CSV ascent into input files of the other kinds for round-trip tests. readCsvProfile
 * parses the keyword lines and the Data rows into a Profile. asDrop turns that Profile upside
 * down, and classFileText, vorneFileText and lineRecordText each write the launch observations and
 * then every row in their own layout. The CLASS and line-record writers turn -999 into each
 * field's own missing code through orCode, while vorneFileText prints the values as they are.
 */
#pragma once

// One real ascent, read from a keyword/column CSV file, written again as a
// file of each of the other input kinds (CLASS, VORNE, PIRL, QUVAN and, as a
// drop, Lofta) in the layouts the readers take, so that a round trip can
// start from every kind. Units: s since launch, hPa, deg C, %, m/s,
// degrees, m; -999 missing.

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Every field starts at -999, the missing value, so a column the CSV does not list stays missing
// in every writer.
struct ProfileRow {
    double time = -999, pres = -999, tdry = -999, rh = -999, wspd = -999, wdir = -999,
           lat = -999, lon = -999, alt = -999;
};

// The date fields stay 0 until the matching keyword line is read.
struct Profile {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    ProfileRow launch;  // launch observations (time unused)
    std::vector<ProfileRow> rows;
};

namespace kindfiles {

inline double number(const std::string& s)
{
    // An empty field counts as missing. Text that is not a number makes std::stod throw, and
    // nothing here catches it.
    if (s.empty()) return -999;
    return std::stod(s);
}

inline std::vector<std::string> split(const std::string& line)
{
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string piece;
    while (std::getline(in, piece, ',')) out.push_back(piece);
    // std::getline drops a trailing empty field, so "Data,1," would split into two pieces. The
    // extra empty piece keeps the count at commas + 1, which keeps the positions of values aligned
    // with the field names.
    if (!line.empty() && line.back() == ',') out.push_back("");
    return out;
}

inline std::string fmt(const char* f, double v)
{
    char buf[64];
    // snprintf cuts the text at 63 characters, which is ample for the formats used here.
    std::snprintf(buf, sizeof buf, f, v);
    return buf;
}

// The value, or code when it is missing.
inline double orCode(double v, double code) { return v == -999 ? code : v; }

// yymmdd and hhmmss.00 of launch + t seconds.
inline void stamp(const Profile& p, double t, std::string& date, std::string& time)
{
    struct tm when = {};
    when.tm_year = p.year - 1900;
    when.tm_mon = p.month - 1;
    when.tm_mday = p.day;
    when.tm_hour = p.hour;
    when.tm_min = p.minute;
    // Seconds past 59 are allowed here because timegm normalises them as UTC, whatever TZ is. For
    // example, 12:34:56 plus t = 10 gives tm_sec 66, which comes back as 12:35:06, and the date
    // rolls over the same way. The cast drops any fraction of t, so the time always ends in ".00".
    when.tm_sec = p.second + (int)t;
    time_t s = timegm(&when);
    struct tm u;
    gmtime_r(&s, &u);
    char d[32], c[32];
    // tm_year % 100 gives the two-digit year, so 2009 becomes "09".
    std::snprintf(d, sizeof d, "%02d%02d%02d", u.tm_year % 100, u.tm_mon + 1, u.tm_mday);
    std::snprintf(c, sizeof c, "%02d%02d%02d.00", u.tm_hour, u.tm_min, u.tm_sec);
    date = d;
    time = c;
}

} // namespace kindfiles

// The launch date, launch observations and rows of a CSV sounding; every
// step-th row only. Rows get a drifting position from the launch position.
inline Profile readCsvProfile(const std::string& path, int step)
{
    using namespace kindfiles;
    Profile p;
    std::ifstream in(path);
    std::string line;
    std::vector<std::string> fields;
    // n counts Data lines, and the post-increment keeps rows 0, step, 2·step and so on. With step
    // 1, every row is kept.
    int n = 0;
    while (std::getline(in, line)) {
        std::vector<std::string> v = split(line);
        // Blank lines and lines without a value are skipped.
        if (v.size() < 2) continue;
        const std::string& k = v[0];
        if (k == "Year") p.year = std::stoi(v[1]);
        else if (k == "Month") p.month = std::stoi(v[1]);
        else if (k == "Day") p.day = std::stoi(v[1]);
        else if (k == "Hour") p.hour = std::stoi(v[1]);
        else if (k == "Minute") p.minute = std::stoi(v[1]);
        else if (k == "Second") p.second = std::stoi(v[1]);
        else if (k == "Pressure") p.launch.pres = number(v[1]);
        else if (k == "Temperature") p.launch.tdry = number(v[1]);
        else if (k == "RH") p.launch.rh = number(v[1]);
        else if (k == "Speed") p.launch.wspd = number(v[1]);
        else if (k == "Direction") p.launch.wdir = number(v[1]);
        else if (k == "Latitude") p.launch.lat = number(v[1]);
        else if (k == "Longitude") p.launch.lon = number(v[1]);
        else if (k == "Altitude") p.launch.alt = number(v[1]);
        else if (k == "Fields") fields = v;
        else if (k == "Data" && n++ % step == 0) {
            ProfileRow r;
            // fields keeps "Fields" at index 0, so fields[i] names v[i] of a Data line. Values
            // beyond the field list, and fields with other names, are ignored.
            for (std::size_t i = 1; i < v.size() && i < fields.size(); ++i) {
                const std::string& f = fields[i];
                double x = number(v[i]);
                if (f == "Time") r.time = x;
                else if (f == "Pressure") r.pres = x;
                else if (f == "Temperature") r.tdry = x;
                else if (f == "RH") r.rh = x;
                else if (f == "Speed") r.wspd = x;
                else if (f == "Direction") r.wdir = x;
                else if (f == "Altitude") r.alt = x;
            }
            // The position comes from the time alone, so the rows drift. For example, t = 100 s
            // puts a row 0.001 degrees north and 0.002 degrees east of the launch position.
            r.lat = p.launch.lat + r.time * 1e-5;
            r.lon = p.launch.lon + r.time * 2e-5;
            p.rows.push_back(r);
        }
    }
    return p;
}

// The ascent as a drop: time runs from the top down, the launch
// observations are those of the top row.
inline Profile asDrop(const Profile& up)
{
    Profile d = up;
    d.rows.assign(up.rows.rbegin(), up.rows.rend());
    // The profile must have at least one row, since back() is read here.
    const double top = up.rows.back().time;
    // For example, times 0, 10 and 20 reversed as 20, 10 and 0 become 0, 10 and 20 again, measured
    // from the top. The top row, now at time 0, becomes the launch observations and is removed
    // from the rows.
    for (ProfileRow& r : d.rows) r.time = top - r.time;
    d.launch = d.rows.front();
    d.rows.erase(d.rows.begin());
    return d;
}

inline std::string classFileText(const Profile& p)
{
    using namespace kindfiles;
    std::string s;
    s += "Data Type:                         Upper air sounding\n";
    s += "Project ID:                        ROUND-TRIP\n";
    s += "Launch Site Type/Site ID:          Land OUN\n";
    s += "Launch Location (lon,lat,alt):     97 27.00'W, 35 12.60'N, -97.450, 35.210, 345\n";
    char l5[96];
    std::snprintf(l5, sizeof l5, "GMT Launch Time (y,m,d,h,m,s):     %4d, %02d, %02d, %02d:%02d:%02d\n",
                  p.year, p.month, p.day, p.hour, p.minute, p.second);
    s += l5;
    s += "Sonde Type/ID/Sensor ID/Tx Freq:   RS-1 998877\n/\n/\n";
    s += "Pre-launch Obs Data System/time:   Handheld 1200\n";
    s += "System Operator/Comments:          Jane Doe, clear sky\n/\n/\n";
    s += " Time  Press  Temp  Dewpt  RH    Uwind  Vwind  Wspd  Dir   dZ      Lon     Lat    Rng   Az     Alt    Qp   Qt   Qh   Qu   Qv   Quv\n";
    s += "  sec    mb     C     C     %     m/s    m/s   m/s   deg   m/s     deg     deg     km   deg     m     mb   C    %    m/s  m/s  m/s\n";
    s += "------ ------ ----- ----- ----- ------ ------ ----- ----- ----- -------- ------- ----- ----- ------- ---- ---- ---- ---- ---- ----\n";
    // Dew point, u and v wind, dZ, range, azimuth and the quality columns are fixed values. A
    // missing pressure becomes 9999, a missing altitude 99999, and any other missing field 999.
    auto row = [&](double t, const ProfileRow& r) {
        s += fmt("%6.1f", t) + fmt(" %6.1f", orCode(r.pres, 9999)) + fmt(" %5.1f", orCode(r.tdry, 999)) +
             " 999.0" + fmt(" %5.1f", orCode(r.rh, 999)) + "  999.0  999.0" +
             fmt(" %5.1f", orCode(r.wspd, 999)) + fmt(" %5.1f", orCode(r.wdir, 999)) + "  99.0" +
             fmt(" %8.3f", orCode(r.lon, 999)) + fmt(" %7.3f", orCode(r.lat, 999)) + " 999.0 999.0" +
             fmt(" %7.1f", orCode(r.alt, 99999)) + " 99.0 99.0 99.0 99.0 99.0 99.0\n";
    };
    // The launch observations go first, as a row at time -1.0.
    row(-1.0, p.launch);
    for (const ProfileRow& r : p.rows) row(r.time, r);
    return s;
}

inline std::string vorneFileText(const Profile& p)
{
    using namespace kindfiles;
    std::string s;
    s += "VORNE file: VORNE upper air sounding\n";
    s += "Project Name: Version: ROUND-TRIP, campaign\n";
    s += "Launch Site/Mission ID (x): Station 7, M-42\n";
    s += "Launch Location (lon,lat,alt): 97 27.00'W, 35 12.60'N\n";
    char l5[96];
    std::snprintf(l5, sizeof l5, "GMT Launch Time (y,m,d,h,m,s):     %4d, %02d, %02d, %02d:%02d:%02d\n",
                  p.year, p.month, p.day, p.hour, p.minute, p.second);
    s += l5;
    s += "Sonde Type / ID: RS-V SGP 445566, 403 MHz\n/\n/\n";
    s += "Launch Obs Data Source: Manual station, 1100\n";
    s += "System Operator: K. Ray, clear sky\n/\n/\n";
    s += "  Time  Press  Temp    RH   Dir  Wspd    dZ     Lon     Lat     Alt  Sats\n";
    s += "   sec     mb     C     %   deg   m/s   m/s     deg     deg       m\n";
    s += "------ ------ ----- ----- ----- ----- ----- ------- ------- ------- -----\n";
    // dZ is fixed at 5.0 and Sats at 9. The values are printed without orCode, so a missing value
    // appears as -999.0.
    auto row = [&](double t, const ProfileRow& r) {
        s += fmt("%6.1f", t) + fmt(" %6.1f", r.pres) + fmt(" %5.1f", r.tdry) + fmt(" %5.1f", r.rh) +
             fmt(" %5.1f", r.wdir) + fmt(" %5.1f", r.wspd) + "   5.0" + fmt(" %8.3f", r.lon) +
             fmt(" %7.3f", r.lat) + fmt(" %7.1f", r.alt) + "    9\n";
    };
    row(-1.0, p.launch);
    for (const ProfileRow& r : p.rows) row(r.time, r);
    return s;
}

// A line-record file: prefix "PIRL-" (key columns 5 and 9) or "QUVAN-" /
// "LOFTA-" (6 and 10). gpsWords: the launch-observation and data lines
// carry word 20 (altitude, GPS altitude).
inline std::string lineRecordText(const Profile& p, const std::string& system, bool gpsWords)
{
    using namespace kindfiles;
    // The header is a title line, then (for LOFTA only) a format-version line, a COM line and the
    // LAU line. The LAU line carries the fixed sonde number 011223344 and the launch stamp.
    std::string s = system + " sounding data file, round trip\n";
    if (system == "LOFTA") s += "LOFTA-T01 FMT Version: 1.6   Data file format version\n";
    // The data type names the system, as field files do.
    s += system + "-T01 COM Data Type/Data Channel:   " + system + " data, Channel 1\n";
    std::string date, time;
    stamp(p, 0, date, time);
    s += system + "-T01 LAU 011223344 " + date + " " + time + "\n";
    const ProfileRow& l = p.launch;
    // The A00 line holds the launch observations, stamped at t = 0, with the altitude written both
    // as word 14 and as the last word. The missing codes differ by field: 99 for temperature and
    // latitude, 999 for longitude.
    s += system + "-D01 A00 011223344 " + date + " " + time + fmt(" %.1f", orCode(l.pres, 9999)) +
         fmt(" %.1f", orCode(l.tdry, 99)) + fmt(" %.1f", orCode(l.rh, 999)) +
         fmt(" %.1f", orCode(l.wdir, 999)) + fmt(" %.1f", orCode(l.wspd, 999)) + " 999" +
         fmt(" %.5f", orCode(l.lon, 999)) + fmt(" %.5f", orCode(l.lat, 99)) +
         fmt(" %.1f", orCode(l.alt, 99999)) + " 0 0 0 0 0" + fmt(" %.1f", orCode(l.alt, 99999)) + "\n";
    for (const ProfileRow& r : p.rows) {
        stamp(p, r.time, date, time);
        // Each S00 line is stamped at launch + r.time and ends with satellite count 9 and the RH
        // written twice. The temperature has two decimals here but one on the A00 line.
        s += system + "-D01 S00 011223344 " + date + " " + time + fmt(" %.1f", orCode(r.pres, 9999)) +
             fmt(" %.2f", orCode(r.tdry, 99)) + fmt(" %.1f", orCode(r.rh, 999)) +
             fmt(" %.1f", orCode(r.wdir, 999)) + fmt(" %.1f", orCode(r.wspd, 999)) + " 5.0" +
             fmt(" %.5f", orCode(r.lon, 999)) + fmt(" %.5f", orCode(r.lat, 99)) +
             fmt(" %.1f", orCode(r.alt, 99999)) + " 9" + fmt(" %.1f", orCode(r.rh, 999)) +
             fmt(" %.1f", orCode(r.rh, 999));
        // With gpsWords, the line gets two more zeros and then the altitude again as word 20.
        if (gpsWords) s += " 0 0" + fmt(" %.1f", orCode(r.alt, 99999));
        s += "\n";
    }
    return s;
}
