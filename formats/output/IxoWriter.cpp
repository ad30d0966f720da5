/*
 * Writes a sounding as an IXO text file, all inside the constructor: labelled header lines, three
 * fixed heading lines, then one fixed-width line per row. Each row carries the time since launch
 * and its UTC clock time, found by utcClock from the header's launch time plus that row's time.
 * Rows keep their index order even for a descending sounding, and numbers pass through the formats
 * unchanged, with no missing codes substituted except for the time column. Rows are buffered and
 * flushed once, after which checkStream reports the stream's state.
 */
#include "output/IxoWriter.h"

#include <cmath>
#include <ctime>

#include "data/Helpers.h"
#include "output/BufferedText.h"
#include "output/NumberFormat.h"

namespace {

// Written verbatim above the rows; the row formats below are meant to line up with these columns.
const char* const kHeading1 =
    " Time   -- UTC  --   Press    Temp   Dewpt    RH     Uwind   Vwind   Wspd     Dir     dZ    GeoPoAlt     Lon         Lat      GPSAlt ";
const char* const kHeading2 =
    "  sec   hh mm   ss     mb      C       C       %      m/s     m/s     m/s     deg     m/s       m        deg         deg         m   ";
const char* const kHeading3 =
    "------- -- -- ----- ------- ------- ------- ------- ------- ------- ------- ------- ------- -------- ----------- ----------- --------";

// UTC clock time of s seconds since 1970: hour, minute and the second with
// its fraction. False when s is not a representable time.
bool utcClock(double s, int& hour, int& minute, double& second)
{
    // Beyond about +-3e16 s the broken-down year overflows an int.
    if (!std::isfinite(s) || std::fabs(s) > 1e15)
        return false;
    // Truncating toward zero keeps the fraction's sign equal to s's: s = -1.5 gives whole -1,
    // gmtime gives 23:59:59, and second becomes 59 - 0.5 = 58.5, which is 23:59:58.5.
    const double whole = std::trunc(s);  // toward zero
    const std::time_t t = static_cast<std::time_t>(whole);
    std::tm tm{};
    // gmtime_r returns null when it cannot convert the time, and the caller then writes no clock
    // fields.
    if (!gmtime_r(&t, &tm))
        return false;
    hour = tm.tm_hour;
    minute = tm.tm_min;
    // Example: s = 3661.25 gives hour 1, minute 1 and second 1.25.
    second = tm.tm_sec + (s - whole);
    return true;
}

}  // namespace

IxoWriter::IxoWriter(const std::string& fileName, std::ostream& out,
                     int rowCount, SoundingHeader header,
                     const WriterAttributes& /*attributes*/, const double* time,
                     const double* pressure, const double* temperature,
                     const double* rh, const double* windSpeed,
                     const double* windDirection, const double* u,
                     const double* v, const double* latitude,
                     const double* longitude, const double* altitude,
                     const double* gpsAltitude, const double* ascentRate)
    : SoundingWriter(fileName)
{
    // A negative row count counts as zero rows, which still leaves a complete header.
    const int n = rowCount > 0 ? rowCount : 0;
    const SoundingHeader& h = header;

    out << "Data Type/Direction:                       " << h.dataType << '/'
        << (h.ascending ? "Ascending" : "Descending") << '\n';
    out << "File Format/Version:                       IXO Sounding Format/1.0\n";
    out << "Project Name/Platform:                     " << h.projectId << '/'
        << h.platformType << '\n';
    out << "Launch Site:                               " << h.missionId << '\n';

    // Each coordinate is written as degrees and minutes with its hemisphere letter, then as a
    // decimal with six places; an absent one gets two missing texts, so the line keeps the same
    // number of parts.
    std::string location;
    if (h.launchLongitudePresent)
        location += degreesMinutes(h.launchLongitude)
                    + (h.launchLongitude < 0 ? "'W " : "'E ")
                    + format("%7.6f", h.launchLongitude);
    else
        location += std::string(kMissingText) + " " + kMissingText;
    location += ", ";
    if (h.launchLatitudePresent)
        location += degreesMinutes(h.launchLatitude)
                    + (h.launchLatitude < 0 ? "'S " : "'N ")
                    + format("%7.6f", h.launchLatitude);
    else
        location += std::string(kMissingText) + " " + kMissingText;
    location += ", ";
    location += h.launchAltitudePresent ? format("%8.2f", h.launchAltitude)
                                        : std::string(kMissingText);
    out << "Launch Location (lon,lat,alt):             " << location << '\n';

    out << "UTC Launch Time (y,m,d,h,m,s):             "
        << NumberFormat::formatInt("%4d, ", h.year) << NumberFormat::formatInt("%02d, ", h.month)
        << NumberFormat::formatInt("%02d, ", h.day) << NumberFormat::formatInt("%02d:", h.hour)
        << NumberFormat::formatInt("%02d:", h.minute) << NumberFormat::formatInt("%02d", h.second) << '\n';
    out << "Sonde Id/Sonde Type:                       " << h.sondeId << '/'
        << h.sondeModel << '\n';
    out << "Reference Launch Data Source/Time:         " << h.launchObsSource
        << '/' << h.launchObsTime << '\n';
    out << "System Operator/Comments:                  " << h.operatorName
        << '/' << h.comments << '\n';
    out << "Post Processing Comments:                  \n";
    out << "/\n";
    out << kHeading1 << '\n' << kHeading2 << '\n' << kHeading3 << '\n';

    // Rows in order, also for a descending sounding.
    // The row formats, parsed once for all rows.
    const NumberFormat f71("%7.1f"), fs2d(" %2d"), fs52(" %5.2f"), fs72(" %7.2f"),
        fs82(" %8.2f"), fs116(" %11.6f");
    // The rows are written a block at a time.
    BufferedText line(out);
    // The loop ends at the first failed write, so a broken stream is not fed the remaining rows.
    for (int i = 0; i < n && out; ++i) {
        const double tm = at(time, i);
        const double t = at(temperature, i);
        const double r = at(rh, i);
        const double dp = dewPointOrMissing(t, r);
        int hour = 0;
        int minute = 0;
        double second = 0.0;
        // Only the time column swaps a missing value for 99999.0; the other columns print whatever
        // value they get.
        f71.append(line, tm == kMissingValue ? 99999.0 : tm);
        // The clock time is the launch time (s since 1970) plus the row's seconds since launch,
        // e.g. 43200 + 90.5 gives 12 00 30.50.
        if (utcClock(static_cast<double>(h.launchTime) + tm, hour, minute,
                     second)) {
            fs2d.append(line, hour);
            fs2d.append(line, minute);
            fs52.append(line, second);
        } else {
            // A time that is no clock time (not a number): blank clock fields
            // of the same width instead of a made-up time.
            line.append("          ", 10);
        }
        // These nine columns share one width, in the heading's order from pressure to dZ; dew
        // point comes second, between temperature and RH.
        for (double value : {at(pressure, i), t, dp, r, at(u, i), at(v, i), at(windSpeed, i),
                             at(windDirection, i), at(ascentRate, i)})
            fs72.append(line, value);
        // Altitude goes in the GeoPoAlt column, before longitude and latitude, and GPS altitude
        // goes in the last column.
        fs82.append(line, at(altitude, i));
        fs116.append(line, at(longitude, i));
        fs116.append(line, at(latitude, i));
        fs82.append(line, at(gpsAltitude, i));
        line.append('\n');
    }
    // The buffered rows are written out before the stream's state is checked, so a failure in the
    // last block is reported too.
    line.flush();
    checkStream(out, "IXO file");
}

IxoWriter::~IxoWriter() = default;
