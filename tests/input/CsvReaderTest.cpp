/*
 * Tests the CSV sounding reader, both through SoundingFile on a bundled fixture and directly
 * through CsvReader on small in-memory texts. Header lines are checked one by one: launch values,
 * texts and the launch date, with quoting, case and non-finite values. Data columns are checked as
 * they are built from the data lines, each read against the nearest Fields line before it. For
 * files that must be refused, the tests check the exact error text, with its line number.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataConstants.h"
#include "input/CsvReader.h"
#include "input/SoundingFile.h"
#include "InputTestSupport.h"

namespace {

// Shorthand for the reader's missing value, the value columns and launch fields hold when a value
// is empty, unreadable or not named.
const double M = kMissingValue;

const std::string DATE = "FileFormat,CSV\nYear,2006\nMonth,05\nDay,24\nHour,12\nMinute,34\nSecond,56\n";

} // namespace

TEST(CsvReader, ReadsFixtureWholeWithGpsAltitudeAndQuotedComma)
{
    std::ifstream in(fixturePath("csv_sounding.csv"));
    SoundingFile f("csv_sounding.csv", in);
    // ASSERT rather than EXPECT, so that a refused or misdetected file stops the test before every
    // getter is checked against it.
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_CSV);
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.systemKind(), 5);
    EXPECT_EQ(f.launchYear(), 2011);
    EXPECT_EQ(f.launchMonth(), 5);
    EXPECT_EQ(f.launchDay(), 22);
    EXPECT_EQ(f.launchTimeOfDay(), 120309);
    EXPECT_FALSE(f.isAscending());

    EXPECT_EQ(f.launchPres(), 966.0);
    EXPECT_EQ(f.launchTdry(), 22.2);
    EXPECT_EQ(f.launchRh(), 92.8);
    EXPECT_EQ(f.launchWspd(), 3.6);
    EXPECT_EQ(f.launchWdir(), 180.0);
    EXPECT_EQ(f.launchLat(), 35.21);
    EXPECT_EQ(f.launchLon(), -97.45);
    EXPECT_EQ(f.launchAlt(), 345.0);
    EXPECT_EQ(f.launchGpsAlt(), M);  // written empty: missing, not 0

    EXPECT_EQ(f.comments(), "calm, clear");
    EXPECT_EQ(f.dataType(), "test sounding");
    EXPECT_EQ(f.equipmentType(), "8");
    EXPECT_EQ(f.platformType(), "land station");
    EXPECT_EQ(f.projectId(), "FIXTURE");
    EXPECT_EQ(f.ptuWindTimeDiff(), 0.5);
    EXPECT_EQ(f.radiationCorrection(), "1");
    EXPECT_EQ(f.trackingType(), "08");
    EXPECT_EQ(f.sondeId(), "S-123");
    EXPECT_EQ(f.sondeType(), "23");
    EXPECT_EQ(f.sondeModel(), "ignored model");
    EXPECT_EQ(f.operatorName(), "Op");
    EXPECT_EQ(f.launchObsSource(), "mast");
    EXPECT_EQ(f.launchObsTime(), "1200");
    EXPECT_EQ(f.title(), "csv_sounding.csv fixture sounding");

    // Three data lines, the last without a line break; "data," in any case.
    ASSERT_EQ(f.recordCount(), 3);
    // Doubles are compared exactly, so each value must parse to the same double as its literal
    // here.
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(f.tdryColumn(), (std::vector<double>{22.2, M, 22.13}));
    EXPECT_EQ(f.latColumn(), (std::vector<double>{35.21, M, 35.2101}));
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{346.0, 351.5, M}));
    EXPECT_EQ(f.dzColumn(), (std::vector<double>{5.0, 5.0, M}));  // nan is missing
    // Columns the file does not name, and the flag, are all missing.
    for (const std::vector<double>* c : {&f.flagColumn(), &f.rh1Column(), &f.rh2Column(),
                                         &f.satsColumn()})
        EXPECT_EQ(*c, (std::vector<double>{M, M, M}));
}

TEST(CsvReader, InvalidFiles)
{
    const std::string fields = "Fields,Time,Pressure\n";
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // the error text says why
    };
    const Case cases[] = {
        {"no second", "FileFormat,CSV\nYear,2006\nMonth,05\nDay,24\nHour,12\nMinute,34\n" +
                          fields + "Data,1,900\n", "No Second line in file.\n"},
        {"no record", DATE + fields, "No sounding data found in file.\n"},
        {"wrong piece count", DATE + fields + "Data,1,900\nData,2\nData,3,898\n",
         "Line 10: data line with 1 values, the Fields line names 2; file refused.\n"},
        {"data before fields", DATE + "Data,1,900\n" + fields + "Data,2,899\n",
         "Line 8: data line with 2 values, before any Fields line; file refused.\n"},
        {"no time column", DATE + "Fields,Pressure\nData,900\n",
         "Line 9: data lines, but no Fields line before them names a Time column; file "
         "refused.\n"},
        {"unquoted comma in a text", DATE + "Comments,calm, clear\n" + fields + "Data,1,900\n",
         "Line 8: Comments line with 3 fields, but a Comments line has 2 (key, value); a comma "
         "inside the value? File refused.\n"},
        {"quoted year", "FileFormat,CSV\nYear,\"2006\"\nMonth,05\nDay,24\nHour,12\nMinute,34\n"
                        "Second,56\n" + fields + "Data,1,900\n",
         "Launch year \"2006\" (the Year line) is not a whole number; file refused.\n"},
    };
    // Each text goes through SoundingFile as "x.csv"; the type is still CSV for a refused file,
    // and errorText holds the whole reason with its trailing newline.
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        SoundingFile f("x.csv", in);
        EXPECT_EQ(f.fileType(), SoundingFile::TYPE_CSV);
        EXPECT_FALSE(f.isValid()) << c.what;
        EXPECT_EQ(f.errorText(), c.reason) << c.what;
    }
}

TEST(CsvReader, HeaderValueRules)
{
    std::string text = "FileFormat,CSV\nYear,\"2006\"\nMonth,05\nDay,24\nHour,12\nMinute,34\n"
                       "Second,56\nPressure,\"1001.5\",\"units=mb\"\nAscending,no\n"
                       "Temperature,inf\nDatum,1,2\nComments,\"a, b\"\n"
                       "  DATA,1,900\n"
                       "Fields,Time,Pressure,Nonsense,TIME\n"
                       "Data,1,900,7,5\nData,2,,8,6\n";
    std::istringstream in(text);
    // The stream is passed on after its first line, and the text of that line goes in as the
    // second argument.
    CsvReader r(afterFirstLine(in), "FileFormat,CSV");
    // -999 is what launchYear gives when the year cannot be read; unlike launch values, it is not
    // M.
    EXPECT_EQ(r.launchYear(), -999);      // a quoted year is no year
    EXPECT_EQ(r.launchPres(), 1001.5);    // quoted pressure reads
    EXPECT_TRUE(r.isAscending());         // "no" is not "false"
    EXPECT_EQ(r.launchTdry(), M);         // not finite
    EXPECT_EQ(r.comments(), "a, b");      // quoted: the comma is kept
    // Four names after the key, counting the unknown Nonsense and the repeated TIME; each data
    // line carries four values to match.
    EXPECT_EQ(r.fieldCount(), 4);
    // The data line before "Fields" makes the reader invalid, reading goes on.
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(r.timeColumn(), (std::vector<double>{1.0, 2.0}));  // TIME again is not read twice
    EXPECT_EQ(r.presColumn(), (std::vector<double>{900.0, M}));
}

TEST(CsvReader, AscendingFalseInAnyCase)
{
    for (auto c : {std::make_pair("FALSE", false), std::make_pair("\"false\"", false),
                   std::make_pair("true", true)}) {
        std::istringstream in(DATE + "Ascending," + c.first + "\nFields,Time\nData,1\n");
        CsvReader r(afterFirstLine(in), "FileFormat,CSV");
        EXPECT_TRUE(r.isValid());
        EXPECT_EQ(r.isAscending(), c.second) << c.first;
    }
}

// A later Fields line names the columns of the data lines after it: a
// column it leaves out is missing from there on, a column it names twice
// takes its first value, and a column it adds is missing before it.
TEST(CsvReader, LaterFieldsLineLeavesOutAndRepeatsColumns)
{
    // The second Fields line leaves out Pressure, repeats Temperature and adds RH; the last data
    // line also has spaces around its values and a non-numeric RH.
    const std::string text = DATE +
                             "Fields,Time,Pressure,Temperature\n"
                             "Data,1,900,20\n"
                             "Fields,Temperature,Time,Temperature,RH\n"
                             "Data,25,2,26,50\n"
                             "Data, 24 ,3 , 27, x\n";
    std::istringstream in(text);
    CsvReader r(afterFirstLine(in), "FileFormat,CSV");
    EXPECT_TRUE(r.isValid());
    EXPECT_EQ(r.timeColumn(), (std::vector<double>{1.0, 2.0, 3.0}));
    // Pressure is not named after the second Fields line, so rows 2 and 3 are missing.
    EXPECT_EQ(r.presColumn(), (std::vector<double>{900.0, M, M}));
    // Temperature is named twice: row 2 takes 25 over 26 and row 3 takes 24 over 27, so the spaces
    // around " 24 " still read as a number.
    EXPECT_EQ(r.tdryColumn(), (std::vector<double>{20.0, 25.0, 24.0}));
    // RH is missing before the Fields line that adds it, and "x" on the last row reads as missing.
    EXPECT_EQ(r.rhColumn(), (std::vector<double>{M, 50.0, M}));
}
