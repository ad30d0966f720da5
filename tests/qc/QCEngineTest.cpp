// The engine itself: a file that does not load, and the accessors of the
// loaded sounding (surface altitude, launch header with its overrides).

#include <string>

#include <gtest/gtest.h>

#include "QCTestRig.h"
#include "sounding/SoundingHeader.h"

TEST(Loading, InvalidFileLeavesNoSeriesAndProcessIsHarmless)
{
    QCRig rig("");
    EXPECT_FALSE(rig.engine->isLoaded());
    EXPECT_EQ(rig.s("QCPres"), nullptr);
    EXPECT_EQ(rig.engine->altitudeSeries(), nullptr);
    rig.engine->process(nullptr);
    std::string text = "x";
    EXPECT_FALSE(rig.engine->failureText(text));
    EXPECT_EQ(text, "");
}

TEST(Accessors, SurfaceAltitudeAndLaunchHeaderOverrides)
{
    StepRig rig;
    double h = -1;
    EXPECT_TRUE(rig.engine->surfaceAltitude(h));
    EXPECT_EQ(h, 0);
    rig.define("sfcAltOverride", 12);
    rig.engine->surfaceAltitude(h);
    EXPECT_EQ(h, 12);
    rig.define("launchAltOverride", 9000);
    SoundingHeader hdr = rig.engine->launchHeader();
    EXPECT_EQ(hdr.launchAltitude, 9000);
    EXPECT_EQ(hdr.callSign, "CALL");
    EXPECT_EQ(rig.engine->header().launchAltitude, 5500) << "the file's header is untouched";

    StepRig up(true);
    up.engine->surfaceAltitude(h);
    EXPECT_EQ(h, 5500);
}
