/*
 * Checks that SoundingFile recognises a CLASS or Vorne file and reports its header fields, launch
 * values and data columns. It also checks that ClassReader and VorneReader accept or refuse a file
 * and fill their fields by the same rules; both are built from afterFirstLine(in) together with
 * the first line's text. Missing values come back as kMissingValue, and the hand-made headers take
 * the fixed 15-line shape that header15 writes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataConstants.h"
#include "input/ClassReader.h"
#include "input/SoundingFile.h"
#include "input/SoundingReader.h"
#include "input/VorneReader.h"
#include "InputTestSupport.h"

namespace {

// Columns are compared with exact equality, so missing entries must equal kMissingValue itself.
const double M = kMissingValue;

std::string header15(const std::string& first, const std::string& line5,
                     const std::string& line10 = "/")
{
    std::string h = first + "\n";
    for (int n = 2; n <= 15; ++n)
        h += (n == 5 ? line5 : n == 10 ? line10 : std::string("/")) + "\n";
    return h;
}

const std::string LINE5 = "GMT Launch Time (y,m,d,h,m,s):     2006, 05, 24, 12:34:56";

} // namespace

TEST(ClassReader, ReadsFixtureHeaderLaunchRowAndRecords)
{
    std::ifstream in(fixturePath("class_sounding.cls"));
    SoundingFile f("class_sounding.cls", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_CLASS);
    ASSERT_TRUE(f.isValid());
    // systemKind is 1 for this kind and 2 for the VorneReader fixture.
    EXPECT_EQ(f.systemKind(), 1);
    EXPECT_TRUE(f.isAscending());

    EXPECT_EQ(f.projectId(), "Land ABC FIELD-08");
    EXPECT_EQ(f.title(), "class_sounding.cls FIELD-08  ");
    EXPECT_EQ(f.launchYear(), 2006);
    EXPECT_EQ(f.launchMonth(), 5);
    EXPECT_EQ(f.launchDay(), 24);
    EXPECT_EQ(f.launchTimeOfDay(), 123456);
    EXPECT_EQ(f.platformType(), "TOVR CLASS RS-1");
    EXPECT_EQ(f.sondeId(), "998877");
    EXPECT_EQ(f.launchObsSource(), "Handheld");
    EXPECT_EQ(f.launchObsTime(), "unknown");
    EXPECT_EQ(f.operatorName(), "Operator/Comments:Jane");
    EXPECT_EQ(f.comments(), "Doe, sunny day");
    EXPECT_EQ(f.sondeType(), "90");
    EXPECT_EQ(f.trackingType(), "19");

    EXPECT_EQ(f.launchPres(), 1012.0);
    EXPECT_EQ(f.launchTdry(), 21.0);
    EXPECT_EQ(f.launchRh(), 70.0);
    EXPECT_EQ(f.launchWspd(), 5.0);
    EXPECT_EQ(f.launchWdir(), 360.0);
    EXPECT_EQ(f.launchLon(), -97.45);
    EXPECT_EQ(f.launchLat(), 35.21);
    EXPECT_EQ(f.launchAlt(), 345.0);
    EXPECT_EQ(f.launchGpsAlt(), M);

    // The row at -0.5 s is skipped.
    ASSERT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{0.0, 1.0, 2.0}));
    // 9998 in the last row is read as a value, while the launch-row case below counts 9999 as a
    // missing pressure.
    EXPECT_EQ(f.presColumn(), (std::vector<double>{1011.5, M, 9998.0}));
    EXPECT_EQ(f.tdryColumn(), (std::vector<double>{20.8, M, 998.0}));
    EXPECT_EQ(f.rhColumn(), (std::vector<double>{70.5, M, 998.0}));
    EXPECT_EQ(f.wspdColumn(), (std::vector<double>{5.1, M, 998.0}));
    EXPECT_EQ(f.wdirColumn(), (std::vector<double>{1.0, M, 998.0}));
    EXPECT_EQ(f.dzColumn(), (std::vector<double>{4.5, M, 98.0}));
    EXPECT_EQ(f.lonColumn(), (std::vector<double>{-97.45, M, 998.0}));
    EXPECT_EQ(f.latColumn(), (std::vector<double>{35.21, M, 998.0}));
    EXPECT_EQ(f.altColumn(), (std::vector<double>{346.0, M, 99998.0}));
    // No GPS altitude or flag column here, so each row gets M; the rh1 and rh2 columns stay empty,
    // while VorneReader fills them.
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{M, M, M}));
    EXPECT_EQ(f.flagColumn(), (std::vector<double>{M, M, M}));
    EXPECT_TRUE(f.rh1Column().empty());
    EXPECT_TRUE(f.rh2Column().empty());
}

TEST(ClassReader, ValidityAndRowRules)
{
    const std::string head = header15("Class file", LINE5);
    struct Case {
        const char* what;
        std::string rows;
        bool valid;
        int records;
    };
    // A launch row alone gives no records; a -999 or 9999 launch pressure refuses the file though
    // its one data row is counted; a blank line is skipped; no rows at all is refused.
    const Case cases[] = {
        {"launch row only", "-1.0 1000.0\n", false, 0},
        {"launch pressure -999", "-1.0 -999.0\n1.0 900.0\n", false, 1},
        {"launch pressure code is missing", "-1.0 9999.0\n1.0 900.0\n", false, 1},
        {"empty line is no record", "-1.0 1000.0\n\n1.0 900.0\n", true, 1},
        {"no data at all", "", false, 0},
    };
    for (const Case& c : cases) {
        std::istringstream in(head + c.rows);
        SoundingFile f("x.cls", in);
        EXPECT_EQ(f.isValid(), c.valid) << c.what;
        EXPECT_EQ(f.recordCount(), c.records) << c.what;
    }
    std::istringstream in(head + "-1.0 1000.0\n\n");
    ClassReader r(afterFirstLine(in), "Class file");
    EXPECT_FALSE(r.isValid());
    EXPECT_EQ(r.recordCount(), 0);
    // The refusal text ends in a newline; the blank line after the launch row adds no record.
    EXPECT_EQ(r.errorText(), "No sounding data found in file.\n");
}

TEST(ClassReader, HeaderWordRules)
{
    std::istringstream in(header15("Class file", "a b c d 2006, 05, 24, 12",
                                   "one two three four five") +
                          "-1.0 1000.0\n1.0 900.0\n");
    ClassReader r(afterFirstLine(in), "Class file");
    EXPECT_EQ(r.launchHour(), 12);
    // Absent time parts read as -999.
    EXPECT_EQ(r.launchMinute(), -999);
    EXPECT_EQ(r.launchSecond(), -999);
    // The second and third words join with no space to make the operator, and the rest, with their
    // spaces, make the comments.
    EXPECT_EQ(r.operatorName(), "twothree");
    EXPECT_EQ(r.comments(), "four five");
    // Without the platform fields the type keeps its trailing space and the sonde id is empty.
    EXPECT_EQ(r.platformType(), "TOVR CLASS ");
    EXPECT_EQ(r.sondeId(), "");
}

TEST(VorneReader, ReadsFixtureTextsAndRecords)
{
    std::ifstream in(fixturePath("vorne_sounding.txt"));
    SoundingFile f("vorne_sounding.txt", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_VORNE);
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.systemKind(), 2);
    EXPECT_TRUE(f.isAscending());

    EXPECT_EQ(f.dataType(), "upper air sounding");
    EXPECT_EQ(f.projectId(), "BLUESKY");
    EXPECT_EQ(f.title(), "vorne_sounding.txt BLUESKY, 2010 campaign  ");
    EXPECT_EQ(f.missionId(), "M-42");
    EXPECT_EQ(f.launchYear(), 2010);
    EXPECT_EQ(f.launchMonth(), 7);
    EXPECT_EQ(f.launchDay(), 1);
    EXPECT_EQ(f.launchTimeOfDay(), 110530);
    EXPECT_EQ(f.platformType(), "TOVR VORNE");
    EXPECT_EQ(f.sondeId(), "445566");
    EXPECT_EQ(f.sondeModel(), "RS-V SGP ");
    EXPECT_EQ(f.launchObsSource(), "Manual");
    EXPECT_EQ(f.operatorName(), "K. Ray");
    EXPECT_EQ(f.comments(), "windy launch");
    EXPECT_EQ(f.trackingType(), "08");
    EXPECT_EQ(f.radiationCorrection(), "0");
    EXPECT_EQ(f.equipmentType(), "8");
    EXPECT_EQ(f.sondeType(), "96");

    EXPECT_EQ(f.launchPres(), 1005.0);
    EXPECT_EQ(f.launchTdry(), 18.0);
    EXPECT_EQ(f.launchRh(), 60.0);
    EXPECT_EQ(f.launchWdir(), 200.0);
    EXPECT_EQ(f.launchWspd(), 4.0);
    EXPECT_EQ(f.launchLon(), 10.0);
    EXPECT_EQ(f.launchLat(), 50.0);
    EXPECT_EQ(f.launchAlt(), 120.0);

    ASSERT_EQ(f.recordCount(), 3);  // the row at -0.5 s is skipped
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{0.0, 1.0, 2.0}));
    EXPECT_EQ(f.presColumn(), (std::vector<double>{1004.5, M, 1003.0}));
    EXPECT_EQ(f.rhColumn(), (std::vector<double>{60.5, 9999.0, 62.0}));  // no codes
    // Both humidity channels repeat the rh column.
    EXPECT_EQ(f.rh1Column(), f.rhColumn());
    EXPECT_EQ(f.rh2Column(), f.rhColumn());
    EXPECT_EQ(f.wdirColumn(), (std::vector<double>{201.0, 203.0, 204.0}));
    EXPECT_EQ(f.wspdColumn(), (std::vector<double>{4.1, 4.3, 4.4}));
    EXPECT_EQ(f.dzColumn(), (std::vector<double>{5.0, 5.2, 5.3}));
    EXPECT_EQ(f.altColumn(), (std::vector<double>{121.0, 126.0, 131.0}));
    EXPECT_EQ(f.satsColumn(), (std::vector<double>{8.0, 9.0, 9.0}));
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{M, M, M}));
    EXPECT_EQ(f.flagColumn(), (std::vector<double>{M, M, M}));
}

TEST(VorneReader, ValidityAndHeaderRules)
{
    std::string head = "vorne x y\nProject Name: Alpha Beta, two\n";
    for (int n = 3; n <= 15; ++n)
        head += n == 6 ? "Sonde Type / ID: single, x\n" : n == 5 ? LINE5 + "\n" : "/\n";
    struct Case {
        std::string rows;
        bool valid;
    };
    // A launch row alone or a -999 launch pressure refuses the file; 9999 in a data row is kept
    // and "nan" becomes M.
    const Case cases[] = {
        {"-1.0 1000.0\n", false},
        {"-1.0 -999.0\n1.0 900.0\n2.0 899.0\n", false},
        {"-1.0 1000.0\n1.0 9999.0\n", true},
        {"-1.0 1000.0\n1.0 nan\n", true},
    };
    for (const Case& c : cases) {
        std::istringstream in(head + c.rows);
        VorneReader r(afterFirstLine(in), "vorne x y");
        EXPECT_EQ(r.isValid(), c.valid) << c.rows;
        // A refusal says why.
        EXPECT_EQ(r.errorText().empty(), c.valid) << c.rows << r.errorText();
        if (c.valid) {
            // The first data row's pressure: M for the nan row, 9999.0 otherwise.
            EXPECT_EQ(r.presColumn()[0], c.rows.find("nan") != std::string::npos ? M : 9999.0);
        }
    }
    std::istringstream in(head + "-1.0 1000.0\n0.0 900.0\n");
    VorneReader r(afterFirstLine(in), "vorne x y");
    // The third word of the first line.
    EXPECT_EQ(r.dataType(), "y");
    EXPECT_EQ(r.projectId(), "Alpha  Beta");  // the third word stays in front
    // "single, x" yields neither an id nor a model.
    EXPECT_EQ(r.sondeId(), "");
    EXPECT_EQ(r.sondeModel(), "");
    // The launch row at -1.0 is no record, so only the 0.0 row is.
    EXPECT_EQ(r.timeColumn(), (std::vector<double>{0.0}));
}

// The two kinds with the fixed header of the CLASS layout: a file cut
// after its header (and a blank line) is refused for want of data rows,
// naming the header's length.
TEST(FixedHeaderReaders, AFileCutAfterItsHeaderIsRefusedForWantOfDataRows)
{
    // Each fixture cut to its first kFixedHeaderLines lines, or fewer if it ends sooner, so only
    // blank text follows the header.
    for (const char* name : {"class_sounding.cls", "vorne_sounding.txt"}) {
        SCOPED_TRACE(name);
        std::istringstream whole(fixtureText(name));
        std::string cut;
        std::string line;
        for (int n = 0; n < SoundingReader::kFixedHeaderLines && std::getline(whole, line); ++n)
            cut += line + "\n";
        // Spaces only, so a line is present but holds no data.
        cut += "   \n";
        std::istringstream in(cut);
        SoundingFile f(name, in);
        EXPECT_FALSE(f.isValid());
        // The message names the header length 15 and ends in a newline.
        EXPECT_EQ(f.errorText(), "No data rows after the 15 header lines; file refused.\n");
    }
}
