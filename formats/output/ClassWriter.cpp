#include "output/ClassWriter.h"

#include "data/Helpers.h"
#include "output/BufferedText.h"
#include "output/NumberFormat.h"

namespace {

const char* const kHeading1 =
    " Time  Press  Temp  Dewpt  RH    Uwind  Vwind  Wspd  Dir   dZ      Lon     Lat    Rng   Az     Alt    Qp   Qt   Qh   Qu   Qv   Quv";
const char* const kHeading2 =
    "  sec    mb     C     C     %     m/s    m/s   m/s   deg   m/s     deg     deg     km   deg     m     mb   C    %    m/s  m/s  m/s";
const char* const kHeading3 =
    "------ ------ ----- ----- ----- ------ ------ ----- ----- ----- -------- ------- ----- ----- ------- ---- ---- ---- ---- ---- ----";

}  // namespace

ClassWriter::ClassWriter(const std::string& fileName, std::ostream& out,
                         int rowCount, SoundingHeader header,
                         const WriterAttributes& /*attributes*/, const double* time,
                         const double* pressure, const double* temperature,
                         const double* rh, const double* windSpeed,
                         const double* windDirection, const double* u,
                         const double* v, const double* latitude,
                         const double* longitude, const double* altitude,
                         const double* ascentRate)
    : SoundingWriter(fileName)
{
    const int n = rowCount > 0 ? rowCount : 0;
    const SoundingHeader& h = header;

    out << "Data Type:                         " << h.dataType << '\n';
    out << "Project ID:                        " << h.projectId << '\n';
    out << "Launch Site Type/Site ID:          " << h.platformType << '\n';

    std::string location;
    if (h.launchLongitudePresent)
        location += degreesMinutes(h.launchLongitude)
                    + (h.launchLongitude < 0 ? "'W" : "'E");
    else
        location += kMissingText;
    location += ", ";
    if (h.launchLatitudePresent)
        location += degreesMinutes(h.launchLatitude)
                    + (h.launchLatitude < 0 ? "'S" : "'N");
    else
        location += kMissingText;
    location += ", ";
    location += h.launchLongitudePresent ? format("%07.5f ", h.launchLongitude)
                                         : std::string(kMissingText) + " ";
    location += h.launchLatitudePresent ? format("%07.5f ", h.launchLatitude)
                                        : std::string(kMissingText) + " ";
    location += h.launchAltitudePresent ? format("%1.0f", h.launchAltitude)
                                        : std::string(kMissingText);
    out << "Launch Location (lon,lat,alt):     " << location << '\n';

    out << "GMT Launch Time (y,m,d,h,m,s):     " << NumberFormat::formatInt("%4d, ", h.year)
        << NumberFormat::formatInt("%02d, ", h.month) << NumberFormat::formatInt("%02d, ", h.day)
        << NumberFormat::formatInt("%02d:", h.hour) << NumberFormat::formatInt("%02d:", h.minute)
        << NumberFormat::formatInt("%02d", h.second) << '\n';
    out << "Sonde Id:                          " << h.sondeId << '\n';
    // Line 7 carries the WMO sonde type, tracking type and radiation
    // correction codes, when they differ from what a CLASS file without
    // them reads back as ("90", "19", "0"); the CLASS reader reads them.
    if (h.sondeType != "90" || h.trackingType != "19" || h.radiationCorrection != "0")
        out << "WMO Sonde/Tracking/Radiation Corr: " << h.sondeType << ", " << h.trackingType
            << ", " << h.radiationCorrection << '\n';
    else
        out << "/\n";
    out << "/\n/\n";
    out << "System Operator/Comments:          " << h.operatorName << ','
        << h.comments << '\n';
    out << "/\n/\n";
    out << kHeading1 << '\n' << kHeading2 << '\n' << kHeading3 << '\n';

    // The columns that are never known are the same on every row.
    const std::string rangeAzimuth = format(" %5.1f", 999.0) + format(" %5.1f", 999.0);
    std::string quality;
    for (int q = 0; q < 6; ++q)
        quality += format(" %4.1f", 99.0);

    // The row formats, parsed once for all rows. A missing value (-999) is
    // written as its column's missing code.
    const NumberFormat f61("%6.1f"), fs61(" %6.1f"), fs51(" %5.1f"), fs83(" %8.3f"),
        fs73(" %7.3f"), fs71(" %7.1f");
    // Each missing code's text is made once, with its column's format.
    const std::string missing61 = fs61.format(999.0), missingPressure = fs61.format(9999.0),
                      missing51 = fs51.format(999.0), missingAscent = fs51.format(99.0),
                      missingLongitude = fs83.format(999.0), missingLatitude = fs73.format(999.0),
                      missingAltitude = fs71.format(99999.0);
    auto put = [](BufferedText& text, const NumberFormat& f, double value,
                  const std::string& missingText) {
        if (value == kMissingValue)
            text.append(missingText);
        else
            f.append(text, value);
    };
    // The time column is six characters wide: "%6.1f" holds -999.9 s to
    // 9999.9 s; a time beyond (a slow ascent of 2 h 47 min and more, and
    // the missing code 99999) is written to the whole second, which holds
    // up to 999999 s. A time that does not fit even so is refused rather
    // than written wider, which would shift every later column.
    const NumberFormat f60("%6.0f");
    const std::size_t timeWidth = 6;
    auto putTime = [&](BufferedText& text, double value) {
        const double t = value == kMissingValue ? 99999.0 : value;
        char* start = text.room(f61.room());
        if (char* end = f61.put(start, t); end && static_cast<std::size_t>(end - start) <= timeWidth) {
            text.advance(end);
            return true;
        }
        std::string field = f61.format(t);
        if (field.size() > timeWidth)
            field = f60.format(t);
        if (field.size() > timeWidth)
            return false;
        text.append(field);
        return true;
    };

    // A descending sounding is written bottom-up; the rows are written a
    // block at a time.
    BufferedText row(out);
    for (int k = 0; k < n && out; ++k) {
        const int i = h.ascending ? k : n - 1 - k;
        const double t = at(temperature, i);
        const double r = at(rh, i);
        const double dp = dewPointOrMissing(t, r);
        if (!putTime(row, at(time, i))) {
            // The rows before it are written, as they were made.
            row.flush();
            fail("CLASS file: the time " + format("%.1f", at(time, i)) +
                 " s does not fit the layout's six-character time column (" + fileName + ")");
            return;
        }
        put(row, fs61, at(pressure, i), missingPressure);
        put(row, fs51, t, missing51);
        put(row, fs51, dp, missing51);
        put(row, fs51, r, missing51);
        put(row, fs61, at(u, i), missing61);
        put(row, fs61, at(v, i), missing61);
        put(row, fs51, at(windSpeed, i), missing51);
        put(row, fs51, at(windDirection, i), missing51);
        put(row, fs51, at(ascentRate, i), missingAscent);
        put(row, fs83, at(longitude, i), missingLongitude);
        put(row, fs73, at(latitude, i), missingLatitude);
        row.append(rangeAzimuth);
        put(row, fs71, at(altitude, i), missingAltitude);
        row.append(quality);
        row.append('\n');
    }
    row.flush();
    checkStream(out, "CLASS file");
}

ClassWriter::~ClassWriter() = default;
