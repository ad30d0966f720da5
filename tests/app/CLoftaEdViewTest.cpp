/*
 * Tests for the sounding view opened through the application fixture: tab order and captions,
 * whether every page fits the main window, how the selected tab sets the print, preview and save
 * flags and the frame actions that mirror them, which tabs give a page list, when the Comm tab is
 * enabled, and what leaving Levels, Recompute, Print and Options do to the document. Each test
 * gets its view from open(), which starts the application and returns the active view, or null if
 * the file fails to open. The last two tests run process() while a zero-delay timer re-arms itself
 * until the document reports busy, then inspect the window from inside that run.
 */
#include <QAction>
#include <QCheckBox>
#include <QTimer>

#include <filesystem>
#include <functional>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "doc/CLoftaEdDoc.h"
#include "app/CLoftaEdView.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "message/TabComm.h"
#include "pages/TabMain.h"
#include <QAbstractButton>
#include <QPushButton>
#include "app/IndexTabControl.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"

namespace {

// Counts the indices where the tab control's page differs from the widget it holds at that index;
// the layout test expects exactly two such pages.
int tabsInScrollArea(CLoftaEdView* view)
{
    int n = 0;
    for (int i = 0; i < view->tabControl()->count(); ++i)
        n += view->tabControl()->page(i) != view->tabControl()->widget(i);
    return n;
}

class CLoftaEdViewTest : public AppFixture {
protected:
    // start() brings the application up first; a failed OpenDocumentFile gives nullptr, so every
    // caller asserts non-null before using the view.
    CLoftaEdView* open(const std::string& path)
    {
        CLoftaEdApp& a = start();
        if (!a.OpenDocumentFile(path)) return nullptr;
        return a.mainFrame()->activeView();
    }
    // Reads the main frame's action with this id, so tests can check that frame commands follow
    // the view's own flags.
    bool enabled(int id) { return application->mainFrame()->action(id)->isEnabled(); }
};

TEST_F(CLoftaEdViewTest, PagesAreLaidOntoTheTabsInIndexOrder)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    IndexTabControl* tabs = view->tabControl();
    ASSERT_EQ(tabs->count(), 9);
    const char* const captions[] = {"&Main", "&Raw",    "&QC",   "XY &Graph", "&Skew-T",
                                    "&Levels", "WM&O", "&Comm", "S&ummary"};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(tabs->tabText(i).toStdString(), captions[i]);
    EXPECT_EQ(tabs->page(CLoftaEdView::Main), &view->mainPage());
    EXPECT_EQ(tabs->page(CLoftaEdView::XYGraph), &view->xyPage());
    EXPECT_EQ(tabs->page(CLoftaEdView::Summary), &view->summaryPage());
    // The document and its view refer to each other.
    EXPECT_EQ(view->document()->view(), view);
    // Right after opening: Main current, nothing to print, preview or save.
    EXPECT_EQ(view->currentTab(), 0);
    EXPECT_FALSE(view->printEnabled() || view->previewEnabled() || view->saveEnabled());
    // The frame actions are disabled in step with the three view flags.
    EXPECT_FALSE(enabled(57607) || enabled(57609) || enabled(57603));
    EXPECT_TRUE(enabled(32775));
}

// The main window has a fixed size: no page may need more room than its
// window area gives the sounding's view, or the view runs off the window
// and the right-hand and lower controls cannot be reached.
TEST_F(CLoftaEdViewTest, EveryPageFitsTheFixedMainWindow)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    CMainFrame* frame = application->mainFrame();
    frame->show();
    QCoreApplication::processEvents();
    // The frame is shown and pending events processed first, so the central widget has its
    // laid-out size before it is compared.
    const QSize area = frame->centralWidget()->size();
    const QSize need = view->minimumSizeHint();
    EXPECT_LE(need.width(), area.width());
    EXPECT_LE(need.height(), area.height());
    // The child window fills the area, so the view sees all of it.
    EXPECT_LE(view->width(), area.width());
    EXPECT_EQ(tabsInScrollArea(view), 2);
}

struct TabCase {
    int tab;
    bool print, preview, save;
};

