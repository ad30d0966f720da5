/*
 * Tests the PIRL, QUVAN and Lofta line-record readers in two ways: through SoundingFile on fixture
 * files, where the kind is detected first, and by building a reader directly on a stream. A direct
 * reader needs afterFirstLine first, with the first line's text passed alongside, because each
 * reader is handed the stream past the line used for detection. The helpers build data and launch
 * lines word by word through recordLine, so a case changes only time, pressure, flags or GPS
 * altitude; lines joins them. The checks cover columns, launch values, header texts, error texts
 * in order, and format-version rules.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/DataConstants.h"
#include "input/LoftaReader.h"
#include "input/PirlReader.h"
#include "input/QuvanReader.h"
#include "input/SoundingFile.h"
#include "InputTestSupport.h"

namespace {

// Absent fields, missing codes, overflowing numbers and words that are not numbers are all
// expected to read as this value, never as zero.
const double M = kMissingValue;

// 2006-05-24 12:34:56 UTC and 2009-03-12 19:00:00 UTC
const double PIRL_LAUNCH = 1148474096.5;

// Word 2 ("S" plus flags) marks a sounding data line; then come sonde id, yymmdd date, hhmmss time
// and pressure, fixed observations, and GPS altitude as word 20 (the prefix is word 1).
std::string pirlData(const std::string& flags, const std::string& time, const std::string& pres,
                     const std::string& gps = "0")
{
    return recordLine("PIRL-D01", {"S" + flags, "061234567", "060524", time, pres, "21.0",
                                   "64.0", "181.0", "5.6", "4.9", "-97.44", "35.22", "360.0",
                                   "8", "63.0", "62.0", "0", "0", gps});
}

// Never parsed as a record: it only goes to the reader as the first-line text.
const std::string PIRL_FIRST = "PIRL sounding data file";
// Launch line with date 060524 and time 123456.50; data times are taken relative to it, so data
// time 123457 becomes 0.5 s.
const std::string PIRL_LAU = "PIRL-T01 LAU 061234567 060524 123456.50";

// Same word layout as pirlData; gps has no default because the version rules decide whether word
// 20 is read at all.
std::string loftaData(const std::string& time, const std::string& pres, const std::string& gps)
{
    return recordLine("LOFTA-D01", {"S00", "091234567", "090312", time, pres, "-10.5", "41.0",
                                    "271.0", "20.5", "-11.0", "-150.01", "20.01", "5590.0", "9",
                                    "41.0", "40.0", "0", "0", gps});
}

const std::string LOFTA_FIRST = "LOFTA D-file";
const std::string LOFTA_LAU = "LOFTA-T01 LAU 091234567 090312 190000.00";

// Every line, the last included, ends in a line feed.
std::string lines(const std::vector<std::string>& ls)
{
    std::string out;
    for (const std::string& l : ls)
        out += l + "\n";
    return out;
}

} // namespace

// The fixture goes through SoundingFile, so this also checks that detection picks PIRL and that
// the file reports system kind 4 and ascending times.
TEST(PirlReader, ReadsFixtureColumnsAndTexts)
{
    std::ifstream in(fixturePath("pirl_sounding.txt"));
    SoundingFile f("pirl_sounding.txt", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_PIRL);
    ASSERT_TRUE(f.isValid()) << f.errorText();
    EXPECT_EQ(f.errorText(), "");
    EXPECT_TRUE(f.isAscending());
    EXPECT_EQ(f.systemKind(), 4);

    EXPECT_EQ(f.launchYear(), 2006);
    EXPECT_EQ(f.launchMonth(), 5);
    EXPECT_EQ(f.launchDay(), 24);
    EXPECT_EQ(f.launchTimeOfDay(), 123456);
    EXPECT_EQ(f.sondeId(), "061234567");

    EXPECT_EQ(f.launchPres(), 1012.5);  // no offset on the launch pressure
    EXPECT_EQ(f.launchTdry(), 21.3);
    EXPECT_EQ(f.launchRh(), 65.0);
    EXPECT_EQ(f.launchWdir(), 180.0);
    EXPECT_EQ(f.launchWspd(), 5.5);
    EXPECT_EQ(f.launchLon(), -97.45);
    EXPECT_EQ(f.launchLat(), 35.21);
    EXPECT_EQ(f.launchAlt(), 345.0);
    EXPECT_EQ(f.launchGpsAlt(), 345.0);

    // Three records; the last line has no line break and is read.
    ASSERT_EQ(f.recordCount(), 3);
    const std::vector<double> time = {1.0, 2.0, 3.0};
    EXPECT_EQ(f.timeColumn(), time);
    EXPECT_DOUBLE_EQ(f.presColumn()[0], 1011.4);
    EXPECT_EQ(f.presColumn()[1], M);           // 9999: missing, no offset
    EXPECT_DOUBLE_EQ(f.presColumn()[2], 9999.9);  // 9999.5 is a value
    const std::vector<double> flags = {M, 1.0, M};
    EXPECT_EQ(f.flagColumn(), flags);
    EXPECT_EQ(f.tdryColumn()[0], 21.0);
    EXPECT_EQ(f.rhColumn()[0], 64.0);
    EXPECT_EQ(f.wdirColumn()[0], 181.0);
    EXPECT_EQ(f.wspdColumn()[0], 5.6);
    EXPECT_EQ(f.dzColumn()[0], 4.9);
    EXPECT_EQ(f.lonColumn()[0], -97.44);
    EXPECT_EQ(f.latColumn()[0], 35.22);
    EXPECT_EQ(f.altColumn()[0], 360.0);
    EXPECT_EQ(f.satsColumn()[0], 8.0);
    EXPECT_EQ(f.rh1Column()[0], 63.0);
    EXPECT_EQ(f.rh2Column()[0], 62.0);
    const std::vector<double> gps = {360.5, M, M};  // 99999 and nan are missing
    EXPECT_EQ(f.gpsAltColumn(), gps);
    // Record 1 is missing in every one of these columns as well, not only in pressure.
    for (const std::vector<double>* c : {&f.tdryColumn(), &f.rhColumn(), &f.wdirColumn(),
                                         &f.wspdColumn(), &f.dzColumn(), &f.lonColumn(),
                                         &f.latColumn(), &f.altColumn(), &f.satsColumn(),
                                         &f.rh1Column(), &f.rh2Column()})
        EXPECT_EQ((*c)[1], M);

    EXPECT_EQ(f.projectId(), "STORMS-06");
    EXPECT_EQ(f.missionId(), "Flight 12");
    // The title joins file name, sonde id, project and mission.
    EXPECT_EQ(f.title(), "pirl_sounding.txt 061234567 STORMS-06, Flight 12");
    EXPECT_EQ(f.operatorName(), "J. Smith");
    EXPECT_EQ(f.comments(), "calm winds, launched on time");
    EXPECT_EQ(f.dataType(), "Upsonde");
    // The trailing blank of the source text is kept.
    EXPECT_EQ(f.launchObsSource(), "Handheld ");
    EXPECT_EQ(f.launchObsTime(), "121500");
    EXPECT_EQ(f.sondeModel(), "RS-T1");
    EXPECT_EQ(f.platformType(), "TOVR PIRL");
    EXPECT_EQ(f.trackingType(), "08");
    EXPECT_EQ(f.radiationCorrection(), "0");
    EXPECT_EQ(f.equipmentType(), "8");
    EXPECT_EQ(f.sondeType(), "96");
}

// Error messages end in a line feed each and are concatenated in the order found; the reader is
// valid exactly when the text is empty.
TEST(PirlReader, FailureTextsInOrder)
{
    struct Case {
        std::vector<std::string> body;
        const char* errors;
    };
    const Case cases[] = {
        // Reading stops at the data line: nothing more is said.
        {{pirlData("00", "123457", "1000.0"), PIRL_LAU},
         "Sounding data (S) line occurs before launch (LAU) line in file.\n"},
        {{"PIRL-T01 COM Standard Comments:    nothing else here"},
         "No launch line (LAU) found in file.\nNo sounding data found in file.\n"},
        {{PIRL_LAU}, "No sounding data found in file.\n"},
        {{"PIRL-T01 LAU 061234567 060524 240000.00", pirlData("00", "240001", "1000.0")},
         "Launch date or time is invalid: hour is 24 (the LAU line, line 2), outside 0 to 23.\n"},
        {{"PIRL-T01 LAU 061234567 061324 120000.00", pirlData("00", "120001", "1000.0")},
         "Launch date or time is invalid: month is 13 (the LAU line, line 2), outside 1 to 12.\n"},
        {{"PIRL-T01 LAU 061234567 060524 1200.00", pirlData("00", "120001", "1000.0")},
         "Launch date or time is invalid: time \"1200.00\" (the LAU line, line 2) is not hhmmss "
         "with an optional fraction.\n"},
        {{"PIRL-T01 LAU 061234567 060524 235959.00", pirlData("00", "235959", "1000.0")}, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> all = {PIRL_FIRST};
        all.insert(all.end(), c.body.begin(), c.body.end());
        std::istringstream in(lines(all));
        // The reader gets the stream already past PIRL_FIRST, as SoundingFile would hand it over.
        PirlReader r(afterFirstLine(in), PIRL_FIRST);
        EXPECT_EQ(r.errorText(), c.errors);
        EXPECT_EQ(r.isValid(), std::string(c.errors).empty()) << c.errors;
    }
}

TEST(PirlReader, TimesRelativeToLaunchAndBareDescription)
{
    std::istringstream in(lines({PIRL_FIRST, PIRL_LAU + "", pirlData("00", "123457", "1000.0")}));
    {
        PirlReader r(afterFirstLine(in), PIRL_FIRST);
        ASSERT_TRUE(r.isValid());
        // 123457 minus the launch time 123456.50 gives 0.5 s.
        EXPECT_DOUBLE_EQ(r.timeColumn()[0], 0.5);
    }
    // The description is the sonde id and the collected texts; none: one blank.
    std::istringstream bare(lines({PIRL_FIRST, "PIRL-T01 LAU"}));
    PirlReader r(afterFirstLine(bare), PIRL_FIRST);
    EXPECT_EQ(r.description(), " ");
}

TEST(PirlReader, ShortLinesHaveNoKindAndMissingCodesAreExact)
{
    // 35 characters with D at column 5 and S at column 9.
    std::string short35 = "PIRL-D01 S00 061234567 060524 12345";
    ASSERT_EQ(short35.size(), 35u);
    // The 35-character line counts as no record; 9999.0 and inf are missing, and 1e999 overflows
    // to infinity and is missing too; 9998.9 plus the 0.4 pressure offset gives 9999.3, which is
    // kept as a value.
    std::istringstream in(lines({PIRL_FIRST, PIRL_LAU, short35,
                                 pirlData("00", "123457", "9999.0"),
                                 pirlData("00", "123458", "inf"),
                                 pirlData("00", "123459", "1e999"),
                                 pirlData("00", "123500", "9998.9")}));
    PirlReader r(afterFirstLine(in), PIRL_FIRST);
    // Four records: the short line adds none.
    ASSERT_EQ(r.recordCount(), 4);
    const std::vector<double> pres = {M, M, M, 9999.3};
    ASSERT_EQ(r.presColumn().size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(r.presColumn()[i], pres[i], 1e-9) << i;
}

TEST(PirlReader, TwoDigitYearsAroundNinety)
{
    // 89 reads as 2089 and 90 as 1990, so two-digit years from 90 upward fall in the 1900s.
    for (auto c : {std::make_pair("890101", 2089), std::make_pair("900101", 1990)}) {
        std::string lau = std::string("PIRL-T01 LAU 061234567 ") + c.first + " 000000.00";
        std::istringstream in(lines({PIRL_FIRST, lau}));
        PirlReader r(afterFirstLine(in), PIRL_FIRST);
        EXPECT_EQ(r.launchYear(), c.second);
    }
}

// Through SoundingFile the QUVAN kind gives system kind 0 and a pressure offset of -0.3 on top of
// the 0.4 seen for PIRL.
TEST(QuvanReader, ReadsFixtureWithOffsetAndLaunchPosition)
{
    std::ifstream in(fixturePath("quvan_sounding.txt"));
    SoundingFile f("quvan_sounding.txt", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_QUVAN);
    ASSERT_TRUE(f.isValid()) << f.errorText();
    EXPECT_TRUE(f.isAscending());
    EXPECT_EQ(f.systemKind(), 0);
    EXPECT_EQ(f.launchYear(), 2007);
    EXPECT_EQ(f.launchTimeOfDay(), 0);

    ASSERT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{1.0, 2.0}));
    EXPECT_NEAR(f.presColumn()[0], 1000.1, 1e-9);  // offset -0.3 plus 0.4
    EXPECT_NEAR(f.presColumn()[1], 999.1, 1e-9);
    EXPECT_EQ(f.flagColumn(), (std::vector<double>{M, 1.0}));
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{M, M}));  // word 20 not read
    EXPECT_EQ(f.rh1Column()[1], 82.0);
    EXPECT_EQ(f.rh2Column()[1], 80.0);

    // The position line after the launch-observation line replaces its values.
    EXPECT_EQ(f.launchPres(), 1010.0);
    EXPECT_EQ(f.launchLon(), -80.10);
    EXPECT_EQ(f.launchLat(), 25.50);
    EXPECT_EQ(f.launchAlt(), 12.0);
    EXPECT_EQ(f.launchGpsAlt(), M);

    // A header value with no counterpart in the PIRL test.
    EXPECT_EQ(f.ptuWindTimeDiff(), 0.75);
    EXPECT_EQ(f.projectId(), "HURR-07");
    EXPECT_EQ(f.missionId(), "F3");
    EXPECT_EQ(f.operatorName(), "A. Jones");
    EXPECT_EQ(f.comments(), "clear sky");
    EXPECT_EQ(f.dataType(), "Radiosonde, Channel 1");
    EXPECT_EQ(f.launchObsSource(), "Mast sensor");
    EXPECT_EQ(f.launchObsTime(), "235500");
    EXPECT_EQ(f.sondeModel(), "QV-9 model");
    EXPECT_EQ(f.platformType(), "TOVR QUVAN");
    EXPECT_EQ(f.title(), "quvan_sounding.txt 071234567 HURR-07, F3");
}

// The launch line passed as the first line is never parsed as a record, so no launch is found; the
// operator line splits at its first comma into name and comments.
TEST(QuvanReader, OperatorLineCutsAtFirstCommaAndFirstLineHasNoKind)
{
    // A launch line as the first line is compared in lower case: no kind.
    const std::string first = "QUVAN-T01 LAU 071234567 070815 000000.00";
    std::istringstream in(lines({first, "QUVAN-T01 COM Operator Name/Comments: Op One, a, b"}));
    QuvanReader r(afterFirstLine(in), first);
    EXPECT_EQ(r.operatorName(), "Op One");
    EXPECT_EQ(r.comments(), "a, b");
    EXPECT_EQ(r.errorText(),
              "No launch line (LAU) found in file.\nNo sounding data found in file.\n");
}

TEST(LoftaReader, Version16FixtureGivesGpsAltitudesAndIsDescending)
{
    std::ifstream in(fixturePath("lofta_v16.txt"));
    SoundingFile f("lofta_v16.txt", in);
    ASSERT_EQ(f.fileType(), SoundingFile::TYPE_LOFTA);
    ASSERT_TRUE(f.isValid()) << f.errorText();
    EXPECT_FALSE(f.isAscending());
    // formatVersion is only on LoftaReader, so the reader is reached through a downcast of the
    // file's reader.
    const LoftaReader* r = dynamic_cast<const LoftaReader*>(f.reader());
    ASSERT_NE(r, nullptr);
    EXPECT_DOUBLE_EQ(r->formatVersion(), 1.6);

    ASSERT_EQ(f.recordCount(), 3);
    EXPECT_EQ(f.timeColumn(), (std::vector<double>{10.0, 11.0, 12.0}));
    // The version line after the data lines still governs them.
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{5601.0, 5590.0, M}));
    EXPECT_NEAR(f.presColumn()[0], 500.6, 1e-9);  // offset 0.2 plus 0.4
    EXPECT_EQ(f.launchAlt(), 5610.0);              // word 20, not word 14
    EXPECT_EQ(f.launchGpsAlt(), 5610.0);
    EXPECT_EQ(f.ptuWindTimeDiff(), 0.5);

    EXPECT_EQ(f.projectId(), "WINTER-09, RF04");
    EXPECT_EQ(f.platformType(), "N42RF P-3");
    EXPECT_EQ(f.title(), "lofta_v16.txt 091234567 WINTER-09, RF04 N42RF P-3");
    EXPECT_EQ(f.operatorName(), "B. Lee");
    EXPECT_EQ(f.comments(), "good drop, none");
    EXPECT_EQ(f.dataType(), "Dropsonde, Channel 2");
    EXPECT_EQ(f.launchObsSource(), "Aircraft");
    EXPECT_EQ(f.launchObsTime(), "185900");
    // With two sonde lines, the later one is the one kept.
    EXPECT_EQ(f.sondeModel(), "DS-7");  // the later of the two sonde lines
    EXPECT_EQ(f.sondeType(), "96");
}

// With no version line, word 20 is never read as GPS altitude and the launch altitude comes from
// word 14.
TEST(LoftaReader, WithoutVersionLineNoGpsAltitude)
{
    std::ifstream in(fixturePath("lofta_noversion.txt"));
    SoundingFile f("lofta_noversion.txt", in);
    ASSERT_TRUE(f.isValid()) << f.errorText();
    EXPECT_FALSE(f.isAscending());
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{M, M}));
    EXPECT_EQ(f.launchAlt(), 5600.0);  // word 14
    EXPECT_EQ(f.launchGpsAlt(), M);
    EXPECT_EQ(f.platformType(), "");
}

TEST(LoftaReader, VersionRules)
{
    // Word 14 of this A line is 5600.0 and word 20 is the missing code 99999; which of them
    // becomes the launch altitude depends on the version.
    const std::string obs = "LOFTA-D01 A00 091234567 090312 190000.00 500.0 -10.0 40.0 270.0 "
                            "20.0 999 -150.0 20.0 5600.0 0 0 0 0 0 99999";
    struct Case {
        std::string first;
        std::vector<std::string> more;
        double gps;
        double launchAlt;
    };
    const std::string v15 = "LOFTA-T01 FMT Version: 1.5   Data file format version";
    const std::string v16 = "LOFTA-T01 FMT Version: 1.6   Data file format version";
    // Version 1.5 reads no GPS altitude and takes the launch altitude from word 14; version 1.6
    // reads word 20, so the data line gives 123 and the launch line's 99999 gives missing.
    const Case cases[] = {
        {LOFTA_FIRST, {v15}, M, 5600.0},
        {LOFTA_FIRST, {v16}, 123.0, M},
        {LOFTA_FIRST, {v16, v15}, M, 5600.0},  // the last version line counts
        {v16, {}, M, 5600.0},                  // as first line never examined
    };
    for (const Case& c : cases) {
        std::vector<std::string> all = {c.first, LOFTA_LAU, obs, loftaData("190001", "500", "123")};
        all.insert(all.end(), c.more.begin(), c.more.end());
        std::istringstream in(lines(all));
        LoftaReader r(afterFirstLine(in), c.first);
        ASSERT_TRUE(r.isValid()) << r.errorText();
        EXPECT_EQ(r.gpsAltColumn()[0], c.gps);
        EXPECT_EQ(r.launchAlt(), c.launchAlt);
        // The launch GPS altitude stays missing in every case, since the A line's word 20 is the
        // missing code.
        EXPECT_EQ(r.launchGpsAlt(), M);
    }
}

// A stream that cannot be positioned (a pipe) reads as the file does, a
// format-version line after the data lines included.
TEST(LoftaReader, StreamThatCannotBePositionedReadsAsTheFile)
{
    const std::string v16 = "LOFTA-T01 FMT Version: 1.6   Data file format version";
    std::string text = lines({LOFTA_FIRST, LOFTA_LAU, loftaData("190001", "500", "123"), v16});
    // The buffer sets only a get area and overrides no seek, so the stream cannot be positioned,
    // as with a pipe.
    PipeBuffer buf(text);
    std::istream pipe(&buf);
    // The version line comes after the data line, so it must still govern that line's GPS altitude
    // without a second pass over the stream.
    SoundingFile f("-", pipe);
    EXPECT_EQ(f.fileType(), SoundingFile::TYPE_LOFTA);
    ASSERT_TRUE(f.isValid()) << f.errorText();
    EXPECT_FALSE(f.isAscending());
    EXPECT_EQ(f.recordCount(), 1);
    EXPECT_EQ(f.gpsAltColumn(), (std::vector<double>{123.0}));
    EXPECT_EQ(f.errorText(), "");
}

TEST(LoftaReader, LongFirstLineIsReadAgainAfterRewind)
{
    // A first line of 313 characters must still give the Lofta kind and leave the reader starting
    // at the launch line.
    std::string first = "LOFTA D-file " + std::string(300, '-');
    std::istringstream in(lines({first, LOFTA_LAU, loftaData("190001", "500", "1")}));
    SoundingFile f("long", in);
    EXPECT_EQ(f.fileType(), SoundingFile::TYPE_LOFTA);
    EXPECT_TRUE(f.isValid()) << f.errorText();
    EXPECT_EQ(f.recordCount(), 1);
}
