// The Main page's override fields typed into in the shown window and
// RECOMPUTE clicked: a text that is not wholly a number in the range of its
// quantity is refused with the field and the range named (nothing is
// recomputed); an override that cannot reach the sounding is said, and one
// that reached it is not.

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

#include "ShownSounding.h"
#include "config/ConfigSet.h"
#include "data/DataSeries.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"
#include "run/ProcessingRun.h"
#include "sounding/SeriesName.h"
#include "wmo/WMOMessage.h"

namespace {

struct OverrideCase {
    int row;
    const char* typed;
    bool recomputed;
    const char* said;   // part of the message; empty: no message
};

class OverrideFieldsTest : public ShownSounding {
protected:
    // The last level of the message's 21212 section (the winds by
    // pressure) as "PPP dddff", from its groups "nnPPP dddff": the launch
    // level of a dropsonde.
    static std::string lastWindLevel(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const std::string& line : lines) all += line + " ";
        std::istringstream words(all);
        std::vector<std::string> groups;
        bool inWinds = false;
        for (std::string w; words >> w;) {
            if (w == "21212") {
                inWinds = true;
                groups.clear();
            } else if (inWinds && (w == "31313" || w == "=")) {
                break;
            } else if (inWinds) {
                groups.push_back(w);
            }
        }
        if (groups.size() < 2) return "";
        return groups[groups.size() - 2].substr(2) + " " + groups.back();
    }

    static void type(QLineEdit* edit, const char* text) { retype(edit, text); }
};

TEST_F(OverrideFieldsTest, OnlyWholeNumbersInRangeAreTakenAndNoEffectIsSaid)
{
    const OverrideCase cases[] = {
        {TabMain::SurfacePressure, "1O12", false,
         "Surface Pressure (mb) override: \"1O12\" is not a number from 1 to 1200."},
        {TabMain::LaunchPressure, "1013.5hPa", false,
         "Launch Pressure (mb) override: \"1013.5hPa\" is not a number from 1 to 1200."},
        {TabMain::LaunchRH, "2.6e207", false, "Launch RH (%) override: \"2.6e207\" is not a number"},
        {TabMain::LaunchTemperature, "12,5", false, "Launch Temperature (deg C) override"},
        {TabMain::EndOfDrop, "-5", false, "End of drop time (s) override: \"-5\" is not a number"},
        {TabMain::LaunchLongitude, "nan", false, "from -180 to 180"},
        {TabMain::LaunchWindSpeed, "12", true,
         "The Launch Wind Speed (m/s) override had no effect: a launch wind is taken only from "
         "both a speed and a direction."},
        {TabMain::LaunchWindDirection, "100", true,
         "The Launch Wind Direction (deg) override had no effect"},
        {TabMain::SurfacePressure, " 1012 ", true, ""},
    };
    for (const OverrideCase& c : cases) {
        SCOPED_TRACE(c.typed);
        CLoftaEdView* view = openShown(dropPath());
        ASSERT_NE(view, nullptr);
        TabMain& page = view->mainPage();
        ProcessingRun* run = view->document()->processingRun();
        const int generation = run->qcGeneration();
        const std::vector<std::string> message = run->wmoMessage()->lines();
        type(page.overrideEdit(c.row), c.typed);
        DialogScript::clearMessages();
        clickButton(page.recomputeButton());

        EXPECT_EQ(run->qcGeneration() != generation, c.recomputed);
        double value = 0.0;
        const bool defined =
            view->document()->configSet()->getNumeric(TabMain::overrideOption(c.row), value);
        EXPECT_EQ(defined, c.recomputed);
        if (!c.recomputed) {
            EXPECT_EQ(run->wmoMessage()->lines(), message);
            EXPECT_EQ(QApplication::focusWidget(), page.overrideEdit(c.row));
        }
        if (*c.said) {
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_NE(messages()[0].find(c.said), std::string::npos) << messages()[0];
        } else {
            EXPECT_TRUE(messages().empty()) << messages()[0];
        }
        application.reset();
        flushDeletes();
    }
}

