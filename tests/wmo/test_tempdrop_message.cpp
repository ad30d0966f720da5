// Whole TEMP DROP messages from hand-made levels, read back with the test
// decoder.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "ReadBack.h"
#include "DropsondeHeader.h"
#include "sounding/SoundingHeader.h"
#include "TempDecoder.h"
#include "wmo/WMOTempDropMessage.h"

namespace {

using V = LevelVariable;
using K = LevelKind;

std::string text(const WMOMessage& m, bool nnnn = false) {
    std::ostringstream out;
    // With nnnn set, "NNNN" is added after the last message line.
    m.write(out, nnnn);
    return out.str();
}

SoundingHeader dropHeader() {
    SoundingHeader h = dropsondeHeader(17, 42);
    h.radiationCorrection = "1";
    h.sondeType = "96";
    h.trackingType = "08";
    return h;
}

// A dropsonde from 250 hPa to the sea surface.
void dropsonde(HandLevels& h) {
    h.add(K::SurfaceThermodynamic, {{V::Time, 600}, {V::Pressure, 1012.3}, {V::Temperature, 27.34},
                                    {V::RH, 79}, {V::Altitude, 0}, {V::Latitude, 25.3},
                                    {V::Longitude, -73.5}});
    h.add(K::SurfaceWinds, {{V::Time, 600}, {V::Pressure, 1012.3}, {V::WindSpeed, 7.2},
                            {V::WindDirection, 95}});
    struct S {
        double p, alt, t, rh, s, d;
    };
    const S standard[] = {{1000, 109, 26.55, 80, 7.6, 100},   {925, 790, 22.1, 85, 9.0, 120},
                          {850, 1525, 18.26, 70, 10.3, 135.2}, {700, 3170, 9.04, 40, 12.9, 180},
                          {500, 5880, -5.77, 30, 15.4, 227.6}, {400, 7590, -16.35, 25, 20.0, 250},
                          {300, 9700, -31.02, 20, 25.2, 265}};
    for (const S& s : standard)
        h.add(K::Standard, {{V::Pressure, s.p}, {V::Altitude, s.alt}, {V::Temperature, s.t},
                            {V::RH, s.rh}, {V::WindSpeed, s.s}, {V::WindDirection, s.d}});
    h.add(K::Standard, {{V::Pressure, 250}, {V::Altitude, 10950}, {V::Temperature, -40.66},
                        {V::WindSpeed, 30.1}, {V::WindDirection, 272.4}});
    h.add(K::InversionBottom, {{V::Pressure, 900}, {V::Temperature, 19.6}, {V::RH, 88}});
    h.add(K::InversionTop, {{V::Pressure, 880}, {V::Temperature, 20.3}, {V::RH, 60}});
    h.add(K::GDLTemperature, {{V::Pressure, 820}, {V::Temperature, 15}, {V::RH, 50}}, true);
    h.add(K::GDLTemperature, {{V::Pressure, 780}, {V::Temperature, 13.5}, {V::RH, 55}});
    h.add(K::GDLRH, {{V::Pressure, 600}, {V::Temperature, 1.2}, {V::RH, 35}});
    h.add(K::UppermostThermodynamic, {{V::Pressure, 249}, {V::Temperature, -40.9}, {V::RH, 14}});
    h.add(K::GDLWindSpeed, {{V::Pressure, 650}, {V::WindSpeed, 14}, {V::WindDirection, 200}});
    h.add(K::GDLWindDirection, {{V::Pressure, 450}, {V::WindSpeed, 18}, {V::WindDirection, 240}});
    h.add(K::UppermostWinds, {{V::Pressure, 249}, {V::WindSpeed, 30.5}, {V::WindDirection, 273}});
    h.add(K::MaximumWind, {{V::Pressure, 249}, {V::WindSpeed, 31}, {V::WindDirection, 275}});
    h.add(K::WindShearBelow, {{V::Pressure, 320}, {V::WindSpeed, 25}, {V::WindDirection, 265}});
}

TEST(TempDropMessage, DropsondeFrom250hPaExactText) {
    HandLevels h;
    dropsonde(h);
    WMOTempDropMessage m(h.levels(), dropHeader(), false);
    // Part A closes with "88999" (no tropopause) and a 66 maximum wind at 249 hPa, where the
    // uppermost winds also sit. Each part then ends with the 31313 groups, "61616" with no
    // remarks, and "=". In part B, "6018/" uses "/" as its indicator, the significant levels are
    // numbered 00 to 55, and "21212" begins the wind levels.
    const std::string expected =
        "UZNT13 UZxx13 000000\n"
        "XXAA  60182 99251 70732 08053 99012 27239 09514 00109 26637 10015\n"
        "92790 22026 12017 85525 18250 13520 70170 09063 18025 50588 05965\n"
        "23030 40759 16366 25039 30970 31166 26549 25095 407// 27058 88999\n"
        "66249 27560 415//\n"
        "31313 19608 81742 61616 =\n"
        "XXBB  6018/ 99251 70732 08053 00012 27239 11900 19620 22880 20258\n"
        "33780 13459 44600 01264 55249 40968\n"
        "21212 00012 09514 11650 20027 22450 24035 33249 27559\n"
        "31313 19608 81742 61616 =\n";
    EXPECT_EQ(text(m), expected);
    EXPECT_EQ(m.parts().size(), 2u);
    // NNNN follows the final newline directly.
    EXPECT_EQ(text(m, true), expected + "NNNN");
}

TEST(TempDropMessage, DropsondeReadsBack) {
    HandLevels h;
    dropsonde(h);
    WMOTempDropMessage m(h.levels(), dropHeader(), false);
    TempDecoder d(text(m, true));
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    EXPECT_TRUE(d.endsWithNNNN());
    EXPECT_EQ(d.heading(), "UZNT13 UZxx13 000000");
    ASSERT_EQ(d.parts().size(), 2u);
    for (const TempDecoder::Part& p : d.parts()) {
        EXPECT_TRUE(p.has61616) << p.letters;
        EXPECT_TRUE(p.remarks61616.empty());
        EXPECT_TRUE(p.has31313);
        EXPECT_EQ(p.launchTime, "81742");
        EXPECT_EQ(p.day, 10);
        EXPECT_TRUE(p.knots);
        EXPECT_EQ(p.hour, 18);
        // Every part carries the same position, given here in tenths of a degree.
        EXPECT_EQ(p.latTenths, 251);
        EXPECT_EQ(p.lonTenths, -732);
    }
    const TempDecoder::Part& a = *d.part('A');
    // Winds reach 250 hPa, so the indicator is "2".
    EXPECT_EQ(a.indicator, "2");
    EXPECT_NEAR(a.surface.p, 1012, 0.01);
    // The tolerance allows for the tenths digit of the temperature, which also carries its sign.
    EXPECT_NEAR(a.surface.t, 27.34, 0.1501);
    ASSERT_EQ(a.standard.size(), 8u);
    const double expectedT[] = {26.55, 22.1, 18.26, 9.04, -5.77, -16.35, -31.02, -40.66};
    const double expectedDir[] = {100, 120, 135.2, 180, 227.6, 250, 265, 272.4};
    const double expectedSpeed[] = {7.6, 9.0, 10.3, 12.9, 15.4, 20.0, 25.2, 30.1};
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(a.standard[i].t, expectedT[i], 0.1501) << i;
        ASSERT_TRUE(a.standard[i].hasWind) << i;
        // Directions are coded to the nearest 5°, so 135.2 reads back as 135 and 227.6 as 230,
        // which is within 2.5°.
        EXPECT_NEAR(a.standard[i].dir, expectedDir[i], 2.5) << i;
        // Knots are the m/s speed times 1.94, rounded half up: 7.6 m/s gives 14.7, so 15 kt.
        EXPECT_EQ(a.standard[i].kt, std::floor(expectedSpeed[i] * 1.94 + 0.5)) << i;
    }
    EXPECT_TRUE(a.noTropopause);
    ASSERT_EQ(a.maxWinds.size(), 1u);
    // top is set when the maximum wind was coded with the 66 indicator.
    EXPECT_TRUE(a.maxWinds[0].top);
    EXPECT_EQ(a.maxWinds[0].p, 249);
    const TempDecoder::Part& b = *d.part('B');
    // The flagged GDL level at 820 hPa is dropped, which leaves surface, two inversion levels,
    // 780, 600 and 249 hPa.
    ASSERT_EQ(b.sigTemp.size(), 6u);   // the flagged GDL level is left out
    const double sigP[] = {1012, 900, 880, 780, 600, 249};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(b.sigTemp[i].p, sigP[i]);
        // The numbers run "00", "11" and so on up to "55", in order of falling pressure.
        EXPECT_EQ(b.sigTemp[i].number, std::string(2, static_cast<char>('0' + i)));
    }
    ASSERT_EQ(b.sigWind.size(), 4u);
    EXPECT_EQ(b.sigWind[3].p, 249);
    EXPECT_EQ(b.indicator, "/");
}

