// Whole TEMP, TEMP SHIP and TEMP MOBIL messages of ascending soundings.
#include <gtest/gtest.h>

#include <cctype>
#include <ctime>
#include <sstream>
#include <string>
#include <vector>

#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "ReadBack.h"
#include "sounding/SoundingHeader.h"
#include "TempDecoder.h"
#include "wmo/WMOTempMessage.h"

namespace {

using V = LevelVariable;
using K = LevelKind;

std::string text(const WMOMessage& m) {
    std::ostringstream out;
    // false leaves out the trailing NNNN.
    m.write(out, false);
    return out.str();
}

WMOClock fixedClock(std::time_t t) {
    // The heading's day, hour and minute come from this clock, so a fixed time makes them
    // predictable.
    return [t]() { return t; };
}

const std::time_t kMarch5_1158 = 1709639910;   // 2024-03-05 11:58:30 UTC
const std::time_t kMarch6_0002 = 1709683320;   // 2024-03-06 00:02:00 UTC

SoundingHeader upHeader() {
    SoundingHeader h;
    h.year = 2024;
    h.month = 3;
    h.day = 5;
    h.hour = 11;
    h.minute = 5;
    h.bsn = "72201";
    h.launchLatitude = 25.8;
    h.launchLatitudePresent = true;
    h.launchLongitude = -80.4;
    h.launchLongitudePresent = true;
    h.launchAltitude = 4.4;
    h.launchAltitudePresent = true;
    return h;
}

// An ascent to 9.5 hPa with winds to 100 hPa in part A and to 20 hPa in C.
void ascent(HandLevels& h) {
    h.add(K::SurfaceThermodynamic, {{V::Pressure, 1015.2}, {V::Temperature, 24.1}, {V::RH, 100}});
    h.add(K::SurfaceWinds, {{V::Pressure, 1015.2}, {V::WindSpeed, 3}, {V::WindDirection, 140}});
    const double p[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150, 100,
                        70,   50,  30,  20,  10};
    const double alt[] = {130,   790,   1510,  3150,  5860,  7560,  9660,  10920,
                          12380, 14190, 16590, 18690, 20700, 23900, 26500, 31050};
    for (int i = 0; i < 16; ++i) {
        // Temperature falls 6.3 °C per surface, so 100 hPa (i = 10) is -39 °C, the value given to
        // the tropopause and the Temperature110mb level there.
        double t = 24.0 - i * 6.3;
        // Every surface but 10 hPa has a wind; speed 5 + i makes 100 hPa 15 m/s, read back as 29
        // kt.
        if (p[i] > 10)
            h.add(K::Standard, {{V::Pressure, p[i]}, {V::Altitude, alt[i]}, {V::Temperature, t},
                                {V::WindSpeed, 5.0 + i}, {V::WindDirection, 90.0 + 10 * i}});
        else
            h.add(K::Standard, {{V::Pressure, p[i]}, {V::Altitude, alt[i]}, {V::Temperature, t}});
    }
    h.add(K::Tropopause, {{V::Pressure, 100}, {V::Temperature, -39}});
    h.add(K::Tropopause, {{V::Pressure, 90}, {V::Temperature, -42}});
    h.add(K::MaximumWind, {{V::Pressure, 100}, {V::WindSpeed, 40}, {V::WindDirection, 250}});
    h.add(K::Temperature110mb, {{V::Pressure, 100}, {V::Temperature, -39}});
    // 99.9 hPa would be 999 in part D's tenths, so it is coded with the 100 hPa levels in part B.
    h.add(K::GDLTemperature, {{V::Pressure, 99.9}, {V::Temperature, -39.5}});
    h.add(K::UppermostThermodynamic, {{V::Pressure, 9.5}, {V::Temperature, -71}});
    h.add(K::Winds110mb, {{V::Pressure, 100}, {V::WindSpeed, 15}, {V::WindDirection, 190}});
    h.add(K::UppermostWinds, {{V::Pressure, 9.5}, {V::WindSpeed, 21}, {V::WindDirection, 255}});
}

TEST(TempMessage, AscentAbove100hPaFourParts) {
    HandLevels h;
    ascent(h);
    // The arguments are the levels, the header, message type 0, the station, an empty heading
    // text, false to keep the heading, and the clock.
    WMOTempMessage m(h.levels(), upHeader(), 0, "KMFL", "", false, fixedClock(kMarch5_1158));
    ASSERT_EQ(m.parts().size(), 4u);
    std::string t = text(m);
    TempDecoder d(t);
    ASSERT_TRUE(d.errors().empty()) << d.errorText() << t;
    // The heading time 051158 is the clock's 11:58:30 with the seconds dropped, not the 11:05
    // launch.
    EXPECT_EQ(d.heading(), "UZNT13 KMFL 051158");
    std::string letters;
    for (const TempDecoder::Part& p : d.parts()) {
        letters += p.letters + " ";
        EXPECT_EQ(p.station, "72201");
        EXPECT_EQ(p.day, 5);
        EXPECT_TRUE(p.knots);
        EXPECT_EQ(p.hour, 11);
        EXPECT_FALSE(p.has51515);
        EXPECT_FALSE(p.has61616);
        EXPECT_TRUE(p.has31313);
        EXPECT_EQ(p.launchTime, "81105");
    }
    EXPECT_EQ(letters, "TTAA TTBB TTCC TTDD ");

    const TempDecoder::Part& a = *d.part('A');
    // Indicator "1" means part A carries winds up to 100 hPa.
    EXPECT_EQ(a.indicator, "1");
    ASSERT_EQ(a.standard.size(), 11u);
    for (const TempDecoder::Level& l : a.standard) EXPECT_TRUE(l.hasWind) << l.p;
    EXPECT_EQ(a.standard.back().p, 100);
    EXPECT_EQ(a.standard.back().kt, 29);   // 15 m/s
    // Tropopause and maximum wind at exactly 100 hPa: part A, read as 100.
    ASSERT_EQ(a.tropopauses.size(), 1u);
    EXPECT_EQ(a.tropopauses[0].p, 100);
    ASSERT_EQ(a.maxWinds.size(), 1u);
    EXPECT_EQ(a.maxWinds[0].p, 100);
    EXPECT_EQ(a.maxWinds[0].kt, 78);

    const TempDecoder::Part& c = *d.part('C');
    // Winds reach 20 hPa, so part C's indicator is "2".
    EXPECT_EQ(c.indicator, "2");
    ASSERT_EQ(c.standard.size(), 5u);
    EXPECT_EQ(c.standard[0].p, 70);
    EXPECT_TRUE(c.standard[3].hasWind);    // 20 hPa
    EXPECT_FALSE(c.standard[4].hasWindGroup);   // 10 hPa, above the last wind
    ASSERT_EQ(c.tropopauses.size(), 1u);
    EXPECT_EQ(c.tropopauses[0].p, 90);
    // The only maximum wind is at 100 hPa, so part C writes 77999.
    EXPECT_TRUE(c.noMaxWind);

    // Significant levels coded as 100 hPa in part B (99.9 hPa with them: its
    // tenths, 999, are taken), above it in part D.
    const TempDecoder::Part& b = *d.part('B');
    EXPECT_EQ(b.indicator, "/");
    ASSERT_EQ(b.sigTemp.size(), 2u);
    // The surface at 1015.2 hPa is level 00 of part B, in whole hPa.
    EXPECT_EQ(b.sigTemp[0].p, 1015);
    EXPECT_EQ(b.sigTemp[1].p, 100);
    EXPECT_NEAR(b.sigTemp[1].t, -39.5, 0.15);   // the level at 99.9 hPa, not -39
    ASSERT_EQ(b.sigWind.size(), 2u);
    EXPECT_EQ(b.sigWind[1].p, 100);
    const TempDecoder::Part& dd = *d.part('D');
    ASSERT_EQ(dd.sigTemp.size(), 1u);
    EXPECT_EQ(dd.sigTemp[0].number, "11");
    // Part D codes 9.5 hPa in tenths, and it decodes back to 9.5.
    EXPECT_NEAR(dd.sigTemp[0].p, 9.5, 1e-9);
    ASSERT_EQ(dd.sigWind.size(), 1u);
    EXPECT_NEAR(dd.sigWind[0].p, 9.5, 1e-9);
    EXPECT_EQ(dd.sigWind[0].dir, 255);
}

TEST(TempMessage, HeadingFollowsTheClock) {
    HandLevels h;
    ascent(h);
    WMOTempMessage first(h.levels(), upHeader(), 0, "KMFL", "", false, fixedClock(kMarch5_1158));
    WMOTempMessage second(h.levels(), upHeader(), 0, "KMFL", "", false, fixedClock(kMarch6_0002));
    EXPECT_EQ(first.parts()[0].findSection(0)->groups()[0].text(), "UZNT13 KMFL 051158");
    // At 00:02:00 on the 6th the heading time is 060002.
    EXPECT_EQ(second.parts()[0].findSection(0)->groups()[0].text(), "UZNT13 KMFL 060002");
    EXPECT_EQ(readBack(first).heading(), "UZNT13 KMFL 051158");
    EXPECT_EQ(readBack(second).heading(), "UZNT13 KMFL 060002");
    // The heading text replaces the letters; the identification is unchanged.
    WMOTempMessage own(h.levels(), upHeader(), 0, "KMFL", "USUS42", false, fixedClock(kMarch5_1158));
    EXPECT_EQ(own.parts()[0].findSection(0)->groups()[0].text(), "USUS42 KMFL 051158");
    readBack(own);
    // Everything after the heading line is the same as in the message with the default letters.
    EXPECT_EQ(text(own).substr(text(own).find('\n')), text(first).substr(text(first).find('\n')));

    // The system clock by default: a UTC day, hour and minute.
    WMOTempMessage now(h.levels(), upHeader(), 0, "KMFL", "", false);
    std::string g = now.parts()[0].findSection(0)->groups()[0].text();
    // The heading is 6 letters, a space, 4 station letters, a space and 6 digits: 18 characters.
    ASSERT_EQ(g.size(), 18u);
    readBack(now);
    EXPECT_EQ(g.substr(0, 12), "UZNT13 KMFL ");
    for (char ch : g.substr(12)) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(ch)));
    // Without a position the letters are those of 0 N 0 E.
    SoundingHeader nopos = upHeader();
    nopos.launchLongitudePresent = false;
    // Longitude 145 is set but not marked present; the letters still come out as UZNT13, so an
    // unmarked value is not used.
    nopos.launchLongitude = 145;
    WMOTempMessage np(h.levels(), nopos, 0, "KMFL", "", false, fixedClock(kMarch5_1158));
    EXPECT_EQ(np.parts()[0].findSection(0)->groups()[0].text(), "UZNT13 KMFL 051158");
    readBack(np);
}

