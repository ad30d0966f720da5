// The level sections of parts A to D and the heading, identification and
// 31313 sections, group by group.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "sounding/SoundingHeader.h"
#include "GroupTexts.h"
#include "wmo/WMO31313Section.h"
#include "wmo/WMOHeadingSection.h"
#include "wmo/WMOMaxWindSection.h"
#include "wmo/WMOSigTempSection.h"
#include "wmo/WMOSigWindSection.h"
#include "wmo/WMOStandardSection.h"
#include "wmo/WMOTempIdentSection.h"
#include "wmo/WMOTropopauseSection.h"

namespace {

using V = LevelVariable;
using K = LevelKind;
using Texts = std::vector<std::string>;

// Builds a copy of the last n entries; std::min keeps the start iterator from going before
// begin(), so an n larger than the vector returns the whole of it.
Texts tail(const Texts& t, size_t n) { return Texts(t.end() - std::min(n, t.size()), t.end()); }

// Standard surfaces of part A (no RH), with winds down to windTop hPa.
void standardLevels(HandLevels& h, double windTop, double flaggedAt = -1) {
    struct S {
        double p, alt, t;
    };
    // Sixteen surfaces from 1000 to 10 hPa, and the expected groups below are built from these
    // heights and temperatures: 250 hPa at 10900 m and -40 °C, for example, codes as "25090" (1090
    // decametres, last three digits) and "401//" (an odd tenths digit marks a negative
    // temperature, and the dew point is missing).
    const S all[] = {{1000, 110, 25},    {925, 780, 21},     {850, 1500, 17},   {700, 3150, 9},
                     {500, 5850, -6},    {400, 7550, -17},   {300, 9650, -31},  {250, 10900, -40},
                     {200, 12400, -51},  {150, 14200, -64},  {100, 16600, -75}, {70, 18700, -70},
                     {50, 20700, -62},   {30, 23900, -55},   {20, 26500, -50},  {10, 31000, -42}};
    for (const S& s : all) {
        // Surfaces at or below windTop in height (pressure not under it) get a 270° wind of 10
        // m/s, which codes as "27019" (10 × 1.94 = 19.4, so 19 kt); windTop 250 gives winds from
        // 1000 to 250 hPa.
        if (s.p >= windTop)
            h.add(K::Standard, {{V::Pressure, s.p}, {V::Altitude, s.alt}, {V::Temperature, s.t},
                                {V::WindSpeed, 10}, {V::WindDirection, 270}},
                  s.p == flaggedAt);
        else
            h.add(K::Standard, {{V::Pressure, s.p}, {V::Altitude, s.alt}, {V::Temperature, s.t}},
                  s.p == flaggedAt);
    }
}

TEST(StandardSection, SurfaceGroups) {
    HandLevels h;
    // RH 100 makes the dew point equal to the temperature, so the dew point depression codes as
    // "00".
    h.add(K::SurfaceThermodynamic, {{V::Pressure, 1005}, {V::Temperature, 24}, {V::RH, 100}});
    h.add(K::SurfaceWinds, {{V::Pressure, 1005}, {V::WindSpeed, 5}, {V::WindDirection, 90}});
    // "99005" is 99 plus 1005 hPa without its thousands digit, "24000" is 24.0 °C with depression
    // 00, and "09010" is 90° at 5 m/s (9.7, so 10 kt).
    EXPECT_EQ(texts(WMOStandardSection(h.levels(), 0)), (Texts{"99005", "24000", "09010"}));
    // The extrapolated surface pressure takes the surface level's place.
    h.add(K::ExtrapolatedSfcPressure, {{V::Pressure, 1008.6}, {V::Temperature, 25}});
    // The extrapolated 1008.6 hPa rounds to 1009, and it has no RH, so the depression is "//"; the
    // wind group still comes from the SurfaceWinds level.
    EXPECT_EQ(texts(WMOStandardSection(h.levels(), 0)), (Texts{"99009", "250//", "09010"}));
    // Nothing of the surface in part C.
    EXPECT_TRUE(texts(WMOStandardSection(h.levels(), 2)).empty());

    HandLevels f;
    f.add(K::SurfaceThermodynamic, {{V::Pressure, 1005}, {V::Temperature, 24}}, true);
    f.add(K::SurfaceWinds, {{V::Pressure, 1005}, {V::WindSpeed, 5}, {V::WindDirection, 90}});
    // A flagged thermodynamic surface blanks the pressure, temperature and dew point groups, but
    // the unflagged winds level is still coded.
    EXPECT_EQ(texts(WMOStandardSection(f.levels(), 0)), (Texts{"99///", "/////", "09010"}));
    // Index 1 is the SurfaceWinds level, the second one added; flagging it blanks the wind group
    // too.
    f.levels()->levels()[1].setFlag(true);
    EXPECT_EQ(texts(WMOStandardSection(f.levels(), 0)), (Texts{"99///", "/////", "/////"}));

    HandLevels none;
    // With no levels at all, the three surface groups are still written, filled with solidi.
    EXPECT_EQ(texts(WMOStandardSection(none.levels(), 0)), (Texts{"99///", "/////", "/////"}));
}

TEST(StandardSection, WindsTo250And150) {
    HandLevels h;
    standardLevels(h, 250);
    Texts t = texts(WMOStandardSection(h.levels(), 0));
    // 1000 hPa first, with its wind; the 250 hPa wind, "/////" after 200 hPa
    // and no wind at 150 and 100 hPa.
    EXPECT_EQ(Texts(t.begin() + 3, t.begin() + 6), (Texts{"00110", "250//", "27019"}));
    // These cases show that a surface above the last wind still gets a "/////" wind group when its
    // pressure begins with the same digit as the last wind's (200 after 250, 100 after 150 in the
    // next case). Surfaces beyond that get no wind group at all.
    EXPECT_EQ(tail(t, 10), (Texts{"25090", "401//", "27019", "20240", "511//", "/////", "15420",
                                  "641//", "10660", "751//"}));

    HandLevels h150;
    standardLevels(h150, 150);
    t = texts(WMOStandardSection(h150.levels(), 0));
    EXPECT_EQ(tail(t, 6), (Texts{"15420", "641//", "27019", "10660", "751//", "/////"}));

    // Part C: 70 hPa first.
    HandLevels c;
    standardLevels(c, 20);
    // In part C, 70 hPa opens the section, coded "70" with 18700 m as 1870 decametres, so "870".
    t = texts(WMOStandardSection(c.levels(), 2));
    EXPECT_EQ(Texts(t.begin(), t.begin() + 3), (Texts{"70870", "701//", "27019"}));
    // 10 hPa begins with a different digit from the last wind at 20 hPa, so unlike 200 hPa in part
    // A it gets no blank wind group; 31000 m codes as "100".
    EXPECT_EQ(tail(t, 2), (Texts{"10100", "421//"}));   // 10 hPa: no wind
}

TEST(StandardSection, FlaggedAndWindless) {
    HandLevels h;
    // Winds go to 300 hPa, and that same surface is flagged.
    standardLevels(h, 300, 300);
    Texts t = texts(WMOStandardSection(h.levels(), 0));
    // The flagged 300 hPa surface still marks the last wind.
    auto at300 = std::find(t.begin(), t.end(), "30///");
    ASSERT_NE(at300, t.end());
    EXPECT_EQ(*(at300 + 1), "/////");
    EXPECT_EQ(*(at300 + 2), "/////");
    EXPECT_EQ(*(at300 + 3), "25090");
    // windIndicator is read from a plain WMOSection built on the same levels, and the flagged 300
    // hPa surface still sets it to "3".
    EXPECT_EQ(WMOSection(h.levels(), 0).windIndicator(), "3");

    HandLevels calm;
    // A windTop of 5000 hPa is above every pressure in the table, so no surface carries a wind.
    standardLevels(calm, 5000);
    t = texts(WMOStandardSection(calm.levels(), 0));
    // Only the eleven surfaces from 1000 to 100 hPa belong to part A; the five above go to part C.
    // With no wind, each surface has just its height and temperature groups.
    EXPECT_EQ(t.size(), 3u + 11 * 2);   // surface groups, then height and temperature only
    EXPECT_EQ(WMOSection(calm.levels(), 0).windIndicator(), "/");
}

TEST(TropopauseSection, WindowsAndGroups) {
    HandLevels h;
    h.add(K::Tropopause, {{V::Pressure, 100}, {V::Temperature, -75.2}, {V::RH, 3},
                          {V::WindSpeed, 20}, {V::WindDirection, 250}});
    h.add(K::Tropopause, {{V::Pressure, 205.4}, {V::Temperature, -55.3}});
    h.add(K::Tropopause, {{V::Pressure, 90}});
    // A flagged tropopause is left out of every part.
    h.add(K::Tropopause, {{V::Pressure, 150}, {V::Temperature, -60}}, true);
    Texts a = texts(WMOTropopauseSection(h.levels(), 0));
    // Highest pressure first; 100 hPa is in part A, in whole hPa.
    ASSERT_EQ(a.size(), 6u);
    // 205.4 hPa is coded in whole hPa as "205"; -55.3 °C gives "553" (odd tenths, so negative),
    // with the dew point and wind missing.
    EXPECT_EQ(Texts(a.begin(), a.begin() + 3), (Texts{"88205", "553//", "/////"}));
    EXPECT_EQ(a[3], "88100");
    // 20 m/s × 1.94 = 38.8, so 39 kt, at 250°.
    EXPECT_EQ(a[5], "25039");
    // Part C codes pressure in tenths of hPa, so 90 hPa becomes "900"; its temperature and wind
    // are missing.
    EXPECT_EQ(texts(WMOTropopauseSection(h.levels(), 2)), (Texts{"88900", "/////", "/////"}));

    HandLevels none;
    none.add(K::Tropopause, {{V::Pressure, 150}, {V::Temperature, -60}}, true);
    // When the only tropopause is flagged, "88999" stands alone in both parts.
    EXPECT_EQ(texts(WMOTropopauseSection(none.levels(), 0)), (Texts{"88999"}));
    EXPECT_EQ(texts(WMOTropopauseSection(none.levels(), 2)), (Texts{"88999"}));
}

TEST(MaxWindSection, IndicatorWindAndShear) {
    HandLevels h;
    h.add(K::MaximumWind, {{V::Pressure, 235.2}, {V::WindSpeed, 60}, {V::WindDirection, 270}});
    h.add(K::MaximumWind, {{V::Pressure, 300}, {V::WindSpeed, 50}, {V::WindDirection, 270}});
    // Only the 235.2 hPa maximum (60 m/s, 116 kt) is coded; "4////" is the shear group when no
    // shear levels exist.
    EXPECT_EQ(texts(WMOMaxWindSection(h.levels(), 0)), (Texts{"77235", "27116", "4////"}));
    h.add(K::WindShearBelow, {{V::Pressure, 260}, {V::WindSpeed, 0.1}, {V::WindDirection, 270}});
    h.add(K::WindShearAbove, {{V::Pressure, 210}, {V::WindSpeed, 55}, {V::WindDirection, 270}});
    // All winds blow from 270°, so the shears are speed differences: 60 − 55 = 5 m/s, about 10 kt
    // above, and 60 − 0.1 m/s below, which the expected group gives as 99.
    EXPECT_EQ(texts(WMOMaxWindSection(h.levels(), 0)), (Texts{"77235", "27116", "49910"}));
    h.add(K::UppermostWinds, {{V::Pressure, 235.2}, {V::WindSpeed, 60}, {V::WindDirection, 270}});
    // An UppermostWinds level at the maximum wind's pressure turns the 77 indicator into 66.
    EXPECT_EQ(texts(WMOMaxWindSection(h.levels(), 0))[0], "66235");
    // No maximum wind lies above 100 hPa, so part C writes only "77999".
    EXPECT_EQ(texts(WMOMaxWindSection(h.levels(), 2)), (Texts{"77999"}));

    // At exactly 100 hPa: part A, as 100 hPa; not part C.
    HandLevels t;
    t.add(K::MaximumWind, {{V::Pressure, 100}, {V::WindSpeed, 40}, {V::WindDirection, 250}});
    // 40 m/s × 1.94 = 77.6, so 78 kt.
    EXPECT_EQ(texts(WMOMaxWindSection(t.levels(), 0)), (Texts{"77100", "25078", "4////"}));
    EXPECT_EQ(texts(WMOMaxWindSection(t.levels(), 2)), (Texts{"77999"}));
    t.add(K::MaximumWind, {{V::Pressure, 50}, {V::WindSpeed, 40}, {V::WindDirection, 250}});
    // In part C, 50 hPa codes in tenths as "500".
    EXPECT_EQ(texts(WMOMaxWindSection(t.levels(), 2))[0], "77500");

    // A maximum wind without direction, or flagged, is no maximum wind.
    HandLevels n;
    n.add(K::MaximumWind, {{V::Pressure, 250}, {V::WindSpeed, 40}});
    n.add(K::MaximumWind, {{V::Pressure, 240}, {V::WindSpeed, 40}, {V::WindDirection, 250}}, true);
    EXPECT_EQ(texts(WMOMaxWindSection(n.levels(), 0)), (Texts{"77999"}));
}

TEST(SigSections, NumberingAndWindows) {
    HandLevels h;
    // Eleven levels from 1000 to 500 hPa in 50 hPa steps, then 100 and 80 hPa below.
    for (int i = 0; i < 11; ++i)
        h.add(K::GDLTemperature, {{V::Pressure, 1000.0 - 50 * i}, {V::Temperature, 10.0 - i}});
    h.add(K::GDLTemperature, {{V::Pressure, 100}, {V::Temperature, -70}});
    h.add(K::GDLTemperature, {{V::Pressure, 80}, {V::Temperature, -65}});
    // The uppermost thermodynamic level has no temperature, so its temperature group is blank in
    // part D.
    h.add(K::UppermostThermodynamic, {{V::Pressure, 20}});
    Texts b = texts(WMOSigTempSection(h.levels(), 1));
    // Twelve levels at two groups each: the eleven plus the 100 hPa level. The 80 and 20 hPa
    // levels go to part D.
    ASSERT_EQ(b.size(), 24u);
    // The level numbers run from 00 to 99, then start again at 11, not 00.
    const char* numbers[] = {"00", "11", "22", "33", "44", "55", "66", "77", "88", "99", "11", "22"};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(b[2 * i].substr(0, 2), numbers[i]) << i;
    EXPECT_EQ(b[0], "00000");
    EXPECT_EQ(b[1], "100//");
    EXPECT_EQ(b[22], "22100");   // the level at 100 hPa stays in part B
    Texts d = texts(WMOSigTempSection(h.levels(), 3));
    // Part D numbers its levels from 11. 80 hPa codes in tenths as "800" with -65 °C as "651//",
    // and 20 hPa as "200".
    EXPECT_EQ(d, (Texts{"11800", "651//", "22200", "/////"}));
}

TEST(SigSections, ExtrapolatedSurfaceAndDuplicates) {
    HandLevels h;
    h.add(K::SurfaceThermodynamic, {{V::Pressure, 1005}, {V::Temperature, 24}});
    h.add(K::SurfaceWinds, {{V::Pressure, 1005}, {V::WindSpeed, 5}, {V::WindDirection, 90}});
    // The extrapolated 1010.2 hPa replaces the 1005 hPa surface as level 00, giving "00010".
    h.add(K::ExtrapolatedSfcPressure, {{V::Pressure, 1010.2}, {V::Temperature, 25}});
    h.add(K::GDLTemperature, {{V::Pressure, 850.4}, {V::Temperature, 17}});
    // 850.4 and 849.6 hPa both round to 850, and only one level is coded there; its temperature
    // "180//" is the inversion top's 18 °C.
    h.add(K::InversionTop, {{V::Pressure, 849.6}, {V::Temperature, 18}});
    h.add(K::GDLWindSpeed, {{V::Pressure, 700}, {V::WindSpeed, 10}, {V::WindDirection, 180}});
    EXPECT_EQ(texts(WMOSigTempSection(h.levels(), 1)),
              (Texts{"00010", "250//", "11850", "180//"}));
    Texts w = texts(WMOSigWindSection(h.levels(), 1));
    // The surface entry uses the extrapolated pressure, and its wind group is blank although a
    // 1005 hPa surface wind exists; 700 hPa codes 180° at 10 m/s as "18019".
    EXPECT_EQ(w, (Texts{"21212", "00010", "/////", "11700", "18019"}));
    EXPECT_TRUE(WMOSigWindSection(h.levels(), 1).groups()[0].startsNewLine());
    // No wind level above 100 hPa: not even 21212.
    EXPECT_TRUE(texts(WMOSigWindSection(h.levels(), 3)).empty());

    HandLevels d;
    d.add(K::LowermostWinds, {{V::Pressure, 90}, {V::WindSpeed, 10}, {V::WindDirection, 180}});
    d.add(K::UppermostWinds, {{V::Pressure, 30}, {V::WindSpeed, 12}, {V::WindDirection, 185}});
    // 90 and 30 hPa code in tenths as "900" and "300"; 12 m/s × 1.94 = 23.3, so "18523".
    EXPECT_EQ(texts(WMOSigWindSection(d.levels(), 3)),
              (Texts{"21212", "11900", "18019", "22300", "18523"}));
}

TEST(HeadingSection, BuildCases) {
    WMOHeadingSection h(nullptr, 0);
    // A heading built with null levels and no build call holds these default letters and a zero
    // day, hour and minute.
    EXPECT_EQ(texts(h), (Texts{"UZNT13 UZxx13 000000"}));
    EXPECT_EQ(h.number(), 0);
    // Day 5, hour 18 and minute 3 become "051803", and the "COR 01" text follows it. The position
    // 25.1, -73.2 selects the NT letters.
    h.build("ABCD", "COR 01", 5, 18, 3, 25.1, -73.2, "");
    EXPECT_EQ(texts(h), (Texts{"UZNT13 ABCD 051803 COR 01"}));
    // A non-empty last argument replaces the letters; the rest of the heading is unchanged.
    h.build("ABCD", "COR 01", 5, 18, 3, 25.1, -73.2, "UZNT14");
    EXPECT_EQ(texts(h), (Texts{"UZNT14 ABCD 051803 COR 01"}));
    h.build("ABCD", "", 5, 18, 3, 10, 145, "");
    EXPECT_EQ(texts(h), (Texts{"UZPA13 ABCD 051803"}));
    h.build("", "", 5, 18, 3, 25, -73, "");
    // An empty station still leaves its space, so two spaces separate the letters and the time.
    EXPECT_EQ(texts(h), (Texts{"UZNT13  051803"}));
    EXPECT_FALSE(h.groups()[0].startsNewLine());
    // On a section stored as its base type.
    WMOSection stored = h;
    // The static build writes into a WMOSection held by value, and the position 15, -95 selects PN
    // here.
    WMOHeadingSection::build(stored, "KNHC", "", 1, 2, 3, 15, -95, "");
    EXPECT_EQ(texts(stored), (Texts{"UZPN13 KNHC 010203"}));
    // Each of day, hour and minute is zero-padded to two digits.
    EXPECT_EQ(WMOHeadingSection::dayHourMinute(7, 0, 59), "070059");
}

TEST(Section31313, SondeSystemAndLaunchTime) {
    SoundingHeader hd;
    hd.hour = 7;
    hd.minute = 5;
    WMO31313Section s(nullptr, 0, hd);
    // With nothing set, the sonde group is "0" followed by four solidi, and the launch time group
    // is 8 followed by hour and minute, "0705".
    EXPECT_EQ(texts(s), (Texts{"31313", "0////", "80705"}));
    EXPECT_TRUE(s.groups()[0].startsNewLine());
    EXPECT_EQ(s.number(), 7);
    hd.radiationCorrection = "1";
    hd.sondeType = "96";
    hd.trackingType = "08";
    hd.hour = 23;
    hd.minute = 59;
    // The group joins the radiation correction, the sonde type and the tracking type: "1", "96",
    // "08".
    EXPECT_EQ(texts(WMO31313Section(nullptr, 1, hd)), (Texts{"31313", "19608", "82359"}));
}

TEST(TempIdentSection, MessageTypes) {
    SoundingHeader hd;
    hd.year = 2024;
    hd.month = 3;
    hd.day = 5;
    hd.hour = 11;
    hd.minute = 5;
    hd.bsn = "72201";
    hd.callSign = "SHIP1";
    hd.launchLatitude = -33.86;
    hd.launchLatitudePresent = true;
    hd.launchLongitude = 151.21;
    hd.launchLongitudePresent = true;
    HandLevels h;
    h.add(K::Standard, {{V::Pressure, 500}, {V::WindSpeed, 5}, {V::WindDirection, 10}});
    // "55115" is day 5 plus 50 for winds in knots, hour 11 and the wind indicator 5 for the 500
    // hPa wind.
    EXPECT_EQ(texts(WMOTempIdentSection(h.levels(), 0, hd, 0)), (Texts{"TTAA ", "55115", "72201"}));
    EXPECT_EQ(texts(WMOTempIdentSection(h.levels(), 1, hd, 1)),
              (Texts{"UUBB ", "SHIP1", "5511/", "99339", "31512", "42831"}));
    EXPECT_EQ(texts(WMOTempIdentSection(h.levels(), 3, hd, 2)),
              (Texts{"IIDD ", "SHIP1", "5511/", "99339", "31512", "42831", "00004"}));
    hd.launchAltitude = 412.6;
    hd.launchAltitudePresent = true;
    // With the launch altitude present, that group carries the 412.6 m value.
    EXPECT_EQ(texts(WMOTempIdentSection(h.levels(), 2, hd, 2)).back(), "04131");
    // Message type 7 gives the letters "CC ".
    EXPECT_EQ(texts(WMOTempIdentSection(h.levels(), 2, hd, 7))[0], "CC ");
    EXPECT_TRUE(WMOTempIdentSection(h.levels(), 2, hd, 0).groups()[0].startsNewLine());
    // The identification starts a new line in part C but not in part D.
    EXPECT_FALSE(WMOTempIdentSection(h.levels(), 3, hd, 0).groups()[0].startsNewLine());
}

}  // namespace