TEST_F(CLoftaEdViewTest, TabSelectionSetsPrintPreviewAndSave)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    // The order makes each row start from a different previous state, e.g. tab 6 after 7 must
    // switch all three flags back on; 0, 7 and 8 clear all three, 3 and 4 clear only preview, 5
    // clears only save.
    const TabCase cases[] = {{1, true, true, true},   {0, false, false, false},
                             {3, true, false, true},  {2, true, true, true},
                             {4, true, false, true},  {5, true, true, false},
                             {6, true, true, true},   {7, false, false, false},
                             {6, true, true, true},   {8, false, false, false}};
    for (const TabCase& c : cases) {
        SCOPED_TRACE(c.tab);
        view->tabControl()->setCurrentIndex(c.tab);
        EXPECT_EQ(view->currentTab(), c.tab);
        EXPECT_EQ(view->printEnabled(), c.print);
        EXPECT_EQ(view->previewEnabled(), c.preview);
        EXPECT_EQ(view->saveEnabled(), c.save);
        EXPECT_EQ(enabled(57607), c.print);
        EXPECT_EQ(enabled(57609), c.preview);
        EXPECT_EQ(enabled(57603), c.save);
    }
    // Any other index leaves the flags as they were.
    view->onTabSelected(1);
    view->onTabSelected(42);
    EXPECT_EQ(view->currentTab(), 42);
    EXPECT_TRUE(view->printEnabled() && view->previewEnabled() && view->saveEnabled());
}

TEST_F(CLoftaEdViewTest, CurrentTabPagesOnlyForTheTextReports)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    for (int tab : {0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(tab);
        view->onTabSelected(tab);
        // Only tabs 1, 2, 5 and 6 give a list; the test deletes what it receives, and deleting
        // null does nothing.
        PrintPageList* pages = view->currentTabPages();
        const bool report = tab == 1 || tab == 2 || tab == 5 || tab == 6;
        EXPECT_EQ(pages != nullptr, report);
        delete pages;
    }
}

TEST_F(CLoftaEdViewTest, CommTabOnlyForLoftaAndQuvanSoundings)
{
    struct Case {
        std::string path;
        bool comm;
    };
    // The drop file is expected to have system kind 0 and an enabled Comm tab, the other file
    // neither; WMO is enabled for both.
    for (const Case& c : {Case{dropPath(), true}, Case{pirlPath(), false}}) {
        SCOPED_TRACE(c.path);
        CLoftaEdView* view = open(c.path);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->document()->processingRun()->systemKind() == 0, c.comm);
        EXPECT_EQ(view->tabControl()->isTabEnabled(CLoftaEdView::Comm), c.comm);
        EXPECT_EQ(view->tabControl()->indexedBool(IndexTabControl::kTabEnabledProperty,
                                                  CLoftaEdView::Comm),
                  c.comm);
        EXPECT_TRUE(view->tabControl()->isTabEnabled(CLoftaEdView::WMO));
        // Resetting the application and flushing deferred deletes ends the first sounding before
        // the next case starts a fresh application.
        application.reset();
        flushDeletes();
    }
}

TEST_F(CLoftaEdViewTest, LeavingTheLevelsTabAppliesItsChanges)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    ProcessingRun* run = view->document()->processingRun();
    // Levels is made current first, so the later switch counts as leaving it.
    view->tabControl()->setCurrentIndex(CLoftaEdView::LevelsTab);
    const int generation = run->wmoGeneration();
    ASSERT_NE(run->levels(), nullptr);
    ASSERT_GT(run->levels()->size(), 2);
    // With more than two levels, size/2 picks a middle level, not the first or last.
    Level& level = run->levels()->level(run->levels()->size() / 2);
    level.setFlag(!level.isFlagged());
    view->tabControl()->setCurrentIndex(CLoftaEdView::Summary);
    // Leaving Levels after a flag change codes the message exactly once.
    EXPECT_EQ(run->wmoGeneration(), generation + 1);
    // Leaving another tab codes nothing again.
    view->tabControl()->setCurrentIndex(CLoftaEdView::Main);
    EXPECT_EQ(run->wmoGeneration(), generation + 1);
}