TEST(TempMessage, ShipAndMobilIdentification) {
    HandLevels h;
    h.add(K::Standard, {{V::Pressure, 850}, {V::Temperature, 10}, {V::WindSpeed, 5},
                        {V::WindDirection, 10}});
    SoundingHeader hd = upHeader();
    // Type 1 with true drops the heading; the header has no call sign, so it is written as "////".
    WMOTempMessage ship(h.levels(), hd, 1, "KMFL", "", true, fixedClock(kMarch5_1158));
    std::string t = text(ship);
    EXPECT_EQ(t.substr(0, 12), "UUAA  ////  ");
    TempDecoder d(t);
    ASSERT_TRUE(d.errors().empty()) << d.errorText();
    ASSERT_EQ(d.parts().size(), 2u);
    EXPECT_EQ(d.parts()[0].callSign, "////");
    // Winds exist only at 850 hPa, so the indicator is "8".
    EXPECT_EQ(d.parts()[0].indicator, "8");
    // Latitude and longitude come back in tenths of a degree: 25.8 as 258 and -80.4 as -804.
    EXPECT_EQ(d.parts()[0].latTenths, 258);
    EXPECT_EQ(d.parts()[0].lonTenths, -804);
    EXPECT_EQ(d.parts()[0].marsden, "08150");
    EXPECT_EQ(d.heading(), "");

    WMOTempMessage mobil(h.levels(), hd, 2, "KMFL", "", true, fixedClock(kMarch5_1158));
    TempDecoder dm(text(mobil));
    ASSERT_TRUE(dm.errors().empty()) << dm.errorText();
    EXPECT_EQ(dm.parts()[0].letters, "IIAA");
    EXPECT_EQ(dm.parts()[0].elevation, "00041");
    EXPECT_EQ(dm.parts()[1].elevation, "00041");
    hd.launchAltitudePresent = false;
    WMOTempMessage noAlt(h.levels(), hd, 2, "KMFL", "", true, fixedClock(kMarch5_1158));
    // Without the launch altitude, part B's elevation group changes from "00041" to "00004".
    EXPECT_EQ(readBack(noAlt).parts()[1].elevation, "00004");

    WMOTempMessage temp(h.levels(), hd, 0, "KMFL", "", true, fixedClock(kMarch5_1158));
    // Type 0 keeps the station: day 5 plus 50 for knots, hour 11 and indicator 8.
    EXPECT_EQ(text(temp).substr(0, 18), "TTAA  55118 72201 ");
    EXPECT_EQ(readBack(temp).parts()[1].station, "72201");
}

}  // namespace