// The Main page of a drop and of an ascent, used in the shown window: a
// click on a height box changes the box and its option only where the
// sounding has a use for it, and typing reaches only the override edits in
// use ("Hit surface?", "Surface Altitude Unknown" and the surface overrides
// are a dropsonde's alone). The surface rows show the surface the
// processing found, anew after RECOMPUTE, while the launch rows keep the
// file's values.
TEST_F(OverrideFieldsTest, AnAscentLeavesTheSurfaceControlsUnusedAndTheSurfaceRowsShowResults)
{
    struct Case {
        const char* name;
        std::string path;
        bool ascending;
        // The surface altitude shown when the sounding opens and after a
        // RECOMPUTE with "250" typed as a drop's surface altitude: the typed
        // surface of a drop, the launch point of an ascent.
        const char* openedAltitude;
        const char* recomputedAltitude;
    };
    const Case cases[] = {
        {"drop", dropPath(), false, "0.0", "250.0"},
        {"ascent", pirlPath(), true, "220.0", "220.0"},
    };
    auto shown = [](QLineEdit* field) { return field->text().toStdString(); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openShown(c.path);
        ASSERT_NE(view, nullptr);
        TabMain& page = view->mainPage();
        ConfigSet* config = view->document()->configSet();
        ProcessingRun* run = view->document()->processingRun();
        ASSERT_EQ(run->launchHeader().ascending, c.ascending);
        const bool dropsonde = !c.ascending;

        struct BoxUse {
            QCheckBox* box;
            const char* option;
            bool used;
        };
        const BoxUse boxes[] = {{page.hitSurfaceBox(), "DropsondeHitSfc", dropsonde},
                                {page.heightsMissingBox(), "SetHtsMissing", true},
                                {page.surfaceAltitudeUnknownBox(), "SfcAltUnknown", dropsonde}};
        for (const BoxUse& b : boxes) {
            SCOPED_TRACE(b.option);
            EXPECT_EQ(b.box->isEnabled(), b.used);
            const bool checked = b.box->isChecked();
            double before = -1.0, after = -1.0;
            ASSERT_TRUE(config->getNumeric(b.option, before));
            clickButton(b.box);
            ASSERT_TRUE(config->getNumeric(b.option, after));
            EXPECT_EQ(b.box->isChecked(), b.used ? !checked : checked);
            EXPECT_EQ(after, b.used ? 1.0 - before : before);
            // Back as it was, for the recompute below.
            if (b.box->isChecked() != checked) clickButton(b.box);
            EXPECT_EQ(b.box->isChecked(), checked);
        }

        for (int row : {TabMain::SurfacePressure, TabMain::SurfaceAltitude,
                        TabMain::LaunchPressure, TabMain::LaunchAltitude}) {
            SCOPED_TRACE(row);
            const bool used = dropsonde || (row != TabMain::SurfacePressure &&
                                            row != TabMain::SurfaceAltitude);
            EXPECT_EQ(page.overrideEdit(row)->isEnabled(), used);
            EXPECT_EQ(page.clearButton(row)->isEnabled(), used);
            type(page.overrideEdit(row), "7");
            EXPECT_EQ(shown(page.overrideEdit(row)), used ? "7" : "");
            type(page.overrideEdit(row), "");
        }

        const std::string launchPressure = shown(page.reportedField(TabMain::LaunchPressure));
        const std::string launchAltitude = shown(page.reportedField(TabMain::LaunchAltitude));
        EXPECT_EQ(shown(page.reportedField(TabMain::SurfaceAltitude)), c.openedAltitude);
        type(page.overrideEdit(TabMain::SurfaceAltitude), "250");
        DialogScript::clearMessages();
        clickButton(page.recomputeButton());
        EXPECT_TRUE(messages().empty()) << messages()[0];

        EXPECT_EQ(shown(page.reportedField(TabMain::SurfaceAltitude)), c.recomputedAltitude);
        double pressure = 0.0;
        char expected[64] = "";
        if (run->surfacePressure(pressure))
            std::snprintf(expected, sizeof expected, "%.1f", pressure);
        EXPECT_EQ(shown(page.reportedField(TabMain::SurfacePressure)), expected);
        EXPECT_EQ(*expected != 0, dropsonde) << "an ascent has no surface pressure";
        EXPECT_EQ(shown(page.reportedField(TabMain::LaunchPressure)), launchPressure);
        EXPECT_EQ(shown(page.reportedField(TabMain::LaunchAltitude)), launchAltitude);
        application.reset();
        flushDeletes();
    }
}

