/*
 * Tests how SoundingFile picks a format and a system kind from the first line of a stream, how it
 * handles empty or unreadable input, how it builds the title from the path and how it reads long
 * lines. Further tests cover SoundingReader's line cleaning, its token and number readings, and
 * launchLineTime. Each SoundingFile is built straight from a stream and then queried through
 * fileType, systemKind, reader and isValid.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "input/SoundingFile.h"
#include "input/SoundingReader.h"
#include "InputTestSupport.h"

namespace {

// Holds one first line together with the file type and system kind expected from it.
struct DetectCase {
    const char* firstLine;
    int type;
    int systemKind;
};

} // namespace

TEST(SoundingFileDetect, KeywordOrderDecidesAndCaseIsIgnored)
{
    // Keywords are matched in any case, and a fixed keyword order decides rather than their place
    // in the line. csv beats lofta, lofta beats quvan and pirl, and quvan beats pirl. A line with
    // no keyword is taken as CLASS.
    const DetectCase cases[] = {
        {"FileFormat,CSV", SoundingFile::TYPE_CSV, 5},
        {"lofta data written as csv", SoundingFile::TYPE_CSV, 5},
        {"A VORNE file", SoundingFile::TYPE_VORNE, 2},
        {"pirl quvan LOFTA", SoundingFile::TYPE_LOFTA, 0},
        {"Quvan and Pirl", SoundingFile::TYPE_QUVAN, 0},
        {"PIRL", SoundingFile::TYPE_PIRL, 4},
        {"Data Type: something else", SoundingFile::TYPE_CLASS, 1},
    };
    for (const DetectCase& c : cases) {
        std::istringstream in(std::string(c.firstLine) + "\n");
        SoundingFile f("x", in);
        EXPECT_EQ(f.fileType(), c.type) << c.firstLine;
        EXPECT_EQ(f.systemKind(), c.systemKind) << c.firstLine;
        // A reader exists for every detected type even though the file is not valid.
        ASSERT_NE(f.reader(), nullptr);
        // One line is no sounding in any format.
        EXPECT_FALSE(f.isValid()) << c.firstLine;
    }
}

TEST(SoundingFileDetect, EmptyFirstLineOrBadStreamHasNoReader)
{
    // Both an empty stream and an empty first line leave no reader, type NONE, system kind 5, no
    // records and no time column, each with its own error text.
    const std::pair<const char*, const char*> cases[] = {
        {"", "The file is empty.\n"},
        {"\nFileFormat,CSV\nYear,2006\n", "Line 1 is empty: not a sounding file.\n"}};
    for (const auto& c : cases) {
        std::istringstream in(c.first);
        SoundingFile f("empty", in);
        EXPECT_FALSE(f.isValid());
        EXPECT_EQ(f.reader(), nullptr);
        EXPECT_EQ(f.fileType(), SoundingFile::TYPE_NONE);
        EXPECT_EQ(f.systemKind(), 5);
        EXPECT_EQ(f.errorText(), c.second);
        EXPECT_EQ(f.recordCount(), 0);
        EXPECT_TRUE(f.timeColumn().empty());
    }
    // A stream that could not be opened gives no reader either.
    std::ifstream missing("/nonexistent/dir/file.csv");
    SoundingFile f("/nonexistent/dir/file.csv", missing);
    EXPECT_FALSE(f.isValid());
    EXPECT_EQ(f.reader(), nullptr);
}

TEST(SoundingFileDetect, CarriageReturnLineIsNotEmpty)
{
    // A first line holding only a carriage return does not count as empty, and with no keyword it
    // is taken as CLASS.
    std::istringstream in("\r\nmore\n");
    SoundingFile f("cr", in);
    EXPECT_EQ(f.fileType(), SoundingFile::TYPE_CLASS);
}

TEST(SoundingFileDetect, TypeComesFromFirst198Characters)
{
    // With 198 characters before it, csv lies beyond the part searched. With 195 characters it
    // ends at character 198 and is found.
    std::string pad(198, 'x');
    std::istringstream late(pad + "csv\n");
    SoundingFile f1("late", late);
    EXPECT_EQ(f1.fileType(), SoundingFile::TYPE_CLASS);

    std::istringstream edge(std::string(195, 'x') + "csv\n");
    SoundingFile f2("edge", edge);
    EXPECT_EQ(f2.fileType(), SoundingFile::TYPE_CSV);
}

TEST(SoundingFileTitle, CutsAfterLastSlashOrBackslash)
{
    const char* text =
        "FileFormat,CSV\nYear,2006\nMonth,5\nDay,24\nHour,1\nMinute,2\nSecond,3\n"
        "SoundingDescription,desc\nFields,Time\nData,1\n";
    // The title is the part of the path after whichever slash or backslash comes last, then a
    // blank and the SoundingDescription.
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\data\\D20060524_123456.1", "D20060524_123456.1 desc"},
        {"/home/op/data/D20060524_123456.1", "D20060524_123456.1 desc"},
        {"C:\\data/mixed\\name.csv", "name.csv desc"},
        {"plain.csv", "plain.csv desc"},
    };
    for (const auto& c : cases) {
        std::istringstream in(text);
        SoundingFile f(c.first, in);
        ASSERT_TRUE(f.isValid());
        EXPECT_EQ(f.title(), c.second);
    }
}

// A first line longer than any line limit and long lines within the file
// are read whole: the rest of the sounding is not lost.
TEST(SoundingFileLines, LongLinesDoNotEndTheReading)
{
    // A first line of over 400 characters and a 1000-character comment come before two records
    // that must both be read.
    std::string text = "FileFormat,CSV," + std::string(400, 'a') + "\n"
                       "Year,2006\nMonth,5\nDay,24\nHour,1\nMinute,2\nSecond,3\n"
                       "Comments,\"" + std::string(1000, 'c') + "\"\n"
                       "Fields,Time,Pressure\nData,1,900\nData,2,899\n";
    std::istringstream in(text);
    SoundingFile f("long", in);
    EXPECT_EQ(f.fileType(), SoundingFile::TYPE_CSV);
    ASSERT_TRUE(f.isValid());
    EXPECT_EQ(f.recordCount(), 2);
    EXPECT_EQ(f.comments().size(), 1000u);
}

TEST(SoundingFileLines, TabsAndControlCharactersBecomeBlanks)
{
    // Tab, carriage return, DEL and each byte above 0x7f become a blank, so the line keeps its
    // byte length.
    EXPECT_EQ(SoundingReader::cleanLine("a\tb\rc\x7f" "d\xc3\xa9"), "a b c d  ");
    std::string line = "  one\ttwo";
    line = SoundingReader::cleanLine(line);
    // nextToken skips leading blanks, returns the word and removes it from the line. On an empty
    // line it returns an empty string.
    EXPECT_EQ(SoundingReader::nextToken(line), "one");
    EXPECT_EQ(SoundingReader::nextToken(line), "two");
    EXPECT_EQ(line, "");
    EXPECT_EQ(SoundingReader::nextToken(line), "");
}

TEST(SoundingReaderNumbers, NotFiniteAndNotWholeNumbersAreMissing)
{
    // decimalValue trims blanks, reads an empty word as 0, and gives -999 for hexadecimal,
    // trailing text and values that are not finite.
    const std::pair<const char*, double> cases[] = {
        {"nan", -999.0}, {"inf", -999.0}, {"-Infinity", -999.0}, {"1e999", -999.0},
        {"12.5abc", -999.0}, {"abc", -999.0}, {"", 0.0}, {"  -3  ", -3.0}, {"0x10", -999.0}};
    for (const auto& c : cases)
        EXPECT_EQ(SoundingReader::decimalValue(c.first), c.second) << c.first;
    // integerValue follows the same rules and also gives -999 for a trailing comma or a value too
    // large for the result.
    EXPECT_EQ(SoundingReader::integerValue(" 2006 "), 2006);
    EXPECT_EQ(SoundingReader::integerValue("2006,"), -999);
    EXPECT_EQ(SoundingReader::integerValue("x"), -999);
    EXPECT_EQ(SoundingReader::integerValue(""), 0);
    EXPECT_EQ(SoundingReader::integerValue("99999999999"), -999);
}

TEST(LaunchLineTime, DateTimeAndFirstDecimal)
{
    // 2006-05-24 12:34:56 UTC
    EXPECT_DOUBLE_EQ(launchLineTime("060524", "123456.5"), 1148474096.5);
    // Only the first decimal of the seconds counts: .52 is read as .5.
    EXPECT_DOUBLE_EQ(launchLineTime("060524", "123456.52"), 1148474096.5);
    EXPECT_DOUBLE_EQ(launchLineTime("060524", "123456"), 1148474096.0);
    // Two-digit years: 89 is 2089, 90 is 1990.
    EXPECT_DOUBLE_EQ(launchLineTime("890101", "000000"), 3755376000.0);
    EXPECT_DOUBLE_EQ(launchLineTime("900101", "000000"), 631152000.0);
    // Second 60 is the next minute.
    EXPECT_DOUBLE_EQ(launchLineTime("060524", "123460"), 1148474100.0);
}
