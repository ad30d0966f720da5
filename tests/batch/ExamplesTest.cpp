// The bundled example soundings through the built TreskQC program: the
// coded messages have the expected parts, and their standard surfaces agree
// with the profile the examples were made from, or with the published
// TEMP of the real sounding.

#include <cmath>
#include <regex>

#include "BatchTest.h"
#include "TempDecoder.h"

namespace {

class ExamplesTest : public BatchTest {};

TEST_F(ExamplesTest, DropsondeIsCodedAsTempDropPartsAandB)
{
    const ProcessResult r = run({"-i", dropExample(), "-w"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const TempDecoder message(r.out);
    EXPECT_EQ(message.markers, (std::vector<std::string>{"XXAA", "XXBB"})) << r.out;
    // Every part ends with "=".
    EXPECT_EQ(message.parts.at("XXAA").back(), "=");
    EXPECT_EQ(message.parts.at("XXBB").back(), "=");

    // Heights and temperatures of the generating profile at the standard
    // surfaces (hydrostatic over virtual temperature from 1012 hPa at sea
    // level, see examples/make_soundings.py).
    struct Truth {
        double p, z, t;
    };
    const std::vector<Truth> truth = {
        {1000, 104.6, 23.16}, {925, 780.1, 17.76}, {850, 1501.2, 15.54}, {700, 3116.7, 5.04},
        {500, 5775.3, -12.24}, {400, 7444.4, -23.09}, {300, 9493.7, -36.41},
        {250, 10735.5, -44.48}, {200, 12198.4, -52.70}, {150, 14054.7, -52.70},
    };
    const std::vector<StandardLevel> levels = message.partA();
    ASSERT_FALSE(levels.empty());
    EXPECT_NEAR(levels[0].pressure, 1012, 1.5);  // the surface
    for (const Truth& t : truth) {
        const StandardLevel* l = nullptr;
        for (const StandardLevel& s : levels)
            if (s.pressure == t.p) l = &s;
        ASSERT_NE(l, nullptr) << t.p;
        ASSERT_TRUE(l->hasHeight && l->hasTemperature) << t.p;
        // coded in whole metres or decametres; hydrostatic constants differ
        EXPECT_NEAR(l->height, t.z, 10.0 + 0.002 * t.z) << t.p;
        EXPECT_NEAR(l->temperature, t.t, 0.5) << t.p;
    }
}

TEST_F(ExamplesTest, UpsondeIsCodedAsTempWithPartsCandD)
{
    write("tresk.xml", configText({{"TempMsgType", "0.000000"}}));
    const ProcessResult r = run({"-i", upExample(), "-w"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const TempDecoder message(r.out);
    EXPECT_EQ(message.markers, (std::vector<std::string>{"TTAA", "TTBB", "TTCC", "TTDD"}))
        << r.out;
    // Part C holds the 70 hPa surface (the ascent ends near 65 hPa).
    const std::vector<std::string>& c = message.parts.at("TTCC");
    ASSERT_GE(c.size(), 3u);
    EXPECT_EQ(c[2].substr(0, 2), "70") << r.out;
}

// The 83746 (Rio de Janeiro) ascent of 2023-02-23 00 UTC, whose published
// TTAA examples/real/truth.json gives level by level.
TEST_F(ExamplesTest, RealSoundingAgreesWithItsPublishedTemp)
{
    write("tresk.xml", configText({{"TempMsgType", "0.000000"}, {"BSN", "83746"}}));
    const ProcessResult r = run({"-i", realExample(), "-w"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const TempDecoder message(r.out);
    // It ends at 83.6 hPa, so parts C and D follow.
    EXPECT_EQ(message.markers, (std::vector<std::string>{"TTAA", "TTBB", "TTCC", "TTDD"}));
    const std::vector<std::string>& a = message.parts.at("TTAA");
    // Day 23 (+50: knots), 00 UTC, winds up to 100 hPa; station; surface.
    ASSERT_GE(a.size(), 5u);
    EXPECT_EQ(a[0] + " " + a[1] + " " + a[2] + " " + a[3] + " " + a[4],
              "73001 83746 99017 25838 15003");

    const std::string truth = ProcessRunner::readAll(source("examples/real/truth.json"));
    const std::string::size_type begin = truth.find("\"mandatory\"");
    const std::string::size_type end = truth.find(']', begin);
    ASSERT_NE(begin, std::string::npos);
    const std::string mandatory = truth.substr(begin, end - begin);

    auto number = [](const std::string& object, const std::string& key) {
        const std::regex re("\"" + key + "\": (-?[0-9.]+)");
        std::smatch m;
        return std::regex_search(object, m, re) ? std::stod(m[1]) : NAN;
    };
    const std::vector<StandardLevel> levels = message.partA();
    int compared = 0;
    for (std::string::size_type p = mandatory.find('{'); p != std::string::npos;
         p = mandatory.find('{', p + 1)) {
        const std::string object = mandatory.substr(p, mandatory.find('}', p) - p);
        const double pressure = number(object, "p");
        const StandardLevel* l = nullptr;
        for (const StandardLevel& s : levels)
            if (s.pressure == pressure) l = &s;
        ASSERT_NE(l, nullptr) << pressure;
        ASSERT_TRUE(l->hasHeight && l->hasTemperature && l->hasDepression && l->hasWind)
            << pressure;
        EXPECT_NEAR(l->height, number(object, "z"), 25.0) << pressure;
        EXPECT_NEAR(l->temperature, number(object, "t"), 0.6) << pressure;
        EXPECT_NEAR(l->depression, number(object, "dd"), 1.0) << pressure;
        double dd = std::fabs(l->direction - number(object, "dir"));
        if (dd > 180) dd = 360 - dd;
        EXPECT_LE(dd, 10.0) << pressure;
        EXPECT_NEAR(l->speed, number(object, "speed_kt"), 3.0) << pressure;
        ++compared;
    }
    EXPECT_EQ(compared, 11);  // 1000 to 100 hPa
}

}  // namespace
