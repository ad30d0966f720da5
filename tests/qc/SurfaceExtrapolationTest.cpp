// The surface extrapolation of a drop that reached the ground
// (SurfaceExtrapolation).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QCTestRig.h"

TEST(SurfaceExtrapolation, DefaultFallRateWithoutTemperature)
{
    StepRig rig;
    // No temperature and no vertical velocity remain, so the default fall rate is used: 6.48 m
    // over 0.54 s is 12 m/s.
    fill(rig.s("QCPres"), {{0, 990}, {10, 1000}});
    rig.s("QCTdry")->clear();
    rig.s("QCDz")->clear();
    fill(rig.s("QCRH"), {{0, 80}, {10, 80}});
    // Wind-only records can take "QCTime" past the surface time.
    fill(rig.s("QCTime"), {{-1, -1, 1}, {0, 0}, {10, 10}, {20, 20}});
    // The surface point goes at 10 + 0.54 s with pressure 1000 + 6.48 / 8.7 ≈ 1000.74 hPa and flag
    // 2; the log rounds each value to one decimal.
    rig.engine->surfaceExtrapolation();
    DataSeries* p = rig.s("QCPres");
    ASSERT_EQ(p->size(), 3);
    EXPECT_DOUBLE_EQ(p->x(2), 10.54);
    EXPECT_NEAR(p->y(2), 1000 + 6.48 / 8.7, 1e-9);
    EXPECT_EQ(p->flags(2), 2);
    EXPECT_EQ(rig.s("QCTdry")->size(), 0) << "no temperature point appended";
    EXPECT_EQ(rig.s("QCRH")->flags(2), 2);
    const std::vector<std::string> lines = rig.lines("Surface Observation");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "Extrapolated surface time: 10.5s");
    EXPECT_EQ(lines[1], "Fall distance from last frame: 6.5m");
    EXPECT_EQ(lines[2], "Extrapolated surface pressure: 1000.7mb");
    EXPECT_EQ(lines[3], "Extrapolated surface rh: 80.0%");
    DataSeries* time = rig.s("QCTime");
    // 10.54 is inserted between 10 and the later wind-only 20 s rather than appended.
    EXPECT_EQ(xs(time), (std::vector<double>{-1, 0, 10, 10.54, 20})) << "kept in time order";
    EXPECT_EQ(time->flags(3), 2);
}

TEST(SurfaceExtrapolation, NoThermodynamicDataDoesNothing)
{
    StepRig rig;
    for (const char* n : {"QCPres", "QCTdry", "QCRH"}) rig.s(n)->clear();
    // With all three thermodynamic series empty there is no last frame to extrapolate from.
    const int times = rig.s("QCTime")->size();
    rig.engine->surfaceExtrapolation();   // read index -1 before the fix
    EXPECT_EQ(rig.s("QCTime")->size(), times);
    EXPECT_TRUE(rig.lines("Surface Observation").empty());
}
