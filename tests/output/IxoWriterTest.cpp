/*
 * Checks the fixed-width IXO writer, whose output is eleven labelled header lines, three
 * column-heading lines, then one 133-character row per record. The clock on each row is the launch
 * clock plus the record's time and wraps across midnight. Missing or absent values print as -999
 * in the column's own width. A missing time prints as 99999.0 and counts as -999 seconds for the
 * clock.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "output/IxoWriter.h"
#include "OutputTestSupport.h"

using namespace outtest;

namespace {

// The constructor writes t and h into a string stream; ok() must hold before the output is split
// into lines.
std::vector<std::string> writeIxo(const Table& t, const SoundingHeader& h)
{
    std::ostringstream out;
    IxoWriter w("name.ixo", out, t.rows(), h, sampleAttributes(),
                Table::p(t.time), Table::p(t.pres), Table::p(t.tdry),
                Table::p(t.rh), Table::p(t.wspd), Table::p(t.wdir), Table::p(t.u),
                Table::p(t.v), Table::p(t.lat), Table::p(t.lon), Table::p(t.alt),
                Table::p(t.gpsAlt), Table::p(t.dz));
    EXPECT_TRUE(w.ok());
    return splitLines(out.str());
}

// Splits a line on runs of whitespace, so fixed-width columns can be compared without their
// padding.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream in(line);
    std::vector<std::string> w;
    std::string s;
    while (in >> s)
        w.push_back(s);
    return w;
}

// A header launched at hh:mm:ss on 2006-05-23 UTC.
SoundingHeader launchedAt(int hour, int minute, int second)
{
    SoundingHeader h = sampleHeader(false);
    h.hour = hour;
    h.minute = minute;
    h.second = second;
    h.launchTime = 1148342400 + hour * 3600 + minute * 60 + second;  // 2006-05-23 00:00
    return h;
}

}  // namespace

TEST(IxoWriter, HeaderAndRowLayout)
{
    SoundingHeader h = launchedAt(21, 3, 59);
    h.launchObsSource = "aircraft";
    h.launchObsTime = "21:03";
    h.launchLongitude = -105.5;
    h.launchLongitudePresent = true;
    h.launchLatitude = 40.25;
    h.launchLatitudePresent = true;
    h.launchAltitude = 7000.0;
    h.launchAltitudePresent = true;
    const Table t = threeRows();
    const std::vector<std::string> lines = writeIxo(t, h);
    // 17 lines are the 11 header lines, 3 column-heading lines and one row for each of the 3
    // records.
    ASSERT_EQ(lines.size(), 17u);
    // The launch location shows each coordinate as degrees and decimal minutes with a hemisphere,
    // then as signed decimal degrees; -105.5 becomes 105 30.00'W -105.500000.
    const std::vector<std::string> expected = {
        "Data Type/Direction:                       Test Sounding/Descending",
        "File Format/Version:                       IXO Sounding Format/1.0",
        "Project Name/Platform:                     PROJ/Aircraft",
        "Launch Site:                               M1",
        "Launch Location (lon,lat,alt):             105 30.00'W -105.500000, "
        "40 15.00'N 40.250000,  7000.00",
        "UTC Launch Time (y,m,d,h,m,s):             2006, 05, 23, 21:03:59",
        "Sonde Id/Sonde Type:                       123456/RS",
        "Reference Launch Data Source/Time:         aircraft/21:03",
        "System Operator/Comments:                  op/no comment",
        "Post Processing Comments:                  ",
        "/"};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;
    EXPECT_EQ(lines[11].substr(0, 19), " Time   -- UTC  -- ");
    // Heading lines and rows alike are padded to 133 characters.
    for (std::size_t i = 11; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 133u) << i;

    // Rows stay in order for a descending sounding; missing values are -999.
    EXPECT_EQ(words(lines[14]),
              (std::vector<std::string>{"0.0", "21", "3", "59.00", "1000.00", "20.00",
                                        "9.40", "50.00", "-5.00", "0.00", "5.00",
                                        "90.00", "5.00", "1500.00", "-105.500000",
                                        "40.250000", "1510.00"}));
    // Row 1 lacks pressure, temperature and latitude. The indices count whitespace-separated
    // words, with the time at 0 and the clock at 1 to 3.
    const std::vector<std::string> r1 = words(lines[15]);
    EXPECT_EQ(r1[4], "-999.00");   // pressure
    EXPECT_EQ(r1[6], "-999.00");   // dew point without temperature
    EXPECT_EQ(r1[15], "-999.000000");  // latitude
    EXPECT_EQ(words(lines[16])[0], "2.0");
}

TEST(IxoWriter, ClockFieldsAcrossMidnightAndBeforeLaunch)
{
    struct Case {
        int hour, minute, second;
        double time;
        const char* hh;
        const char* mm;
        const char* ss;
        const char* timeField;
    };
    // Worked clocks: 12:00:00 + 75.5 s gives 12:01:15.50. 23:59:30 + 45.25 s wraps to 00:00:15.25,
    // with hours and minutes padded to two places with blanks. A missing time counts as -999 s,
    // giving 11:43:21. The time field has width 7 and one decimal, so 45.25 rounds to even as
    // 45.2.
    const Case cases[] = {
        {12, 0, 0, 75.5, "12", " 1", "15.50", "   75.5"},
        {12, 0, 0, -1.0, "11", "59", "59.00", "   -1.0"},  // launch point
        {23, 59, 30, 45.25, " 0", " 0", "15.25", "   45.2"},  // past midnight
        {0, 0, 10, -20.0, "23", "59", "50.00", "  -20.0"},   // back over midnight
        {12, 0, 0, M, "11", "43", "21.00", "99999.0"},       // missing time
    };
    for (const Case& c : cases) {
        Table t;
        t.time = {c.time};
        t.pres = t.tdry = t.rh = t.wspd = t.wdir = t.u = t.v = {M};
        const std::vector<std::string> lines =
            writeIxo(t, launchedAt(c.hour, c.minute, c.second));
        // These are the fourteen header lines and the single row.
        ASSERT_EQ(lines.size(), 15u);
        const std::string& row = lines[14];
        EXPECT_EQ(row.size(), 133u);
        EXPECT_EQ(row.substr(0, 7), c.timeField) << c.time;
        EXPECT_EQ(row.substr(8, 2), c.hh) << c.time;
        EXPECT_EQ(row.substr(11, 2), c.mm) << c.time;
        EXPECT_EQ(row.substr(14, 5), c.ss) << c.time;
        // Absent columns are -999 like missing values.
        EXPECT_EQ(words(row)[12], "-999.00");
        EXPECT_EQ(words(row)[14], "-999.000000");
    }
}

TEST(IxoWriter, NoRowsAndNoLaunchPosition)
{
    Table none;
    const std::vector<std::string> lines = writeIxo(none, sampleHeader(true));
    // With no rows, only the 14 header lines are written.
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], "Data Type/Direction:                       Test Sounding/Ascending");
    // A header with no launch position prints -999 for each part of the location.
    EXPECT_EQ(lines[4], "Launch Location (lon,lat,alt):             -999 -999, -999 -999, -999");
}