TEST(TempDropMessage, FourPartsAbove100hPaAndLevelsAt100) {
    HandLevels h;
    dropsonde(h);
    // A sonde dropped from the stratosphere: levels at and above 100 hPa.
    h.add(K::Standard, {{V::Pressure, 100}, {V::Altitude, 16600}, {V::Temperature, -75.3},
                        {V::RH, 5}});
    h.add(K::Standard, {{V::Pressure, 70}, {V::Altitude, 18700}, {V::Temperature, -70.2}});
    h.add(K::Tropopause, {{V::Pressure, 100}, {V::Temperature, -75.3}});
    h.add(K::GDLTemperature, {{V::Pressure, 100}, {V::Temperature, -75.3}, {V::RH, 5}});
    h.add(K::GDLTemperature, {{V::Pressure, 99.96}, {V::Temperature, -75.0}});
    h.add(K::GDLTemperature, {{V::Pressure, 85.34}, {V::Temperature, -72.1}});
    // Direction 1° rounds to 0 and is coded as 360; 20 m/s × 1.94 = 38.8, so 39 kt.
    h.add(K::GDLWindSpeed, {{V::Pressure, 100}, {V::WindSpeed, 20}, {V::WindDirection, 1}});
    WMOTempDropMessage m(h.levels(), dropHeader(), false);
    ASSERT_EQ(m.parts().size(), 4u);
    TempDecoder d(text(m));
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    std::string letters;
    for (const TempDecoder::Part& p : d.parts()) letters += p.letters + " ";
    EXPECT_EQ(letters, "XXAA XXBB XXCC XXDD ");
    for (const TempDecoder::Part& p : d.parts()) EXPECT_TRUE(p.has61616) << p.letters;

    // The tropopause at 100 hPa is coded in part A as 100 hPa.
    ASSERT_EQ(d.part('A')->tropopauses.size(), 1u);
    EXPECT_EQ(d.part('A')->tropopauses[0].p, 100);
    EXPECT_TRUE(d.part('C')->noTropopause);
    // The significant levels coded as 100 hPa are in part B, those above in
    // D: 99.96 hPa would be 1000 tenths (000) in part D, so it is coded in
    // part B, merged with the level at 100 hPa.
    const TempDecoder::Part& b = *d.part('B');
    ASSERT_FALSE(b.sigTemp.empty());
    EXPECT_EQ(b.sigTemp.back().p, 100);
    EXPECT_NEAR(b.sigTemp.back().t, -75.0, 0.05);   // the level at 99.96 hPa
    ASSERT_FALSE(b.sigWind.empty());
    EXPECT_EQ(b.sigWind.back().p, 100);
    EXPECT_EQ(b.sigWind.back().dir, 360);   // from the north, 39 kt
    EXPECT_EQ(b.sigWind.back().kt, 39);
    const TempDecoder::Part& dd = *d.part('D');
    ASSERT_EQ(dd.sigTemp.size(), 1u);
    EXPECT_EQ(dd.sigTemp[0].number, "11");
    // 85.34 hPa in tenths is 853.
    EXPECT_EQ(dd.sigTemp[0].pressureCode, "853");
    // No wind level lies above 100 hPa, so part D has no 21212 section.
    EXPECT_FALSE(dd.has21212);
    // Standard surfaces: 100 hPa closes part A, 70 hPa opens part C.
    EXPECT_EQ(d.part('A')->standard.back().p, 100);
    ASSERT_EQ(d.part('C')->standard.size(), 1u);
    EXPECT_EQ(d.part('C')->standard[0].p, 70);
    // No wind lies above 100 hPa, so part C's indicator is "/".
    EXPECT_EQ(d.part('C')->indicator, "/");
}

