// Two sounding windows, each with its own copy of tresk.xml, write the
// file in turn: the dropsonde's window (A) types an agency on its Comm page
// (saved at once), the ascent's window (B) sets "TdryLevelDelta" on the
// Options sheet and is closed with Yes to saving. Whichever writes last
// keeps what the other wrote: nothing one window saved is undone by the
// other's copy.

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>

#include <memory>

#include "OptionsSheetDriver.h"
#include "ShownSounding.h"
#include "config/ConfigOption.h"
#include "dialogs/ConfigFileRegistry.h"
#include "message/TabComm.h"

namespace {

constexpr int kFileClose = 57602;

class SharedSettingsTest : public ShownSounding {
protected:
    // The options as a window opened now reads them from the file.
    std::string inFile(const std::string& name)
    {
        ConfigFileRegistry file(sandbox.configFile(), "");
        if (file.status() != 0) return "(unusable file)";
        std::string current, byDefault;
        bool immediate = false;
        file.getString(name, "(none)", current, byDefault, immediate);
        return current;
    }

    void activate(CChildFrame* child)
    {
        frame()->mdiArea()->setActiveSubWindow(child);
        QCoreApplication::processEvents();
    }

    // The agency typed into window A's Comm page, and Tab to leave it.
    void typeAgency(CChildFrame* a, const std::string& text)
    {
        activate(a);
        CLoftaEdView* view = a->view();
        chooseTab(view, CLoftaEdView::Comm);
        QLineEdit* edit = view->commPage().edit(TabComm::IdAgency);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        typeText(edit, text);
        QTest::keyClick(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    // Window B closed with File Close, Yes to saving its options.
    void closeSaving(CChildFrame* b)
    {
        activate(b);
        DialogScript::queueQueryAnswer(true);
        frame()->action(kFileClose)->trigger();
        flushDeletes();
        QCoreApplication::processEvents();
    }
};

TEST_F(SharedSettingsTest, NeitherWindowUndoesWhatTheOtherSaved)
{
    for (bool agencyFirst : {true, false}) {
        SCOPED_TRACE(agencyFirst ? "A's agency, then B closes saving"
                                 : "B closes saving, then A's agency");
        sandbox.installConfig();
        ASSERT_EQ(inFile("ACagency"), "AF001");
        ASSERT_EQ(inFile("TdryLevelDelta"), "1.000000");
        ASSERT_NE(openShown(dropPath()), nullptr);
        QPointer<CChildFrame> a = frame()->activeChild();
        ASSERT_TRUE(application->OpenDocumentFile(pirlPath()));
        QCoreApplication::processEvents();
        QPointer<CChildFrame> b = frame()->activeChild();
        ASSERT_TRUE(a && b && a != b);
        ASSERT_TRUE(OptionsSheetDriver::setOption(frame(), "TdryLevelDelta", "3"));
        ASSERT_EQ(b->document()->configSet()->option("TdryLevelDelta")->numericValue(), 3.0);

        if (agencyFirst) {
            typeAgency(a, "NOAA9");
            ASSERT_EQ(inFile("ACagency"), "NOAA9");
            closeSaving(b);
            EXPECT_FALSE(b);
        } else {
            closeSaving(b);
            EXPECT_FALSE(b);
            ASSERT_EQ(inFile("TdryLevelDelta"), "3.000000");
            typeAgency(a, "NOAA9");
        }
        EXPECT_EQ(inFile("ACagency"), "NOAA9");
        EXPECT_EQ(inFile("TdryLevelDelta"), "3.000000");
        // The window that stayed keeps its own values all the same.
        ASSERT_TRUE(a);
        EXPECT_EQ(a->document()->configSet()->option("TdryLevelDelta")->numericValue(), 1.0);

        // A window opened now reads both.
        ASSERT_TRUE(application->OpenDocumentFile(pirlPath()));
        CLoftaEdDoc* fresh = frame()->activeChild()->document();
        EXPECT_EQ(fresh->configSet()->option("ACagency")->stringValue(), "NOAA9");
        EXPECT_EQ(fresh->configSet()->option("TdryLevelDelta")->numericValue(), 3.0);
        application.reset();
        flushDeletes();
        DialogScript::clearMessages();
    }
}

}  // namespace
