// Step "setting overrides" (LaunchOverrides).

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/MetHelpers.h"
#include "QCTestRig.h"

// Without a launch point, a pressure override leaves pressure data alone. The empty latitude
// series gets a new point at x = -1, carrying the override and flags 1 | 4.
TEST(Overrides, LaunchPointOnlyOrNewPointInEmptySeries)
{
    StepRig rig(false, false);   // no launch observations
    rig.define("launchPresOverride", 777);
    rig.define("launchLatOverride", 12.5);
    const std::vector<double> before = ys(rig.s("QCPres"));
    rig.engine->setOverrides();
    EXPECT_EQ(ys(rig.s("QCPres")), before) << "data but no launch point: unchanged";
    DataSeries* lat = rig.s("QCLat");   // empty: no launch position in the file
    ASSERT_EQ(lat->size(), 1);
    EXPECT_EQ(lat->x(0), -1.0);
    EXPECT_EQ(lat->y(0), 12.5);
    EXPECT_EQ(lat->flags(0), 1 | 4);
}

// A speed override alone changes only QCWspd, so u and v keep the components of speed 5 and
// direction 90. Once the direction is also defined, u and v are rebuilt from 10 and 180.
TEST(Overrides, LaunchValueReplacedAndWindComponentsFollowOnlyBothOverrides)
{
    StepRig rig;
    rig.define("launchTdryOverride", -30);
    rig.define("launchWspdOverride", 10);
    rig.engine->setOverrides();
    DataSeries* t = rig.s("QCTdry");
    EXPECT_EQ(t->y(0), -30);
    EXPECT_EQ(t->flags(0), 1 | 4);
    EXPECT_EQ(rig.s("QCWspd")->y(0), 10);
    double u = 0, v = 0;
    windComponents(5, 90, u, v);
    EXPECT_NEAR(rig.s("QCU")->y(0), u, 1e-12) << "speed alone leaves u and v";

    rig.define("launchWdirOverride", 180);
    rig.engine->setOverrides();
    windComponents(10, 180, u, v);
    EXPECT_NEAR(rig.s("QCU")->y(0), u, 1e-12);
    EXPECT_NEAR(rig.s("QCV")->y(0), v, 1e-12);
    EXPECT_TRUE(rig.s("QCV")->testFlags(0, 1 | 4));
}

TEST(Overrides, OneSidedWindOverrideWithoutWindsKeepsTheFourInStep)
{
    // A sounding without winds, and only a speed override: before the fix
    // "QCWspd" alone got a point and the final smoothing indexed past the
    // end of the empty components.
    std::string csv = tinyCsv(false, {0, 1, 2, 3, 4, 5});
    // Blanks every ",5,90," wind field, leaving a sounding with no winds.
    for (size_t k; (k = csv.find(",5,90,")) != std::string::npos;) csv.replace(k, 6, ",,,");
    QCRig rig(csv);
    rig.define("launchWspdOverride", 7);
    // After full processing, the four wind series have equal sizes, all zero.
    rig.engine->process(nullptr);
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"})
        EXPECT_EQ(rig.s(n)->size(), rig.s("QCWspd")->size()) << n;
    EXPECT_EQ(rig.s("QCWspd")->size(), 0) << "a lone launch wind is not kept";

    QCRig both(csv);
    both.define("launchWspdOverride", 7);
    both.define("launchWdirOverride", 270);
    // With both speed and direction overrides, setOverrides gives each empty wind series exactly
    // one launch point.
    both.engine->initializeQC();
    ASSERT_EQ(both.s("QCWspd")->size(), 0);
    both.engine->setOverrides();
    for (const char* n : {"QCWspd", "QCWdir", "QCU", "QCV"}) {
        ASSERT_EQ(both.s(n)->size(), 1) << n;
        EXPECT_EQ(both.s(n)->flags(0), 1 | 4) << n;
    }
    // Speed 7 at direction 270 puts all of the wind into u, so u is 7 within 1e-4.
    EXPECT_NEAR(both.s("QCU")->y(0), 7, 1e-4);
}
