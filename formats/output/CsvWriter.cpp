/*
 * Builds the whole CSV sounding file inside the constructor, in one pass: the date lines, the
 * launch observation lines, the quoted header texts, optional build and attribute lines, then the
 * "Fields" and "Units" lines and one "Data" line per row. Three local helpers shape the text:
 * launchLine for label/value/units lines, quoted for CSV quoting and field for comma-led number
 * columns. Rows are gathered in a BufferedText and flushed once before checkStream reports the
 * stream's state. The row loop stops at the first failed write.
 */
#include "output/CsvWriter.h"

#include <sstream>

#include "data/BuildInfo.h"
#include "data/Helpers.h"
#include "output/BufferedText.h"
#include "output/NumberFormat.h"

namespace {

// A launch observation line: label, the value when present, quoted units.
std::string launchLine(SoundingWriter& w, const char* label, bool present,
                       const char* fmt, double value, const char* units)
{
    // Example: label "Pressure", present, value 1013.4 gives Pressure,1013.4,"units=mb"; when
    // absent, the value field stays empty and the line is Pressure,,"units=mb".
    std::string line = label;
    line += ',';
    if (present)
        line += w.format(fmt, value);
    line += ",\"";
    line += units;
    line += '"';
    return line;
}

// A text between double quotes, each quote inside doubled (as CSV does).
std::string quoted(const std::string& text)
{
    // Example: ab"c becomes "ab""c"; an empty text becomes "", so the line's key still has a value
    // field.
    std::string out = "\"";
    for (char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
    return out;
}

// One data field after its comma (the format's prefix): nothing for a
// missing value or an absent column.
void field(BufferedText& line, const NumberFormat& format, double value)
{
    // The comma is always written, either inside the format or alone, so every data line has the
    // same number of fields whatever is missing.
    if (value != kMissingValue)
        format.append(line, value);
    else
        line.append(',');
}

}  // namespace

CsvWriter::CsvWriter(const std::string& fileName, std::ostream& out,
                     int rowCount, SoundingHeader header,
                     WriterAttributes attributes, const double* time,
                     const double* pressure, const double* temperature,
                     const double* rh, const double* windSpeed,
                     const double* windDirection, const double* u,
                     const double* v, const double* latitude,
                     const double* longitude, const double* altitude,
                     const double* gpsAltitude, const double* ascentRate,
                     bool withAttributes, bool skipFirstRow)
    : SoundingWriter(fileName)
{
    // A negative row count is taken as no rows: the header and the Fields/Units lines are still
    // written.
    const int n = rowCount > 0 ? rowCount : 0;
    const SoundingHeader& h = header;

    // The two build values are read once, before any output, and only written further down when
    // they are not empty.
    BuildInfo build;
    const std::string revision = build.value("SVNREVISION");
    const std::string lastChange = build.value("SVNLASTCHANGEDDATE");

    out << "FileFormat,CSV\n";
    out << "Year," << NumberFormat::formatInt("%04d", h.year) << '\n';
    out << "Month," << NumberFormat::formatInt("%02d", h.month) << '\n';
    out << "Day," << NumberFormat::formatInt("%02d", h.day) << '\n';
    out << "Hour," << NumberFormat::formatInt("%02d", h.hour) << '\n';
    out << "Minute," << NumberFormat::formatInt("%02d", h.minute) << '\n';
    out << "Second," << NumberFormat::formatInt("%02d", h.second) << '\n';

    out << launchLine(*this, "Pressure", h.launchPressurePresent, "%.1f",
                      h.launchPressure, "units=mb") << '\n';
    out << launchLine(*this, "Temperature", h.launchTemperaturePresent, "%.1f",
                      h.launchTemperature, "units=deg C") << '\n';
    out << launchLine(*this, "RH", h.launchRHPresent, "%.1f", h.launchRH,
                      "units=%") << '\n';
    out << launchLine(*this, "Speed", h.launchWindSpeedPresent, "%.1f",
                      h.launchWindSpeed, "units=m/s") << '\n';
    out << launchLine(*this, "Direction", h.launchWindDirectionPresent, "%.1f",
                      h.launchWindDirection, "units=deg") << '\n';
    out << launchLine(*this, "Latitude", h.launchLatitudePresent, "%.4f",
                      h.launchLatitude, "units=deg") << '\n';
    out << launchLine(*this, "Longitude", h.launchLongitudePresent, "%.4f",
                      h.launchLongitude, "units=deg") << '\n';
    out << launchLine(*this, "Altitude", h.launchAltitudePresent, "%.1f",
                      h.launchAltitude, "units=m") << '\n';
    out << launchLine(*this, "GpsAltitude", h.gpsAltitudePresent != 0.0, "%.1f",
                      h.gpsAltitude, "units=m") << '\n';

    out << "Ascending,\"" << (h.ascending ? "true" : "false") << "\"\n";

    // The stream's default number formatting (as printf %g), independent of
    // whatever the caller set on the output stream.
    std::ostringstream timeDiff;
    timeDiff << h.ptuWindTimeDiff;

    // The text lines come out in this fixed order, each value quoted so that commas or quotes
    // inside it do not split the field.
    const std::pair<const char*, std::string> texts[] = {
        {"Comments", h.comments},
        {"DataType", h.dataType},
        {"EquipmentType", h.equipmentType},
        {"PlatformType", h.platformType},
        {"ProjectId", h.projectId},
        {"PtuWindTimeDiff", timeDiff.str()},
        {"RadiationCorr", h.radiationCorrection},
        {"TrackingType", h.trackingType},
        {"SondeId", h.sondeId},
        {"SondeModel", h.sondeModel},
        {"Operator", h.operatorName},
        {"LaunchObsSource", h.launchObsSource},
        {"LaunchObsTime", h.launchObsTime},
        {"SondeType", h.sondeType},
        {"MissionId", h.missionId},
    };
    for (const auto& t : texts)
        out << t.first << ',' << quoted(t.second) << '\n';

    if (!revision.empty())
        out << "SvnRevision," << quoted(revision) << '\n';
    if (!lastChange.empty())
        out << "SvnLastChangedDate," << quoted(lastChange) << '\n';
    // Keys are written as they are and only values are quoted, one line per pair, in the
    // attributes' own order.
    if (withAttributes) {
        for (const auto& a : attributes)
            out << a.first << ',' << quoted(a.second) << '\n';
    }

    // The 14 names here and in the Units line must stay in the order the row loop writes its
    // fields; dew point comes after GPS altitude, not next to temperature.
    out << "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Latitude,"
           "Longitude,Altitude,GPS Altitude,Dewpoint,Uwnd,Vwnd,Ascent\n";
    out << "Units,sec,mb,deg C,%,m/s,deg,deg,deg,m,m,deg C,m/s,m/s,m/s\n";

    // The row formats, parsed once for all rows.
    // The fields after the first have their comma in the format.
    const NumberFormat f1("%.1f"), c1(",%.1f"), c2(",%.2f"), c5(",%.5f");
    // The rows are written a block at a time.
    BufferedText line(out);
    // Rows go out in index order whatever h.ascending says; with skipFirstRow and one row, no data
    // line is written.
    for (int i = skipFirstRow ? 1 : 0; i < n && out; ++i) {
        const double t = at(temperature, i);
        const double r = at(rh, i);
        // Dew point is derived from the same row's temperature and RH rather than passed in.
        const double dp = dewPointOrMissing(t, r);
        const double tm = at(time, i);
        line.append("Data,", 5);
        // Time is the only field without a leading comma, since "Data," already ends in one; a
        // missing time gives Data,,850.00,... when pressure is 850.
        if (tm != kMissingValue)
            f1.append(line, tm);
        field(line, c2, at(pressure, i));
        field(line, c2, t);
        field(line, c2, r);
        field(line, c2, at(windSpeed, i));
        field(line, c2, at(windDirection, i));
        field(line, c5, at(latitude, i));
        field(line, c5, at(longitude, i));
        field(line, c1, at(altitude, i));
        field(line, c1, at(gpsAltitude, i));
        field(line, c2, dp);
        field(line, c2, at(u, i));
        field(line, c2, at(v, i));
        field(line, c2, at(ascentRate, i));
        line.append('\n');
    }
    // Rows still in the buffer are written before the stream is checked, so the check also covers
    // the last block.
    line.flush();
    checkStream(out, "CSV file");
}

CsvWriter::~CsvWriter() = default;
