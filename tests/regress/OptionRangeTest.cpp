// Option values beyond the int range (1e300 is a finite number), where the
// processing takes an option as a whole number: the satellite limit, the RH
// sensor choice and the TEMP message type. Converting such a value to int
// was undefined behaviour; the limit now saturates and the message type
// falls back to 0, as for a value that is not a number. A configuration
// file holding them is refused (the values lie outside the options' ranges).

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../../fuzz/SoundingChain.h"
#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "../support/CodingTime.h"

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The "Data," lines of a CSV output (the attribute lines list the options,
// an override included).
std::string dataLines(const std::string& csv)
{
    std::istringstream in(csv);
    std::string line, out;
    while (std::getline(in, line))
        if (line.compare(0, 5, "Data,") == 0)
            out += line + "\n";
    return out;
}

const std::string kHugeConfig =
    std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/regress/config-huge-values.xml";

} // namespace

TEST(OptionRange, HugeSatelliteLimitRemovesEveryTestedWindPoint)
{
    const std::string sounding = fixture("run/lofta_100.txt");
    ASSERT_FALSE(sounding.empty());
    const SoundingChain::Outcome plain = SoundingChain::run(sounding, "");
    ASSERT_TRUE(plain.hasData);
    ASSERT_GT(plain.qcWindPoints, 10);

    const SoundingChain::Outcome huge = SoundingChain::run(sounding, "", {{"WindSats", 1e300}});
    ASSERT_TRUE(huge.hasData);
    // No count reaches the limit: only the first common point, which the
    // check never tests, stays.
    EXPECT_LE(huge.qcWindPoints, 1);
    EXPECT_TRUE(huge.hasMessage);
}

TEST(OptionRange, HugeMessageTypeCodesAsTypeZero)
{
    setenv("TZ", "GMT0", 1);
    const std::string sounding = fixture("run/pirl_short.txt");
    ASSERT_FALSE(sounding.empty());
    const SoundingChain::Outcome huge = SoundingChain::run(
        sounding, "", {{"WindSats", 1e300}, {"RHchoice", -1e300}, {"TempMsgType", 1e300}});
    const SoundingChain::Outcome zero = SoundingChain::run(
        sounding, "", {{"WindSats", 1e300}, {"RHchoice", -1e300}, {"TempMsgType", 0}});
    ASSERT_TRUE(huge.hasMessage);
    ASSERT_TRUE(zero.hasMessage);
    EXPECT_NE(zero.message.find("TTAA"), std::string::npos) << zero.message;
    EXPECT_EQ(withoutCodingTime(huge.message), withoutCodingTime(zero.message));
}

// A configuration file cannot give such values: each lies outside its
// option's range, is refused, and the option keeps its built-in default.
TEST(OptionRange, HugeValuesFromTheFileAreRefused)
{
    setenv("TZ", "GMT0", 1);
    const std::string sounding = fixture("run/pirl_short.txt");
    ASSERT_FALSE(sounding.empty());
    XmlRegistry registry(kHugeConfig, "");
    ASSERT_EQ(registry.status(), 0);
    {
        StandardConfigSet set(&registry);
        EXPECT_EQ(set.refusalTexts(),
                  (std::vector<std::string>{"RHchoice is -1e+300, outside its range 0 to 2",
                                            "TempMsgType is 1e+300, outside its range 0 to 2",
                                            "WindSats is 1e+300, outside its range 1 to 24"}));
    }
    const SoundingChain::Outcome fromFile = SoundingChain::run(sounding, "", {}, &registry);
    const SoundingChain::Outcome plain = SoundingChain::run(sounding, "");
    ASSERT_TRUE(plain.hasMessage);
    EXPECT_EQ(withoutCodingTime(fromFile.message), withoutCodingTime(plain.message));
    EXPECT_EQ(dataLines(fromFile.csvText), dataLines(plain.csvText));
}

// An operator's launch override far outside the range of its variable
// (tests/fixtures/regress/settings-rh-override.bin, found by fuzz_settings:
// "launchRhOverride" 2.6295638004088163e+207 and "TdryOffset" 0.5 on
// run/lofta_100.txt) became a flagged launch point that the limit checks
// keep; the RH smoothing spread it over the profile and the CSV output got
// an RH of 1e188 and an infinite dew point. Such an override now counts as
// not given, like one that is absent.
TEST(OptionRange, OverrideOutsideItsRangeIsNotApplied)
{
    const std::string sounding = fixture("run/lofta_100.txt");
    ASSERT_FALSE(sounding.empty());
    struct Case {
        const char* name;
        double value;
    } cases[] = {
        {"launchRhOverride", 2.6295638004088163e+207}, {"launchRhOverride", 150.0},
        {"launchPresOverride", 1e200}, {"launchTdryOverride", -1e200},
        {"launchWspdOverride", 1e200}, {"launchLatOverride", 1e200},
        {"sfcPresOverride", 5000.0}, {"launchAltOverride", 1e200},
        {"sfcAltOverride", -1e200},
    };
    const SoundingChain::Outcome plain = SoundingChain::run(sounding, "", {{"TdryOffset", 0.5}});
    ASSERT_TRUE(plain.hasMessage);
    ASSERT_NE(dataLines(plain.csvText), "");
    for (const Case& c : cases) {
        const SoundingChain::Outcome out =
            SoundingChain::run(sounding, "", {{c.name, c.value}, {"TdryOffset", 0.5}});
        ASSERT_TRUE(out.hasData) << c.name;
        EXPECT_EQ(SoundingChain::nonFiniteDataLine(out.csvText), "") << c.name;
        // The same data and message as without the override.
        EXPECT_EQ(dataLines(out.csvText), dataLines(plain.csvText)) << c.name << " " << c.value;
        EXPECT_EQ(withoutCodingTime(out.message), withoutCodingTime(plain.message))
            << c.name << " " << c.value;
    }
    // An override within the range still takes effect.
    const SoundingChain::Outcome within =
        SoundingChain::run(sounding, "", {{"launchRhOverride", 55.0}, {"TdryOffset", 0.5}});
    EXPECT_NE(dataLines(within.csvText), dataLines(plain.csvText));
}