TEST(TempDropMessage, HighestLevelAt100hPaGivesTwoParts) {
    HandLevels h;
    // Nothing above 100 hPa, so only parts A and B.
    h.add(K::Standard, {{V::Pressure, 100}, {V::Temperature, -70}});
    WMOTempDropMessage two(h.levels(), dropHeader(), false);
    EXPECT_EQ(two.parts().size(), 2u);
    readBack(two);
    // 99.9 hPa codes as 100 in part B (its tenths, 999, are taken).
    h.add(K::GDLTemperature, {{V::Pressure, 99.9}, {V::Temperature, -70}});
    WMOTempDropMessage still(h.levels(), dropHeader(), false);
    EXPECT_EQ(still.parts().size(), 2u);
    readBack(still);
    // The level is flagged, but its pressure of 99.8 hPa still calls for parts C and D.
    h.add(K::Standard, {{V::Pressure, 99.8}, {V::Temperature, -70}}, true);   // flagged counts
    WMOTempDropMessage four(h.levels(), dropHeader(), false);
    EXPECT_EQ(four.parts().size(), 4u);
    readBack(four);
    HandLevels none;
    // A level with no pressure and a default header still give two parts that decode without
    // errors.
    none.add(K::Standard, {{V::Temperature, -70}});
    WMOTempDropMessage m(none.levels(), SoundingHeader(), false);
    EXPECT_EQ(m.parts().size(), 2u);
    TempDecoder d(text(m));
    EXPECT_TRUE(d.errors().empty()) << d.errorText();
}

