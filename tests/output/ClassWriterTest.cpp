#include <gtest/gtest.h>

#include <sstream>

#include "output/ClassWriter.h"
#include "OutputTestSupport.h"

using namespace outtest;

namespace {

std::vector<std::string> writeClass(const Table& t, const SoundingHeader& h,
                                    bool* ok = nullptr)
{
    std::ostringstream out;
    ClassWriter w("name.cls", out, t.rows(), h, sampleAttributes(),
                  Table::p(t.time), Table::p(t.pres), Table::p(t.tdry),
                  Table::p(t.rh), Table::p(t.wspd), Table::p(t.wdir),
                  Table::p(t.u), Table::p(t.v), Table::p(t.lat), Table::p(t.lon),
                  Table::p(t.alt), Table::p(t.dz));
    if (ok)
        *ok = w.ok();
    return splitLines(out.str());
}

// The 21 fields of a data row, cut at their fixed widths.
std::vector<std::string> classFields(const std::string& line)
{
    static const int widths[] = {6, 7, 6, 6, 6, 7, 7, 6, 6, 6, 9,
                                 8, 6, 6, 8, 5, 5, 5, 5, 5, 5};
    std::vector<std::string> f;
    std::size_t pos = 0;
    for (int w : widths) {
        std::string s = line.substr(pos, w);
        s.erase(0, s.find_first_not_of(' '));
        f.push_back(s);
        pos += w;
    }
    return f;
}

}  // namespace

TEST(ClassWriter, HeaderHeadingsAndFixedWidthRowsWithMissingCodes)
{
    SoundingHeader h = sampleHeader(true);
    h.launchLongitude = -105.5;
    h.launchLongitudePresent = true;
    h.launchLatitude = 40.25;
    h.launchLatitudePresent = true;
    h.launchAltitude = 1523.4;
    h.launchAltitudePresent = true;
    Table t = threeRows();
    t.dz.clear();  // absent ascent rate column
    bool ok = false;
    const std::vector<std::string> lines = writeClass(t, h, &ok);
    EXPECT_TRUE(ok);
    ASSERT_EQ(lines.size(), 18u);

    EXPECT_EQ(lines[0], "Data Type:                         Test Sounding");
    EXPECT_EQ(lines[1], "Project ID:                        PROJ");
    EXPECT_EQ(lines[2], "Launch Site Type/Site ID:          Aircraft");
    EXPECT_EQ(lines[3], "Launch Location (lon,lat,alt):     "
                        "105 30.00'W, 40 15.00'N, -105.50000 40.25000 1523");
    EXPECT_EQ(lines[4], "GMT Launch Time (y,m,d,h,m,s):     2006, 05, 23, 21:03:59");
    EXPECT_EQ(lines[5], "Sonde Id:                          123456");
    // Line 7 keeps the WMO codes that differ from a CLASS file's own.
    EXPECT_EQ(lines[6], "WMO Sonde/Tracking/Radiation Corr: //, //, 0");
    for (int i : {7, 8, 10, 11})
        EXPECT_EQ(lines[i], "/") << i;
    EXPECT_EQ(lines[9], "System Operator/Comments:          op,no comment");
    EXPECT_EQ(lines[12].substr(0, 12), " Time  Press");
    EXPECT_EQ(lines[14].substr(0, 14), "------ ------ ");
    for (std::size_t i = 12; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), 130u) << i;

    const std::vector<std::string> r0 = classFields(lines[15]);
    EXPECT_EQ(r0, (std::vector<std::string>{
                      "0.0", "1000.0", "20.0", "9.4", "50.0", "-5.0", "0.0", "5.0",
                      "90.0", "99.0", "-105.500", "40.250", "999.0", "999.0",
                      "1500.0", "99.0", "99.0", "99.0", "99.0", "99.0", "99.0"}));
    // Row 1: missing pressure, temperature (so dew point) and latitude.
    const std::vector<std::string> r1 = classFields(lines[16]);
    EXPECT_EQ(r1[1], "9999.0");
    EXPECT_EQ(r1[2], "999.0");
    EXPECT_EQ(r1[3], "999.0");
    EXPECT_EQ(r1[4], "60.0");
    EXPECT_EQ(r1[11], "999.000");
    EXPECT_EQ(r1[10], "-105.250");
}

