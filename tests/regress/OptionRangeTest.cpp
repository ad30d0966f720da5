// Option values beyond the int range, as a configuration file may hold them
// (1e300 is a finite number and reads as such), where the processing takes
// an option as a whole number: the satellite limit, the RH sensor choice
// and the TEMP message type. Converting such a value to int was undefined
// behaviour; the limit now saturates and the message type falls back to 0,
// as for a value that is not a number.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../../fuzz/SoundingChain.h"
#include "XmlRegistry.h"

namespace {

std::string fixture(const std::string& name)
{
    std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string kHugeConfig =
    std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/regress/config-huge-values.xml";

} // namespace

TEST(OptionRange, HugeSatelliteLimitFromTheFileRemovesEveryTestedWindPoint)
{
    const std::string sounding = fixture("run/lofta_100.txt");
    ASSERT_FALSE(sounding.empty());
    const SoundingChain::Outcome plain = SoundingChain::run(sounding, "");
    ASSERT_TRUE(plain.hasData);
    ASSERT_GT(plain.qcWindPoints, 10);

    XmlRegistry registry(kHugeConfig, "");
    ASSERT_EQ(registry.status(), 0);
    const SoundingChain::Outcome huge = SoundingChain::run(sounding, "", {}, &registry);
    ASSERT_TRUE(huge.hasData);
    // No count reaches the limit: only the first common point, which the
    // check never tests, stays.
    EXPECT_LE(huge.qcWindPoints, 1);
    EXPECT_TRUE(huge.hasMessage);
}

TEST(OptionRange, HugeMessageTypeFromTheFileCodesAsTypeZero)
{
    setenv("TZ", "GMT0", 1);
    const std::string sounding = fixture("run/pirl_short.txt");
    ASSERT_FALSE(sounding.empty());
    XmlRegistry registry(kHugeConfig, "");
    ASSERT_EQ(registry.status(), 0);
    const SoundingChain::Outcome huge = SoundingChain::run(sounding, "", {}, &registry);
    const SoundingChain::Outcome zero = SoundingChain::run(
        sounding, "", {{"WindSats", 1e300}, {"RHchoice", -1e300}, {"TempMsgType", 0}});
    ASSERT_TRUE(huge.hasMessage);
    ASSERT_TRUE(zero.hasMessage);
    EXPECT_NE(zero.message.find("TTAA"), std::string::npos) << zero.message;
    EXPECT_EQ(huge.message, zero.message);
}