TEST(TempDropMessage, ExcludeAbrHdr) {
    HandLevels h;
    dropsonde(h);
    WMOTempDropMessage m(h.levels(), dropHeader(), true);
    // true leaves section 0, the heading, out of every part.
    for (const WMOPart& p : m.parts()) EXPECT_EQ(p.findSection(0), nullptr);
    std::string t = text(m);
    EXPECT_EQ(t.substr(0, 5), "XXAA ");
    TempDecoder d(t);
    EXPECT_TRUE(d.errors().empty()) << d.errorText();
    EXPECT_EQ(d.heading(), "");
    EXPECT_EQ(d.parts().size(), 2u);
}

TEST(TempDropMessage, EmptyLevelsAndHeaderStillCode) {
    HandLevels h;
    WMOTempDropMessage m(h.levels(), SoundingHeader(), false);
    const std::string expected =
        "UZNT13 UZxx13 000000\n"
        "XXAA  ///// 99/// ///// ///// 99/// ///// ///// 88999 77999\n"
        "31313 0//// 80000 61616 =\n"
        "XXBB  ///// 99/// ///// /////\n"
        "31313 0//// 80000 61616 =\n";
    const std::string& e = expected;
    EXPECT_EQ(text(m), e);
    TempDecoder d(text(m));
    EXPECT_TRUE(d.errors().empty()) << d.errorText();
    // Null levels too.
    WMOTempDropMessage n(nullptr, SoundingHeader(), false);
    // Null levels code the same as an empty set.
    EXPECT_EQ(text(n), e);
}