TEST_F(CLoftaEdViewTest, RecomputeReprocessesTheSounding)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    ProcessingRun* run = view->document()->processingRun();
    const int generation = run->qcGeneration();
    // This command is the one the first test expects enabled right after opening; it must raise
    // the QC generation and leave a WMO message.
    application->mainFrame()->action(32775)->trigger();
    EXPECT_GT(run->qcGeneration(), generation);
    EXPECT_NE(run->wmoMessage(), nullptr);
}

TEST_F(CLoftaEdViewTest, PrintOfATextReportGoesToThePrinter)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    view->tabControl()->setCurrentIndex(CLoftaEdView::LevelsTab);
    const std::string pdf = sandbox.workDir() + "/levels.pdf";
    // The queued path answers the next print dialog; a non-empty file proves the report was
    // written.
    DialogScript::queuePrintFile(pdf);
    application->mainFrame()->action(57607)->trigger();
    EXPECT_GT(std::filesystem::file_size(pdf), 0u);
    // Main: Print is not available and prints nothing.
    view->tabControl()->setCurrentIndex(CLoftaEdView::Main);
    const std::string other = sandbox.workDir() + "/main.pdf";
    DialogScript::queuePrintFile(other);
    // Calling filePrint directly skips the disabled action, so this checks that the view itself
    // refuses to print on Main.
    view->filePrint();
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(CLoftaEdViewTest, OptionsCommandReloadsTheMainCheckBoxes)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    QCheckBox* box = view->mainPage().surfaceAltitudeUnknownBox();
    ASSERT_NE(box, nullptr);
    const bool before = box->isChecked();
    // Changing the option alone leaves the box as it was; only the Options command, with the sheet
    // answered by 1, reloads it.
    view->document()->options()->option("SfcAltUnknown")->setNumeric(before ? 0 : 1);
    EXPECT_EQ(box->isChecked(), before);
    DialogScript::queueSheetResult(1);
    application->mainFrame()->action(32772)->trigger();
    EXPECT_EQ(box->isChecked(), !before);
}

TEST_F(CLoftaEdViewTest, BusySoundingWindowDoesNotClose)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    CChildFrame* child = application->mainFrame()->activeChild();
    bool refused = false;
    bool busy = false;
    // Tried from inside the sounding's own processing (the reporter lets
    // waiting messages through).
    std::function<void()> probe = [&] {
        if (!view->document()->isBusy()) {
            QTimer::singleShot(0, probe);
            return;
        }
        busy = true;
        refused = !child->close() && !application->mainFrame()->close();
    };
    QTimer::singleShot(0, probe);
    view->document()->process();
    ASSERT_TRUE(busy);
    EXPECT_TRUE(refused);
    // Both refusals leave the one document open, and once processing has ended the child closes.
    EXPECT_EQ(application->documentCount(), 1);
    EXPECT_TRUE(child->close());
}

// While the sounding is processed (its reporter lets waiting messages
// through) the commands that would wait are not offered, and come back
// when it has ended.
TEST_F(CLoftaEdViewTest, CommandsThatWaitAreNotOfferedWhileProcessing)
{
    CLoftaEdView* view = open(dropPath());
    ASSERT_NE(view, nullptr);
    // Five command states: three frame actions, Main's recompute button and Comm's send button.
    auto offered = [&] {
        return std::vector<bool>{enabled(32772), enabled(32773), enabled(32775),
                                 view->mainPage().recomputeButton()->isEnabled(),
                                 view->commPage().button(TabComm::IdSend)->isEnabled()};
    };
    const std::vector<bool> all(5, true);
    ASSERT_EQ(offered(), all);
    std::vector<bool> inside;
    std::function<void()> probe = [&] {
        if (!view->document()->isBusy()) {
            QTimer::singleShot(0, probe);
            return;
        }
        inside = offered();
    };
    QTimer::singleShot(0, probe);
    view->document()->process();
    // Inside processing all five are off; afterwards all five are back on.
    EXPECT_EQ(inside, std::vector<bool>(5, false));
    EXPECT_EQ(offered(), all);
}

}  // namespace
