#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "levels/Levels.h"
#include "data/MessageLog.h"
#include "ProfileSounding.h"
#include "qc/QCEngine.h"
#include "config/Registry.h"
#include "input/SoundingFile.h"
#include "sounding/SoundingHeader.h"
#include "config/StandardConfigSet.h"
#include "../support/RealSoundings.h"
#include "../support/TestEnvironment.h"

TEST(RealSoundingLevelsTest, StandardLevelsOfAnAscentMatchItsReportedHeights)
{
    const std::string path = RealSoundings::path("arm_sgp_20190101_0532.csv");
    if (path.empty())
        GTEST_SKIP() << RealSoundings::missing("arm_sgp_20190101_0532.csv");
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    Registry registry;
    StandardConfigSet config(&registry);
    MessageLog log;
    QCEngine engine(SoundingFile::open(path, in), &config, &log);
    ASSERT_TRUE(engine.isLoaded());
    engine.process(nullptr);
    SoundingHeader header = engine.launchHeader();
    ASSERT_TRUE(header.ascending);
    double sfc = -999;
    engine.surfaceAltitude(sfc);
    Levels lv(nullptr, engine.series("QCPres"), engine.series("QCTdry"), engine.series("QCRH"),
              engine.series("QCWspd"), engine.series("QCWdir"), engine.series("QCU"),
              engine.series("QCV"), engine.altitudeSeries(), engine.series("QCLat"),
              engine.series("QCLon"), engine.series("QCDz"), 1, 10, 10, 2.5, 10, true, 0, 60,
              sfc);

    // Heights (m), temperatures (deg C) and wind speeds (m/s) of the file's
    // own mandatory levels.
    struct Mandatory {
        double p, z, t, speed;
    };
    const Mandatory truth[] = {
        {925, 821.6, -8.57, 10.68},   {850, 1475.1, -8.95, 7.26},   {700, 3025.4, -2.28, 14.58},
        {500, 5607.2, -17.89, 35.3},  {400, 7240.1, -29.47, 42.0},  {300, 9222.3, -44.51, 49.1},
        {250, 10422.7, -52.43, 56.3}, {200, 11835.2, -56.66, 56.6}, {150, 13663.7, -54.79, 52.15},
        {100, 16235.8, -61.06, 40.0}, {70, 18444.4, -63.22, 24.17}, {50, 20526.3, -62.76, 19.24},
        {30, 23652.6, -65.82, 11.9}};
    for (const Mandatory& m : truth) {
        auto l = lv.selectKind(LevelKind::Standard, m.p, m.p + 1e-6, true);
        ASSERT_EQ(l.size(), 1u) << m.p;
        EXPECT_NEAR(val(l[0], LevelVariable::Altitude), m.z, 20.0) << m.p;
        EXPECT_NEAR(val(l[0], LevelVariable::Temperature), m.t, 1.0) << m.p;
        EXPECT_NEAR(val(l[0], LevelVariable::WindSpeed), m.speed, 1.0) << m.p;
    }
    // The 1000 hPa surface lies below the station (987 hPa at 314.8 m).
    auto l1000 = lv.selectKind(LevelKind::Standard, 1000, 1000.0001, true);
    ASSERT_EQ(l1000.size(), 1u);
    EXPECT_NEAR(val(l1000[0], LevelVariable::Altitude), 314.8 - 29.27 * 272 * std::log(1000 / 987.0),
                5.0);
    // The first tropopause lies near 200 hPa (the coldest point of the
    // troposphere, -59 deg C at 216 hPa).
    auto tp = lv.selectKind(LevelKind::Tropopause, 150, 300, true);
    ASSERT_FALSE(tp.empty());
    EXPECT_NEAR(val(tp.back(), LevelVariable::Pressure), 216, 10);   // ascending pressure: the last is the lowest one
}

// A real sounding that is not in the tree fails the test that reads it,
// naming the file, whatever the environment says.
TEST(RealSoundingLevelsTest, MissingDataFailsTheTest)
{
    TestEnvironment env;
    env.unset("CI");
    EXPECT_TRUE(RealSoundings::path("no_such_sounding.csv").empty());
    EXPECT_FALSE(RealSoundings::path("arm_sgp_20190101_0532.csv").empty());
    EXPECT_NONFATAL_FAILURE(RealSoundings::missing("no_such_sounding.csv"),
                            "tests/fixtures/real/no_such_sounding.csv");
}
