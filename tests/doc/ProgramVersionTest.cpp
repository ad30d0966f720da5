/*
 * Tests how the program's version text is made from a comma-separated file version, and how the
 * document formats a stamp of version and UTC time. The version cases feed one parameterised test,
 * while utc builds the time_t values that the stamp test reads.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "doc/CLoftaEdDoc.h"
#include "doc/ProgramVersion.h"

namespace {

struct VersionCase {
    const char* fileVersion;
    const char* text;
};

class VersionRule : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionRule, CommasBecomeStopsBlanksGoLastPartIsCut)
{
    EXPECT_EQ(ProgramVersion::fromFileVersion(GetParam().fileVersion), GetParam().text);
}

// More than one part drops the last part: "2, 6, 1, 0" gives "2.6.1" and " 3 , 1 " gives "3". A
// single part is kept, and blanks are removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionRule,
    ::testing::Values(VersionCase{"2, 6, 1, 0", "2.6.1"}, VersionCase{"1, 0, 0, 0", "1.0.0"},
                      VersionCase{"10,20,30,40", "10.20.30"}, VersionCase{" 3 , 1 ", "3"},
                      VersionCase{"7", "7"}, VersionCase{"", ""}));

TEST(ProgramVersion, BuildVersionFollowsTheRule)
{
    ASSERT_FALSE(ProgramVersion::fileVersion().empty());
    // The build's own file version must give "1.0.0".
    EXPECT_EQ(ProgramVersion::text(), "1.0.0");
    EXPECT_EQ(ProgramVersion::text(), ProgramVersion::fromFileVersion(ProgramVersion::fileVersion()));
}

// tm_year counts from 1900 and tm_mon from 0, so 2026 and 12 become 126 and 11. timegm reads the
// fields as UTC.
std::time_t utc(int year, int month, int day, int hour, int minute)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    return timegm(&t);
}

TEST(StampText, FormatsVersionAndUtcTime)
{
    EXPECT_EQ(CLoftaEdDoc::formatStamp("2.6.1", utc(2026, 12, 14, 9, 5)),
              "Tresk V2.6.1, 14 Dec 2026  09:05 UTC");
    // Adding 59 seconds still shows 23:59, so seconds are dropped and not rounded. The day gets a
    // leading zero.
    EXPECT_EQ(CLoftaEdDoc::formatStamp("1.0.0", utc(2000, 1, 5, 23, 59) + 59),
              "Tresk V1.0.0, 05 Jan 2000  23:59 UTC");
}

}  // namespace