TEST(TempDropIdent, DayAndHourRoundedAcrossTheYear) {
    SoundingHeader hd = dropHeader();
    hd.year = 2023;
    hd.month = 12;
    hd.day = 31;
    hd.hour = 23;
    hd.minute = 40;
    HandLevels calm;
    calm.add(K::Standard, {{V::Pressure, 500}, {V::Temperature, -10}});
    WMOTempDropMessage noWind(calm.levels(), hd, true);
    // 23:40 on 31 December rounds up to hour 00 of day 1, across the year. Without wind there is
    // no +50, and the indicator is "/".
    EXPECT_EQ(noWind.parts()[0].findSection(1)->groups()[1].text(), "0100/");
    EXPECT_FALSE(readBack(noWind).parts()[0].knots);
    HandLevels windy;
    windy.add(K::GDLWindSpeed, {{V::Pressure, 500}, {V::WindSpeed, 3}});
    WMOTempDropMessage wind(windy.levels(), hd, true);
    // With a wind present, 50 is added to the day, giving 51.
    EXPECT_EQ(wind.parts()[0].findSection(1)->groups()[1].text(), "5100/");
    EXPECT_TRUE(readBack(wind).parts()[0].knots);
    // 29 minutes past stays in the hour; February of a leap year.
    hd.year = 2024;
    hd.month = 2;
    hd.day = 28;
    hd.hour = 23;
    hd.minute = 30;
    WMOTempDropMessage leap(calm.levels(), hd, true);
    // 23:30 rounds up; 2024 is a leap year, so 28 February becomes day 29, not 1 March.
    EXPECT_EQ(leap.parts()[1].findSection(1)->groups()[1].text(), "2900/");
    readBack(leap);
    hd.minute = 29;
    WMOTempDropMessage before(calm.levels(), hd, true);
    // At 29 minutes past, the hour stays 23 on day 28.
    EXPECT_EQ(before.parts()[1].findSection(1)->groups()[1].text(), "2823/");
    readBack(before);
    // Part D's indicator is "/", part B's the equipment type.
    hd.equipmentType = "5";
    WMOTempDropMessage eq(calm.levels(), hd, true);
    // Part B's indicator is the equipment type "5".
    EXPECT_EQ(eq.parts()[1].findSection(1)->groups()[1].text(), "28235");
    EXPECT_EQ(readBack(eq).parts()[1].indicator, "5");
}

TEST(TempDropIdent, PositionGroups) {
    SoundingHeader hd = dropHeader();
    hd.launchLongitudePresent = false;
    HandLevels h;
    WMOTempDropMessage m(h.levels(), hd, true);
    const std::vector<WMOGroup>& g = m.parts()[0].findSection(1)->groups();
    // The groups are the letters, day and hour, and three position groups, all blank here because
    // the longitude is missing.
    ASSERT_EQ(g.size(), 5u);
    EXPECT_EQ(g[0].text(), "XXAA ");
    EXPECT_TRUE(g[0].startsNewLine());
    EXPECT_EQ(g[2].text(), "99///");
    EXPECT_EQ(g[3].text(), "/////");
    EXPECT_EQ(g[4].text(), "/////");
    // Only part A's identification starts a new line.
    EXPECT_FALSE(m.parts()[1].findSection(1)->groups()[0].startsNewLine());
    EXPECT_FALSE(readBack(m).parts()[0].hasPosition);

    // Near a square's edge the square follows the coded position.
    hd = dropHeader();
    hd.launchLatitude = 9.96;
    hd.launchLongitude = -69.97;
    WMOTempDropMessage edge(h.levels(), hd, true);
    const std::vector<WMOGroup>& e = edge.parts()[0].findSection(1)->groups();
    EXPECT_EQ(e[2].text(), "99100");
    EXPECT_EQ(e[3].text(), "70700");
    // The rounded position is 10.0° N, 70.0° W, and the square group follows that position rather
    // than the raw 9.96, -69.97.
    EXPECT_EQ(e[4].text(), "04400");
    TempDecoder d = readBack(edge);
    EXPECT_EQ(d.parts()[0].latTenths, 100);
}

}  // namespace
