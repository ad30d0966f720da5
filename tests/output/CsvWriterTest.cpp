/*
 * Checks the CSV sounding writer by writing tables from the shared test support into a string
 * stream and comparing the split lines. The output is a run of fixed header lines, then optional
 * build and attribute lines, a Fields line, a Units line, and one "Data," line per written row.
 * The tests pin the order and text of these lines, the empty fields that stand for missing or
 * absent values, and the effect of the attribute and skip-first-row switches.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "data/BuildInfo.h"
#include "output/CsvWriter.h"
#include "OutputTestSupport.h"

using namespace outtest;

namespace {

// Builds the writer over every column of t, so the constructor writes the whole output into the
// stream; ok() must hold before the text is split into lines.
std::vector<std::string> writeCsv(const Table& t, const SoundingHeader& h,
                                  bool withAttributes, bool skipFirstRow)
{
    std::ostringstream out;
    CsvWriter w("name.csv", out, t.rows(), h, sampleAttributes(),
                Table::p(t.time), Table::p(t.pres), Table::p(t.tdry),
                Table::p(t.rh), Table::p(t.wspd), Table::p(t.wdir), Table::p(t.u),
                Table::p(t.v), Table::p(t.lat), Table::p(t.lon), Table::p(t.alt),
                Table::p(t.gpsAlt), Table::p(t.dz), withAttributes, skipFirstRow);
    EXPECT_TRUE(w.ok());
    return splitLines(out.str());
}

// Keeps only the lines that begin with "Data,"; rfind from position 0 is a prefix test, so a
// "Data," further inside a line does not count.
std::vector<std::string> dataLines(const std::vector<std::string>& lines)
{
    std::vector<std::string> data;
    for (const std::string& l : lines)
        if (l.rfind("Data,", 0) == 0)
            data.push_back(l);
    return data;
}

}  // namespace

TEST(CsvWriter, HeaderLinesInOrder)
{
    SoundingHeader h = sampleHeader(false);
    h.launchPressure = 1013.25;
    h.launchPressurePresent = true;
    h.launchLatitude = 40.123456;
    h.launchLatitudePresent = true;
    h.gpsAltitude = 12.34;
    h.gpsAltitudePresent = 1.0;
    h.comments = "said \"hi\", twice";
    h.ptuWindTimeDiff = 0.5;

    const BuildInfo build;
    // Each SVN value the build holds adds one header line, so the count before the attribute lines
    // is 32, 33 or 34.
    const int buildLines = (build.value("SVNREVISION").empty() ? 0 : 1)
                           + (build.value("SVNLASTCHANGEDDATE").empty() ? 0 : 1);
    const Table t = threeRows();
    const std::vector<std::string> lines = writeCsv(t, h, true, false);
    // 32 fixed lines, the build lines, two attribute lines, Fields, Units.
    const std::size_t header = 32 + buildLines + 2 + 2;
    ASSERT_EQ(lines.size(), header + 3);

    const std::vector<std::string> fixed = {
        "FileFormat,CSV", "Year,2006", "Month,05", "Day,23", "Hour,21",
        "Minute,03", "Second,59",
        "Pressure,1013.2,\"units=mb\"",  // %.1f of 1013.25 rounds to even
        "Temperature,,\"units=deg C\"",
        "RH,,\"units=%\"", "Speed,,\"units=m/s\"", "Direction,,\"units=deg\"",
        "Latitude,40.1235,\"units=deg\"", "Longitude,,\"units=deg\"",
        "Altitude,,\"units=m\"", "GpsAltitude,12.3,\"units=m\"",
        "Ascending,\"false\"",
        "Comments,\"said \"\"hi\"\", twice\"", "DataType,\"Test Sounding\"",
        "EquipmentType,\"/\"", "PlatformType,\"Aircraft\"", "ProjectId,\"PROJ\"",
        "PtuWindTimeDiff,\"0.5\"", "RadiationCorr,\"0\"", "TrackingType,\"//\"",
        "SondeId,\"123456\"", "SondeModel,\"RS\"", "Operator,\"op\"",
        "LaunchObsSource,\"\"", "LaunchObsTime,\"\"", "SondeType,\"//\"",
        "MissionId,\"M1\""};
    for (std::size_t i = 0; i < fixed.size(); ++i)
        EXPECT_EQ(lines[i], fixed[i]) << i;
    // After the fixed lines the order is the build lines if present, the two attribute lines, then
    // Fields and Units.
    std::size_t i = fixed.size();
    if (!build.value("SVNREVISION").empty()) {
        EXPECT_EQ(lines[i++], "SvnRevision,\"" + build.value("SVNREVISION") + "\"");
    }
    if (!build.value("SVNLASTCHANGEDDATE").empty()) {
        EXPECT_EQ(lines[i++],
                  "SvnLastChangedDate,\"" + build.value("SVNLASTCHANGEDDATE") + "\"");
    }
    EXPECT_EQ(lines[i++], "ConfigSetName,\"default\"");
    EXPECT_EQ(lines[i++], "DoQC,\"1\"");
    EXPECT_EQ(lines[i++], "Fields,Time,Pressure,Temperature,RH,Speed,Direction,Latitude,"
                          "Longitude,Altitude,GPS Altitude,Dewpoint,Uwnd,Vwnd,Ascent");
    EXPECT_EQ(lines[i++], "Units,sec,mb,deg C,%,m/s,deg,deg,deg,m,m,deg C,m/s,m/s,m/s");

    // Without attributes their lines are gone and the data follow at once.
    const std::vector<std::string> plain = writeCsv(t, h, false, false);
    EXPECT_EQ(plain.size(), lines.size() - 2);
    // With attributes, Fields sits at header - 2; dropping the two attribute lines moves it up to
    // header - 4.
    EXPECT_EQ(plain[header - 4].substr(0, 7), "Fields,");

    h.ptuWindTimeDiff = 1234567.0;  // printf %g style
    // Index 22 is the PtuWindTimeDiff line of the fixed list, because the build and attribute
    // lines all come after it.
    EXPECT_EQ(writeCsv(t, h, false, false)[22], "PtuWindTimeDiff,\"1.23457e+06\"");
}

TEST(CsvWriter, DataLinesWithEmptyFieldsForMissingValues)
{
    Table t = threeRows();
    t.time[2] = M;
    t.dz.clear();  // absent column
    const std::vector<std::string> data =
        dataLines(writeCsv(t, sampleHeader(true), false, false));
    ASSERT_EQ(data.size(), 3u);
    // Row 0 has every input, so its dew point 9.40 is written; the trailing Ascent field is empty
    // because dz was cleared.
    EXPECT_EQ(data[0], "Data,0.0,1000.00,20.00,50.00,5.00,90.00,40.25000,-105.50000,"
                       "1500.0,1510.0,9.40,-5.00,0.00,");
    // Row 1: no pressure, temperature, latitude; so no dew point either.
    EXPECT_EQ(data[1], "Data,1.0,,,60.00,6.00,180.00,,-105.25000,1600.0,1610.0,,0.00,"
                       "6.00,");
    // A missing time leaves the first field empty.
    EXPECT_EQ(data[2].substr(0, 6), "Data,,");
    // Each line holds "Data" plus the 14 columns of the Fields line, so empty cells still leave 15
    // fields.
    for (const std::string& d : data)
        EXPECT_EQ(fieldsOf(d, ',').size(), 15u) << d;
}

TEST(CsvWriter, SkipFirstRowAndEmptyTable)
{
    const Table t = threeRows();
    const std::vector<std::string> skipped =
        dataLines(writeCsv(t, sampleHeader(true), false, true));
    ASSERT_EQ(skipped.size(), 2u);
    // With skipFirstRow set, the first data line written is the row whose time is 1.0.
    EXPECT_EQ(skipped[0].substr(0, 9), "Data,1.0,");

    Table one;
    one.time = {-1.0};
    one.pres = {1000.0};
    one.tdry = one.rh = one.wspd = one.wdir = one.u = one.v = {M};
    // A lone row is skipped as well, so nothing follows the Units line.
    const std::vector<std::string> lines = writeCsv(one, sampleHeader(true), false, true);
    EXPECT_TRUE(dataLines(lines).empty());
    EXPECT_EQ(lines.back().substr(0, 6), "Units,");

    Table none;
    // An empty table with no skipping still gets the full header and ends at Units.
    const std::vector<std::string> empty = writeCsv(none, sampleHeader(true), false, false);
    EXPECT_TRUE(dataLines(empty).empty());
    EXPECT_EQ(empty.back().substr(0, 6), "Units,");
}
