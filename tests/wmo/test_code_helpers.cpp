// The field coders of the TEMP / TEMP DROP message, case by case.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/MetHelpers.h"
#include "HandLevels.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "wmo/WMOSection.h"

namespace {

// NaN inputs check that each coder writes slashes for a missing value.
const double NaN = std::numeric_limits<double>::quiet_NaN();
using V = LevelVariable;
using K = LevelKind;

// A pressure in hPa paired with the code it must give.
struct P1 {
    double p;
    const char* code;
};

TEST(CodePressure, PartExamplesAndEdges) {
    // 1013.25 rounds to 1013 with the thousand dropped to "013"; 85.34 is below 100, so it is
    // coded in tenths as "853"; 99.99 rounds to 1000 tenths, kept as "000". Anything above 1100,
    // even 1100.01, is slashed, while 1099.6 rounds to "100"; zero, negative and NaN are slashed
    // too.
    const std::vector<P1> cases = {
        {1013.25, "013"}, {1000, "000"},  {925, "925"},   {85.34, "853"},  {7.1, "071"},
        {1099.6, "100"},  {0, "///"},     {1100.4, "///"}, {1100, "100"},  {1100.01, "///"},
        {100.4, "100"},   {99.9, "999"},  {0.04, "000"},   {-3, "///"},    {NaN, "///"},
        // At the 100 hPa surface whole hPa, as in parts A and B.
        {100, "100"},     {100.00001, "100"}, {99.99, "000"}};
    for (const P1& c : cases)
        EXPECT_EQ(WMOSection::codePressure(c.p), c.code) << "p = " << c.p;
}

TEST(CodeShortPressure, PartExamplesAndEdges) {
    // 925 gives "92" and 1013.25 gives "00"; below 100, 7.1 gives "07" and 99.49 gives "99", while
    // 99.5 and 99.96 round to the 100 hPa surface and give "10".
    const std::vector<P1> cases = {
        {70, "70"},   {7.1, "07"},    {1000, "00"}, {925, "92"},   {850, "85"},
        {100, "10"},  {1013.25, "00"}, {99.49, "99"}, {0.4, "00"},  {250, "25"},
        {-1, "//"},   {NaN, "//"},
        // Rounding up to the 100 hPa surface keeps the field two characters.
        {99.5, "10"}, {99.96, "10"}};
    for (const P1& c : cases)
        EXPECT_EQ(WMOSection::codeShortPressure(c.p), c.code) << "p = " << c.p;
}

TEST(CodeShortPressure, AlwaysTwoCharacters) {
    // Sweeps 0 to 1199.75 hPa in quarter steps; ASSERT stops at the first wrong width.
    for (double p = 0; p < 1200; p += 0.25) {
        std::string s = WMOSection::codeShortPressure(p);
        ASSERT_EQ(s.size(), 2u) << "p = " << p << " gives " << s;
    }
}

TEST(CodeHeight, PartExamplesAndEdges) {
    struct C {
        double h, p;
        const char* code;
    };
    // 1457 m at 850 gives "457"; 5760 m at 500 gives "576" and 10420 m at 250 gives "042"; -20 m
    // gives "520" and -500 m is slashed. 1500.4 m gives "150" at 500 hPa but "500" at 500.1 hPa,
    // so the form turns at exactly 500.
    const std::vector<C> cases = {
        {112, 1000, "112"},  {1457, 850, "457"},   {5760, 500, "576"},  {10420, 250, "042"},
        {31000, 10, "100"},  {999.6, 700, "000"},  {-20, 1000, "520"},  {-499.9, 1000, "000"},
        {-500, 1000, "///"}, {0, 1000, "000"},     {1500.4, 500, "150"}, {1500.4, 500.1, "500"},
        {NaN, 1000, "///"}};
    for (const C& c : cases)
        EXPECT_EQ(WMOSection::codeHeight(c.h, c.p), c.code) << c.h << " m at " << c.p;
}

TEST(CodeTemperature, PartExamplesAndEdges) {
    struct C {
        double t;
        const char* code;
    };
    // The tenths digit is even for zero and above and odd below zero: 12.34 gives "122" and -12.34
    // gives "123"; -0.04 already codes as negative "001"; 99.96 would need 100.0 and is slashed.
    const std::vector<C> cases = {
        {12.34, "122"}, {-12.34, "123"}, {5.77, "058"}, {-5.77, "059"}, {0, "000"},
        {-0.0, "000"},  {-0.04, "001"},  {-0.3, "003"}, {-5.75, "057"}, {0.05, "000"},
        {-40.66, "407"}, {99.94, "998"}, {99.96, "///"}, {NaN, "///"}};
    for (const C& c : cases)
        EXPECT_EQ(WMOSection::codeTemperature(c.t), c.code) << "T = " << c.t;
}

// RH (%) at which the dew point of T lies d below it, by the vapour-pressure
// formula the dew point is computed with.
double rhFor(double t, double d) {
    // Temperatures are turned to kelvin by adding 273.16; the ratio of the two values, times 100,
    // is the RH.
    auto es = [](double tk) { return std::pow(10.0, 9.4051 - 2353.0 / tk); };
    return 100.0 * es(t - d + 273.16) / es(t + 273.16);
}

TEST(CodeDewPointDepression, Bands) {
    struct C {
        double d;
        const char* code;
    };
    // Up to 5.0 the code is tenths (3.44 gives 34, 3.46 gives 35); 5.2 still gives "50"; 5.6 and
    // 6.4 give "56", whole degrees plus 50; 49.4 and above are capped at "99".
    const std::vector<C> cases = {{0.0, "00"},  {3.44, "34"}, {3.46, "35"}, {5.0, "50"},
                                  {5.2, "50"},  {5.6, "56"},  {6.4, "56"},  {10.0, "60"},
                                  {49.4, "99"}, {60.0, "99"}};
    const double t = 20.0;
    for (const C& c : cases) {
        // The RH is built from the depression, so this check guards the test inputs themselves, to
        // within 0.02.
        double rh = rhFor(t, c.d);
        // The depression the dew point gives must be the intended one.
        ASSERT_NEAR(dewPointDepression(t, rh), c.d, 0.02) << c.d;
        EXPECT_EQ(WMOSection::codeDewPointDepression(t, rh), c.code) << "d = " << c.d;
    }
    // No dew point: no depression.
    EXPECT_EQ(WMOSection::codeDewPointDepression(20, 0), "//");
    // A zero or NaN RH gives "//" in place of a depression.
    EXPECT_EQ(WMOSection::codeDewPointDepression(20, NaN), "//");
}

TEST(CodeWind, PartExamplesAndEdges) {
    struct C {
        double s, d;
        const char* group;
    };
    // 10 m/s is 19 kt; 275 degrees adds 500 to the speed, giving "27519"; 2.5 rounds to "36" and
    // 7.5 to "005", but 7.6 gives "010". Below half a knot is "00000", and 51.5 m/s from 5 degrees
    // gives "00600", a 100 kt speed plus 500.
    const std::vector<C> cases = {
        {10, 270, "27019"},   {10, 275, "27519"},   {10, 272.4, "27019"}, {10, 357.6, "36019"},
        {51.5, 5, "00600"},   {0.1, 123, "00000"},  {0.1, 3, "00000"},    {0, 275, "00000"},
        {10, 2, "36019"},     {10, 5, "00519"},     {10, 0, "36019"},     {10, 360, "36019"},
        {10, 2.5, "36019"},   {10, 7.5, "00519"},   {10, 7.6, "01019"},   {10, 355, "35519"},
        {10, 357.5, "35519"}, {10, 352.5, "35019"},
        // A north wind of 100 kt or more is still "36": "00" is calm only.
        {60, 2, "36116"},     {60, 358, "36116"},   {60, 0, "36116"}};
    for (const C& c : cases)
        EXPECT_EQ(WMOSection::codeWindGroup(c.s, c.d), c.group) << c.s << " m/s from " << c.d;
    // The second argument of codeWindSpeed goes in as shown; 900 and NaN speeds give "///", and a
    // NaN direction gives "//".
    EXPECT_EQ(WMOSection::codeWindSpeed(463.9, 10), "900");
    EXPECT_EQ(WMOSection::codeWindSpeed(900, 0), "///");
    EXPECT_EQ(WMOSection::codeWindSpeed(NaN, 0), "///");
    EXPECT_EQ(WMOSection::codeWindDirection(10, NaN), "//");
}

// Each speed tried is at least 1 m/s, so no group may be "00000", nor "00" with a third digit
// below 5.
TEST(CodeWind, NeverCodesCalmForAWind) {
    // "00" with no 500 added is calm (code table 0877); any wind that is not
    // calm must not code that way.
    for (double d = 0; d <= 360; d += 0.1)
        for (double s : {1.0, 10.0, 51.5, 60.0, 120.0}) {
            std::string g = WMOSection::codeWindGroup(s, d);
            ASSERT_EQ(g.size(), 5u);
            bool calmCode = g.compare(0, 2, "00") == 0 && g[2] < '5';
            ASSERT_FALSE(calmCode && g != "00000") << s << " m/s from " << d << ": " << g;
            ASSERT_NE(g, "00000") << s << " m/s from " << d;
        }
}

// (0, 0) counts as quadrant 1; a NaN latitude gives 7.
TEST(CodeQuadrant, AllQuadrants) {
    EXPECT_EQ(WMOSection::codeQuadrant(1, 1), "1");
    EXPECT_EQ(WMOSection::codeQuadrant(0, 0), "1");
    EXPECT_EQ(WMOSection::codeQuadrant(-1, 1), "3");
    EXPECT_EQ(WMOSection::codeQuadrant(-1, -1), "5");
    EXPECT_EQ(WMOSection::codeQuadrant(1, -1), "7");
    EXPECT_EQ(WMOSection::codeQuadrant(NaN, 0), "7");
}

TEST(CodeMarsden, PartExamplesQuadrantsAndLimits) {
    struct C {
        double lat, lon;
        const char* q;
        const char* code;
    };
    // 25.12 N 73.2 W gives "08053": square 080, then units digits 5 and 3. A quadrant that is not
    // a digit, a latitude above 90 or a NaN gives "/////".
    const std::vector<C> cases = {
        {25.12, -73.2, "7", "08053"}, {5, 5, "1", "03655"},     {-5, 5, "3", "33555"},
        {-5, -5, "5", "30055"},       {5, -5, "7", "00155"},    {85.3, -120, "7", "91350"},
        {85.3, 120, "1", "92450"},
        // Latitude 90 is in row 9 and longitude 180 in column 18.
        {90, 10, "1", "93500"},       {90, -10, "7", "90200"},  {-90, 10, "3", "62200"},
        {-90, -10, "5", "58900"},     {5, 180, "1", "01950"},   {5, -180, "7", "01850"},
        {-5, 180, "3", "31850"},      {-5, -180, "5", "31750"},
        // The square is that of the position rounded to tenths, as coded in
        // LaLaLa / LoLoLoLo: 9.96 N is 10.0 N, in the 10-20 N row.
        {9.96, 5, "1", "07205"},      {5, 9.96, "1", "03550"},  {-9.96, -5, "5", "33605"},
        {79.96, 5, "1", "93605"},     {5, 179.96, "1", "01950"},
        {5, 5, "x", "/////"},         {91, 5, "1", "/////"},    {NaN, 5, "1", "/////"}};
    for (const C& c : cases)
        EXPECT_EQ(WMOSection::codeMarsden(c.lat, c.lon, c.q), c.code)
            << c.lat << ", " << c.lon << " quadrant " << c.q;
}

TEST(AreaLetters, PacificAndAtlantic) {
    struct C {
        double lat, lon;
        const char* letters;
    };
    // Neighbouring cases fix the borders: at the equator 41 E gives PA and 40 E NT; at 30 N, 100.5
    // W gives PN and 99 W NT.
    const std::vector<C> cases = {{10, 145, "PA"}, {0, 41, "PA"},    {0, 40, "NT"},
                                  {25.1, -73.2, "NT"}, {8.75, -70.1, "PN"}, {9, -75, "NT"},
                                  {10, -84, "PN"}, {14, -85, "PN"},  {17.5, -90.5, "PN"},
                                  {30, -100.5, "PN"}, {30, -99, "NT"}, {0, 0, "NT"}};
    for (const C& c : cases)
        EXPECT_EQ(WMOSection::areaLetters(c.lat, c.lon), c.letters) << c.lat << ", " << c.lon;
}

TEST(LevelNumbers, DigitPairAndTwoDigits) {
    // codeDigitPair repeats the last digit (13 gives "33"); codeTwoDigits pads with a zero.
    EXPECT_EQ(WMOSection::codeDigitPair(0), "00");
    EXPECT_EQ(WMOSection::codeDigitPair(1), "11");
    EXPECT_EQ(WMOSection::codeDigitPair(9), "99");
    EXPECT_EQ(WMOSection::codeDigitPair(13), "33");
    EXPECT_EQ(WMOSection::codeTwoDigits(5), "05");
    EXPECT_EQ(WMOSection::codeTwoDigits(31), "31");
}

TEST(LevelLists, HasKindLastWindAndDedupe) {
    // 700 and 500 carry a wind speed and 300 does not, so the lowest wind pressure is 500; a list
    // without any wind, or an empty list, gives false.
    std::vector<Level> l = {
        HandLevels::make(K::Standard, {{V::Pressure, 700}, {V::WindSpeed, 5}}),
        HandLevels::make(K::Standard, {{V::Pressure, 300}}),
        HandLevels::make(K::Standard, {{V::Pressure, 500}, {V::WindSpeed, 5}})};
    EXPECT_TRUE(WMOSection::hasKind(l, K::Standard));
    EXPECT_FALSE(WMOSection::hasKind(l, K::Tropopause));
    double p = 0;
    ASSERT_TRUE(WMOSection::lastWindLevelPressure(l, p));
    EXPECT_EQ(p, 500);
    std::vector<Level> calm = {HandLevels::make(K::Standard, {{V::Pressure, 300}})};
    EXPECT_FALSE(WMOSection::lastWindLevelPressure(calm, p));
    EXPECT_FALSE(WMOSection::lastWindLevelPressure({}, p));

    auto pressures = [](const std::vector<Level>& v) {
        std::vector<double> out;
        for (const Level& x : v) {
            double q;
            x.value(V::Pressure, q);
            out.push_back(q);
        }
        return out;
    };
    // Of 1013.2, 1012.9 and 1012.8 only 1012.8 remains, and of 100.4 and 100 only 100; 99.99 stays
    // separate, and the result is in rising pressure.
    std::vector<Level> d = {HandLevels::make(K::GDLTemperature, {{V::Pressure, 1013.2}}),
                            HandLevels::make(K::GDLTemperature, {{V::Pressure, 850}}),
                            HandLevels::make(K::InversionTop, {{V::Pressure, 1012.9}}),
                            HandLevels::make(K::GDLRH, {{V::Pressure, 1012.8}}),
                            HandLevels::make(K::GDLRH, {{V::Pressure, 100.4}}),
                            HandLevels::make(K::GDLRH, {{V::Pressure, 100}}),
                            HandLevels::make(K::GDLRH, {{V::Pressure, 99.99}})};
    EXPECT_EQ(pressures(WMOSection::dedupeByPressure(d)),
              (std::vector<double>{99.99, 100, 850, 1012.8}));
}

TEST(WindIndicator, ByLastStandardWind) {
    struct C {
        int part;
        double top;     // lowest-pressure standard level with a wind
        const char* id;
    };
    const std::vector<C> cases = {{0, 250, "2"}, {0, 150, "1"}, {0, 100, "1"}, {0, 925, "9"},
                                  {0, 850, "8"}, {0, 700, "7"}, {0, 500, "5"}, {0, 400, "4"},
                                  {0, 300, "3"}, {0, 1000, "0"}, {2, 10, "1"}, {2, 20, "2"},
                                  {2, 30, "3"},  {2, 50, "5"},  {2, 70, "7"}};
    // All sixteen standard surfaces; those at or above the top pressure get a wind, so with top
    // 150 part 0 gives "1" like 100, and with top 250 it gives "2".
    const double all[] = {1000, 925, 850, 700, 500, 400, 300, 250, 200, 150,
                          100,  70,  50,  30,  20,  10};
    for (const C& c : cases) {
        HandLevels h;
        for (double p : all) {
            if (p >= c.top)
                h.add(K::Standard, {{V::Pressure, p}, {V::WindSpeed, 5}, {V::WindDirection, 90}});
            else
                h.add(K::Standard, {{V::Pressure, p}});
        }
        EXPECT_EQ(WMOSection(h.levels(), c.part).windIndicator(), c.id)
            << "part " << c.part << " winds to " << c.top;
    }
    HandLevels none;
    none.add(K::Standard, {{V::Pressure, 500}});
    // Only a non-standard level carries a wind, so parts 0 and 1 both give "/", as does a section
    // with null levels.
    none.add(K::GDLWindSpeed, {{V::Pressure, 400}, {V::WindSpeed, 5}, {V::WindDirection, 90}});
    EXPECT_EQ(WMOSection(none.levels(), 0).windIndicator(), "/");
    EXPECT_EQ(WMOSection(none.levels(), 1).windIndicator(), "/");
    EXPECT_EQ(WMOSection(nullptr, 0).windIndicator(), "/");
}

}  // namespace
