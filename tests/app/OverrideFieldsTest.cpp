// The Main page's override fields typed into in the shown window and
// RECOMPUTE clicked: a text that is not wholly a number in the range of its
// quantity is refused with the field and the range named (nothing is
// recomputed); an override that cannot reach the sounding is said.

#include <QLineEdit>
#include <QPushButton>

#include "ShownSounding.h"
#include "config/ConfigSet.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"
#include "run/ProcessingRun.h"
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
    void type(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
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

}  // namespace
