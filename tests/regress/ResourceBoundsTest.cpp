// Resource bounds of the readers: a line longer than the bound, more records
// than the bound, or header texts that grow without end are refused with a
// clear error, after reading no more of the input than the bound needs; a
// file at the bound itself is read. The inputs are generated while they are
// read, so an endless file costs nothing here.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "GeneratedStream.h"
#include "input/SoundingFile.h"
#include "input/SoundingReader.h"
#include "run/ProcessingRun.h"

namespace {

// Lowers the bounds for one test and puts them back.
class LimitsGuard {
public:
    // Takes a copy of the limits in force. limits() hands back a reference that the tests assign
    // through, so the destructor can write the copy back even when an ASSERT ends a test early,
    // and a lowered bound never reaches a later test.
    LimitsGuard() : saved_(SoundingReader::limits()) {}
    ~LimitsGuard() { SoundingReader::limits() = saved_; }

private:
    SoundingReader::Limits saved_;
};

const char* const kCsvHeader =
    "FileFormat,CSV\nYear,2006\nMonth,5\nDay,24\nHour,12\nMinute,34\nSecond,56\n"
    "Pressure,1000\nFields,Time,Pressure,Temperature\n";
// Each line-record header ends with its LAU line. Its sonde number and date match those in the
// record lines of the same kind, 091234567 and 090312 here.
const char* const kLoftaHeader =
    "LOFTA D-file, dropsonde data\n"
    "LOFTA-T01 LAU 091234567 090312 190000.00\n";
const char* const kPirlHeader =
    "PIRL sounding data file\n"
    "PIRL-T01 LAU 061234567 060524 123456.50\n";
const char* const kQuvanHeader =
    "QUVAN radiosonde data file\n"
    "QUVAN-T01 LAU 071234567 070815 000000.00\n";

std::string fifteenLines(const std::string& first)
{
    // Line 5 holds the launch date and time, which the readers require.
    std::string text = first + "\n";
    for (int i = 2; i <= 15; ++i)
        text += i == 5 ? "GMT Launch Time (y,m,d,h,m,s):     2006, 05, 24, 12:34:56\n" : "/\n";
    return text;
}

std::string classHeader()
{
    // After the fifteen lines comes one row at time -1.0, in the column layout of kClassRecord,
    // which ends the header.
    return fifteenLines("Data Type: upper air") +
           "  -1.0 1012.0  21.0  15.0  70.0    0.0   -5.0   5.0 360.0  99.0  -97.450  35.210 999.0 999.0   345.0\n";
}

std::string vorneHeader()
{
    // The same fifteen-line form, closed by a time -1.0 row in the eleven-column layout of
    // kVorneRecord.
    return fifteenLines("VORNE file: upper air") +
           "  -1.0 1005.0  18.0  60.0 200.0   4.0   0.0  10.000  50.000   120.0     0\n";
}

// One record line of each kind.
const char* const kCsvRecord = "Data,1.0,999.0,20.0\n";
const char* const kLoftaRecord =
    "LOFTA-D01 S00 091234567 090312 190010.00 500.0 -10.5 41.0 271.0 20.5 -11.0 -150.01 20.01 5590.0 9 41.0 40.0 0 0 5601.0\n";
const char* const kPirlRecord =
    "PIRL-D01 S00 061234567 060524 123457.50 1011.0 21.0 64.0 181.0 5.6 4.9 -97.44 35.22 360.0 8 63.0 62.0 0 0 360.5\n";
const char* const kQuvanRecord =
    "QUVAN-D01 S00 071234567 070815 000001.00 1000.0 27.5 81.0 91.0 3.1 5.0 -80.09 25.51 20.0 7 81.0 79.0 0 0 25.0\n";
const char* const kClassRecord =
    "   1.0 1011.5  20.8  14.9  70.5    0.1   -5.1   5.1   1.0   4.5  -97.450  35.210 999.0 999.0   346.0\n";
const char* const kVorneRecord =
    "   1.0 1004.5  17.9  60.5 201.0   4.1   5.0  10.001  50.001   121.0     8\n";

// header becomes the GeneratedStream prefix, written once, and record becomes the unit that is
// repeated.
struct Kind {
    const char* name;
    std::string header;
    std::string record;
};

std::vector<Kind> kinds()
{
    // Built afresh on each call, because the CLASS and VORNE headers are computed strings.
    return {
        {"CSV", kCsvHeader, kCsvRecord},
        {"Lofta", kLoftaHeader, kLoftaRecord},
        {"PIRL", kPirlHeader, kPirlRecord},
        {"QUVAN", kQuvanHeader, kQuvanRecord},
        {"CLASS", classHeader(), kClassRecord},
        {"VORNE", vorneHeader(), kVorneRecord},
    };
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(ResourceBounds, EveryKindReadsItsGeneratedFileBelowTheBounds)
{
    // The baseline: the generated files are real soundings of each kind.
    for (const Kind& k : kinds()) {
        GeneratedStream gen(k.header, k.record, 20);
        std::istream in(&gen);
        SoundingFile file("generated", in);
        EXPECT_TRUE(file.isValid()) << k.name << ": " << file.errorText();
        // A count of exactly 20 means the time -1.0 row that ends the CLASS and VORNE headers is
        // not counted as a record.
        EXPECT_EQ(file.recordCount(), 20) << k.name;
        EXPECT_EQ(file.errorText(), "") << k.name;
    }
}

TEST(ResourceBounds, EndlessLineIsRefusedAfterTheBoundInEveryKind)
{
    const std::size_t bound = SoundingReader::limits().maxLineLength;
    // The default bound is pinned here so that the error texts below can spell out 65536.
    ASSERT_EQ(bound, 65536u);
    for (const Kind& k : kinds()) {
        // A valid start, then a line that never ends.
        GeneratedStream gen(k.header + k.record, "x", -1);
        std::istream in(&gen);
        SoundingFile file("generated", in);
        EXPECT_FALSE(file.isValid()) << k.name;
        EXPECT_TRUE(contains(file.errorText(), "is longer than 65536 characters; file refused.\n"))
            << k.name << ": " << file.errorText();
        // Read-ahead is allowed for: the reader may take the valid start, the 65536 characters of
        // the long line, and at most three 4096-character chunks on top. A reader that kept
        // reading would break this or never return.
        EXPECT_LE(gen.handedOut(),
                  (long long)(k.header.size() + k.record.size() + bound + 3 * GeneratedStream::CHUNK))
            << k.name;
    }
}

TEST(ResourceBounds, EndlessFirstLineIsRefusedWithAnErrorText)
{
    GeneratedStream gen("", "y", -1);
    std::istream in(&gen);
    SoundingFile file("generated", in);
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(file.reader(), nullptr);
    EXPECT_EQ(file.errorText(), "Line 1 is longer than 65536 characters; file refused.\n");
    EXPECT_LE(gen.handedOut(), 65536 + 2 * (long long)GeneratedStream::CHUNK);
}

TEST(ResourceBounds, MillionCharacterLineNamesItsLineNumber)
{
    // Line 11 of a CSV file holds 10^6 characters.
    GeneratedStream gen(std::string(kCsvHeader) + kCsvRecord + "Comments,", "z", 1000000,
                        std::string("\n") + kCsvRecord);
    std::istream in(&gen);
    SoundingFile file("generated", in);
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(file.errorText(), "Line 11 is longer than 65536 characters; file refused.\n");
}

TEST(ResourceBounds, LineAtTheBoundIsReadAndOneMoreIsRefused)
{
    LimitsGuard guard;
    SoundingReader::limits().maxLineLength = 200;
    for (int extra : {0, 1}) {
        // "Comments," and the padding make a line of 200 + extra characters.
        const std::string line = "Comments," + std::string(191 + extra, 'c');
        std::istringstream in(std::string(kCsvHeader) + line + "\n" + kCsvRecord + kCsvRecord);
        SoundingFile file("generated", in);
        EXPECT_EQ(file.isValid(), extra == 0) << extra << ": " << file.errorText();
        if (extra == 0)
            EXPECT_EQ(file.comments(), std::string(191, 'c'));
        else
            EXPECT_EQ(file.errorText(), "Line 10 is longer than 200 characters; file refused.\n");
    }
}

TEST(ResourceBounds, RecordsUpToTheBoundAreReadOneMoreRefusesTheFile)
{
    LimitsGuard guard;
    SoundingReader::limits().maxRecords = 50;
    for (const Kind& k : kinds()) {
        // 50 records sit exactly at the bound, and the 51st is the first one refused.
        for (int count : {50, 51}) {
            GeneratedStream gen(k.header, k.record, count);
            std::istream in(&gen);
            SoundingFile file("generated", in);
            if (count == 50) {
                EXPECT_TRUE(file.isValid()) << k.name << ": " << file.errorText();
                EXPECT_EQ(file.recordCount(), 50) << k.name;
            } else {
                EXPECT_FALSE(file.isValid()) << k.name;
                EXPECT_TRUE(contains(file.errorText(), "More than 50 records in file; file refused.\n"))
                    << k.name << ": " << file.errorText();
                // The count never goes past the bound, so the reader stops at the extra record
                // instead of keeping it.
                EXPECT_LE(file.recordCount(), 50) << k.name;
            }
        }
    }
}

TEST(ResourceBounds, EndlessRecordsStopAtTheBound)
{
    LimitsGuard guard;
    SoundingReader::limits().maxRecords = 1000;
    for (const Kind& k : kinds()) {
        GeneratedStream gen(k.header, k.record, -1);
        std::istream in(&gen);
        SoundingFile file("generated", in);
        EXPECT_FALSE(file.isValid()) << k.name;
        EXPECT_TRUE(contains(file.errorText(), "More than 1000 records in file"))
            << k.name << ": " << file.errorText();
        // Stopping just after the 1001st record means at most 1002 records, plus two chunks of
        // read-ahead, are handed out.
        EXPECT_LE(gen.handedOut(), (long long)(k.header.size() + 1002 * k.record.size() +
                                               2 * GeneratedStream::CHUNK))
            << k.name;
    }
}

TEST(ResourceBounds, HeaderTextsThatGrowWithEveryLineAreBounded)
{
    LimitsGuard guard;
    // Each case repeats one header line for ever, so the text that line adds keeps growing. For
    // CSV, each Fields line adds three more field names.
    SoundingReader::limits().maxTextLength = 1000;
    struct Case {
        const char* name;
        std::string header, unit;
        const char* message;
    } cases[] = {
        {"PIRL comments", kPirlHeader,
         "PIRL-T01 COM Standard Comments:    launched on time\n", "Header text longer than 1000"},
        {"PIRL description", kPirlHeader,
         "PIRL-T01 COM Project Name/Mission ID:  STORMS-06, Flight 12\n", "Header text longer than 1000"},
        {"Lofta description", kLoftaHeader,
         "LOFTA-T01 COM Aircraft Type/ID:           N42RF P-3\n", "Header text longer than 1000"},
        {"CSV field list", kCsvHeader, "Fields,Time,Pressure,Temperature\n",
         "More than 1000 field names in file; file refused.\n"},
    };
    for (const Case& c : cases) {
        // Endless: every reader reads its input once.
        GeneratedStream gen(c.header, c.unit, -1);
        std::istream in(&gen);
        SoundingFile file("generated", in);
        EXPECT_FALSE(file.isValid()) << c.name;
        EXPECT_TRUE(contains(file.errorText(), c.message)) << c.name << ": " << file.errorText();
        // Each unit adds to the text, so about 1000 units exceed the bound. Reading more than
        // that, plus two chunks, would mean the growth was not cut off at the bound.
        EXPECT_LE(gen.handedOut(), (long long)(c.header.size() + 1000 * c.unit.size() +
                                               2 * GeneratedStream::CHUNK))
            << c.name;
    }
}

TEST(ResourceBounds, RefusedFileReachesTheRunAsNotLoadedWithItsReason)
{
    LimitsGuard guard;
    SoundingReader::limits().maxRecords = 10;
    // Eleven records are one more than the bound of 10.
    GeneratedStream gen(kPirlHeader, kPirlRecord, 11);
    std::istream in(&gen);
    Registry registry;
    StandardConfigSet config(&registry);
    ProcessingRun run(&config, "bounds", &SoundingFile::open);
    // The refusal from SoundingFile::open has to come back through load as a run that is not
    // loaded, with the reader's text in readerError.
    run.load("generated", in);
    EXPECT_FALSE(run.isLoaded());
    EXPECT_TRUE(contains(run.readerError(), "More than 10 records in file; file refused.\n"))
        << run.readerError();
}