// Header line 7: "/" for the codes a CLASS file reads back without it,
// else the codes.
TEST(ClassWriter, LineSevenCarriesTheWmoCodesOfOtherKinds)
{
    struct Case {
        const char* sonde;
        const char* tracking;
        const char* correction;
        const char* line7;
    };
    const Case cases[] = {
        {"90", "19", "0", "/"},
        {"96", "08", "0", "WMO Sonde/Tracking/Radiation Corr: 96, 08, 0"},
        {"90", "19", "1", "WMO Sonde/Tracking/Radiation Corr: 90, 19, 1"},
    };
    for (const Case& c : cases) {
        SoundingHeader h = sampleHeader(true);
        h.sondeType = c.sonde;
        h.trackingType = c.tracking;
        h.radiationCorrection = c.correction;
        const std::vector<std::string> lines = writeClass(threeRows(), h);
        ASSERT_GT(lines.size(), 6u);
        EXPECT_EQ(lines[6], c.line7);
    }
}

TEST(ClassWriter, DescendingSoundingIsWrittenBottomUp)
{
    const Table t = threeRows();
    const std::vector<std::string> down = writeClass(t, sampleHeader(false));
    const std::vector<std::string> up = writeClass(t, sampleHeader(true));
    ASSERT_EQ(down.size(), 18u);
    ASSERT_EQ(up.size(), 18u);
    const char* const times[] = {"0.0", "1.0", "2.0"};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(classFields(up[15 + k])[0], times[k]);
        EXPECT_EQ(classFields(down[15 + k])[0], times[2 - k]);
        EXPECT_EQ(down[15 + k], up[17 - k]);
    }
}

TEST(ClassWriter, EdgeCases)
{
    // No rows: the fifteen header and heading lines only.
    Table none;
    EXPECT_EQ(writeClass(none, sampleHeader(true)).size(), 15u);

    // No launch position at all; latitude, longitude and altitude absent.
    Table t = threeRows();
    t.time[0] = M;
    t.lat.clear();
    t.lon.clear();
    t.alt.clear();
    const std::vector<std::string> lines = writeClass(t, sampleHeader(true));
    ASSERT_EQ(lines.size(), 18u);
    EXPECT_EQ(lines[3], "Launch Location (lon,lat,alt):     -999, -999, -999 -999 -999");
    // A missing time is its code 99999 to the whole second, which fits
    // the time column (99999.0 would be one character wider).
    EXPECT_EQ(lines[15].substr(0, 7), " 99999 ");
    EXPECT_EQ(lines[15].size(), 130u);
    const std::vector<std::string> r1 = classFields(lines[16]);
    EXPECT_EQ(r1[10], "999.000");
    EXPECT_EQ(r1[11], "999.000");
    EXPECT_EQ(r1[14], "99999.0");
}

// The time column is six characters wide whatever the time: a tenth of a
// second up to 9999.9 s, the whole second from 10000 s (and for the missing
// time, 99999) to 999999 s; a time beyond is refused with its reason rather
// than written wider, which would shift every later column.
TEST(ClassWriter, TimeColumnKeepsItsSixCharactersOrTheFileIsRefused)
{
    struct Case {
        double time;        // s
        const char* field;  // the row's first six characters; empty: refused
    };
    const Case cases[] = {
        {9999.9, "9999.9"},   {9999.96, " 10000"}, {10000.0, " 10000"}, {12345.6, " 12346"},
        {-999.9, "-999.9"},   {-1000.0, " -1000"}, {999999.0, "999999"}, {M, " 99999"},
        {999999.6, ""},       {-99999.6, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        Table t = threeRows();
        t.time[1] = c.time;
        std::ostringstream out;
        ClassWriter w("name.cls", out, t.rows(), sampleHeader(true), sampleAttributes(),
                      Table::p(t.time), Table::p(t.pres), Table::p(t.tdry), Table::p(t.rh),
                      Table::p(t.wspd), Table::p(t.wdir), Table::p(t.u), Table::p(t.v),
                      Table::p(t.lat), Table::p(t.lon), Table::p(t.alt), Table::p(t.dz));
        const std::vector<std::string> lines = splitLines(out.str());
        if (*c.field == '\0') {
            EXPECT_FALSE(w.ok());
            EXPECT_EQ(w.errorText().rfind("CLASS file: the time ", 0), 0u) << w.errorText();
            EXPECT_NE(w.errorText().find(" s does not fit the layout's six-character time "
                                         "column (name.cls)"),
                      std::string::npos)
                << w.errorText();
            continue;
        }
        EXPECT_TRUE(w.ok()) << w.errorText();
        ASSERT_EQ(lines.size(), 18u);
        for (std::size_t i = 15; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 130u) << i;
        EXPECT_EQ(lines[16].substr(0, 6), c.field);
        EXPECT_EQ(classFields(lines[16])[1], "9999.0");
    }
}