// A launch wind typed as a speed and a direction replaces the launch wind
// of the bundled dropsonde: its components are the given wind's, the speed
// and direction rebuilt from them are the given ones, and neither override
// is said to have had no effect. Directions below 270 degrees (whose
// components' angle goes past half a turn, so that the direction rebuilt
// from them is not bit for bit the given one) and one above.
TEST_F(OverrideFieldsTest, ALaunchWindOfSpeedAndDirectionTakesEffectAndIsNotSaidToHaveNone)
{
    struct WindCase {
        const char* speed;
        const char* direction;
        // The launch level's wind groups of the message: 120 hPa, the
        // direction to 5 degrees, knots at 1.94 kt per m/s.
        const char* launchLevel;
    };
    const WindCase cases[] = {{"12", "100", "120 10023"},
                              {"7.5", "0", "120 36015"},
                              {"20", "269.5", "120 27039"},
                              {"12", "300", "120 30023"}};
    for (const WindCase& c : cases) {
        SCOPED_TRACE(std::string(c.speed) + " m/s from " + c.direction);
        CLoftaEdView* view = openShown(dropPath());
        ASSERT_NE(view, nullptr);
        TabMain& page = view->mainPage();
        ProcessingRun* run = view->document()->processingRun();
        const double speed = std::stod(c.speed), direction = std::stod(c.direction);
        // Eastward and northward components of the wind blowing from
        // `direction` (meteorological convention), with the exact pi.
        const double a = direction * std::numbers::pi / 180.0;
        const double u = -speed * std::sin(a), v = -speed * std::cos(a);
        const DataSeries* qcU = run->series(SeriesName::QCU);
        ASSERT_TRUE(qcU && qcU->size() > 0);
        ASSERT_GT(std::fabs(qcU->y(0) - u) + std::fabs(run->series(SeriesName::QCV)->y(0) - v),
                  0.5)
            << "the file's launch wind is another";
        ASSERT_EQ(lastWindLevel(run->wmoMessage()->lines()), "120 27011");
        const int generation = run->qcGeneration();

        type(page.overrideEdit(TabMain::LaunchWindSpeed), c.speed);
        type(page.overrideEdit(TabMain::LaunchWindDirection), c.direction);
        DialogScript::clearMessages();
        clickButton(page.recomputeButton());

        ASSERT_NE(run->qcGeneration(), generation);
        const DataSeries* su = run->series(SeriesName::QCU);
        const DataSeries* sv = run->series(SeriesName::QCV);
        const DataSeries* spd = run->series(SeriesName::QCWspd);
        const DataSeries* dir = run->series(SeriesName::QCWdir);
        ASSERT_TRUE(su && sv && spd && dir);
        ASSERT_TRUE(su->size() > 0 && sv->size() > 0 && spd->size() > 0 && dir->size() > 0);
        EXPECT_NEAR(su->y(0), u, 1e-3);
        EXPECT_NEAR(sv->y(0), v, 1e-3);
        EXPECT_NEAR(spd->y(0), speed, 1e-9);
        EXPECT_NEAR(std::remainder(dir->y(0) - direction, 360.0), 0.0, 1e-3);
        for (const DataSeries* s : {su, sv, spd, dir})
            EXPECT_TRUE(s->testFlags(0, DataPoint::kOverrideFlag));
        EXPECT_EQ(lastWindLevel(run->wmoMessage()->lines()), c.launchLevel);
        EXPECT_TRUE(messages().empty()) << messages()[0];
        application.reset();
        flushDeletes();
    }
}

}  // namespace
