// The texts and bytes of the TEMP DROP transmission.

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "message/TabComm.h"
#include "message/TempDropText.h"
#include "TestClock.h"

// Zero and negative corrections give no text; a positive number is padded to two digits after "COR
// ", so 3 gives "COR 03".
TEST(TempDropText, CorrectionText) {
    EXPECT_EQ(TempDropText::correctionText(0), "");
    EXPECT_EQ(TempDropText::correctionText(-4), "");
    EXPECT_EQ(TempDropText::correctionText(3), "COR 03");
    EXPECT_EQ(TempDropText::correctionText(99), "COR 99");
}

// Empty, zero, negative or non-numeric text gives 99. A number above 99 keeps its last two digits,
// so "123" gives 23 and "100" gives 0.
TEST(TempDropText, ObservationNumber) {
    struct Case {
        const char* text;
        int number;
    } cases[] = {{"", 99}, {"0", 99}, {"-5", 99}, {"7", 7}, {"07", 7}, {"x", 99}, {"100", 0},
                 {"123", 23}};
    for (const Case& c : cases) EXPECT_EQ(TempDropText::observationNumber(c.text), c.number) << c.text;
}

// Each field is trimmed, runs of blanks inside it shrink to one, and empty fields are dropped.
// "OB" and the two-digit observation number always end the text, so an empty observation becomes
// "OB 99".
TEST(TempDropText, Remarks61616WordsOneBlankApart) {
    struct Case {
        const char* agency;
        const char* storm;
        const char* mission;
        const char* observation;
        const char* text;
    } cases[] = {
        {"AF3", "0507A", "INVEST", "3", "AF3 0507A INVEST OB 03"},
        {"AF3", "0507A", "INVEST", "", "AF3 0507A INVEST OB 99"},
        {"", "", "", "7", "OB 07"},
        {"NOAA3", "", "MILTON", "7", "NOAA3 MILTON OB 07"},
        {" AF3 ", "05  07", "MISSION ID W", "12", "AF3 05 07 MISSION ID W OB 12"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TempDropText::remarks61616(c.agency, c.storm, c.mission, c.observation), c.text)
            << c.agency << "|" << c.storm << "|" << c.mission;
}

// The azimuth is added only after "EYEWALL", cut to a whole number and padded to three digits:
// 45.9 gives "045".
TEST(TempDropText, EnvironmentAzimuthOnlyForEyewall) {
    EXPECT_EQ(TempDropText::environmentText("EYEWALL", 45.9), "EYEWALL 045");
    EXPECT_EQ(TempDropText::environmentText("EYEWALL", 360.0), "EYEWALL 360");
    EXPECT_EQ(TempDropText::environmentText("EYE", 45.9), "EYE");
    EXPECT_EQ(TempDropText::environmentText("", 45.9), "");
}

// Empty or all-blank text gives -1, and a leading blank is allowed, so " 5" gives 5.
TEST(TempDropText, RetransmissionNumber) {
    EXPECT_EQ(TempDropText::retransmissionNumber(""), -1);
    EXPECT_EQ(TempDropText::retransmissionNumber("  "), -1);
    EXPECT_EQ(TempDropText::retransmissionNumber(" 5"), 5);
    EXPECT_EQ(TempDropText::retransmissionNumber("12"), 12);
}

// "2.6.1" gives "20601": one digit for the first number, then two for each of the others. A lone
// "1" gives "00001". A first number above 9, four fields, a sign or an overflowing number all give
// "00000".
TEST(TempDropText, VersionNumber) {
    struct Case {
        const char* text;
        const char* number;
    } cases[] = {{"2.6.1", "20601"}, {"10.0.0", "00000"}, {"9.99.99", "99999"}, {"1", "00001"},
                 {"", "00000"},      {"1.0.0.0", "00000"}, {"-1.0", "00000"},
                 {"99999999999999999999.1", "00000"}};
    for (const Case& c : cases) EXPECT_EQ(TempDropText::versionNumber(c.text), c.number) << c.text;
}

TEST(TempDropText, DirectFrameOfOneLine) {
    // The 13 bytes are SOH, "abc", LF CR, ";", LF CR twice, one checksum byte, and EOT.
    const std::string want("\x01" "abc\x0A\x0D;\x0A\x0D\x0A\x0D\xA5\x04", 13);
    EXPECT_EQ(TempDropText::directFrame({"abc"}), want);
    // Trailing white space goes before the line end.
    EXPECT_EQ(TempDropText::directFrame({"abc   "}), want);
    // An empty message still frames the ";" line.
    const std::vector<std::string> none;
    const std::string empty = TempDropText::directFrame(none);
    EXPECT_EQ(empty.substr(0, 6), std::string("\x01;\n\r\n\r", 6));
    EXPECT_EQ(empty.back(), '\x04');
}

TEST(TempDropText, ChecksumRangeAndFrameBytesExcluded) {
    // Every byte value at the end of a line: the checksum stays in 127..254.
    for (int b = 0; b < 256; ++b) {
        // Each case ends with the ";" line in the framed form, so the checksum is taken over lines
        // shaped as the frame's lines are.
        std::vector<std::string> lines{std::string("x") + static_cast<char>(b), ";\n\r\n\r"};
        const unsigned c = TabComm::checksum(lines);
        EXPECT_GE(c, 127u);
        EXPECT_LE(c, 254u);
    }
    // The checksum byte of the frame is the one over the framed lines, SOH
    // and EOT apart.
    const std::vector<std::string> message{"UZNT13 KNHC 041200", "XXAA 12345 =  "};
    const std::string frame = TempDropText::directFrame(message);
    // The checksum sits just before EOT and must equal TabComm::checksum over directLines of the
    // same message.
    EXPECT_EQ(static_cast<unsigned char>(frame[frame.size() - 2]),
              TabComm::checksum(TempDropText::directLines(message)));
    // directLines strips the trailing blanks ("=  " becomes "=") and ends each line with LF CR.
    EXPECT_EQ(TempDropText::directLines(message)[1], "XXAA 12345 =\n\r");
}

TEST(TempDropText, TempFileName) {
    std::tm t = TestClock::fields();
    EXPECT_EQ(TempDropText::tempFileName("/tmp/", t), "/tmp/04Mar2006-090503");
    // tm_year 97 and tm_mon 11 give "Dec1997", and the directory prefix is put in front exactly as
    // given.
    t.tm_year = 97;
    t.tm_mon = 11;
    EXPECT_EQ(TempDropText::tempFileName("", t), "04Dec1997-090503");
    t.tm_year = 5;   // years since 1900 below 97 count from 2000
    EXPECT_EQ(TempDropText::tempFileName("d/", t), "d/04Dec2005-090503");
}

TEST(TempDropText, TabCommNameUsesItsClockInUtc) {
    const std::time_t when = TestClock::when();
    // Replaces TabComm's time source with the test's fixed moment; clearing it afterwards keeps
    // later tests from inheriting it.
    TabComm::setClock([when] { return when; });
    EXPECT_EQ(TabComm::tempFileName("/x/"), "/x/04Mar2006-090503");
    TabComm::setClock(nullptr);
}

TEST(TempDropText, TransferTextKeepsLines) {
    // Unlike directLines, transferText keeps trailing blanks and ends each line with "\n". No
    // lines give an empty string.
    EXPECT_EQ(TempDropText::transferText({"a  ", "b"}), "a  \nb\n");
    EXPECT_EQ(TempDropText::transferText({}), "");
}
