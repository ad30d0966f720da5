// Closing a sounding whose options changed, a recent file that has gone,
// and saves and prints that cannot be written, in the shown main window:
// the question comes while the window is still up and names the sounding;
// each refusal gives the system's reason.

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QWindow>

#include <filesystem>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "config/StandardConfigSet.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"

namespace {

constexpr int kFileClose = 57602;
constexpr int kFileExit = 57665;
constexpr int kFileSave = 57603;
constexpr int kFilePrint = 57607;

class ClosingAndRecentFilesTest : public ShownSounding {
protected:
    // A click on the question's No.
    static void answerNo(MessageDialog* box)
    {
        auto* buttons = box->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QPushButton* no = buttons->button(QDialogButtonBox::No);
        ASSERT_NE(no, nullptr);
        clickButton(no);
    }

    // The entry of the File menu's recent-file list that names path.
    QAction* recentEntry(const std::string& path)
    {
        for (QMenu* menu : frame()->findChildren<QMenu*>())
            if (menu->title() == "Recent &Files")
                for (QAction* a : menu->actions())
                    if (a->text().endsWith(QString::fromStdString(" " + path))) return a;
        return nullptr;
    }
};

// Close command and the main window's Exit, with one option changed by a
// click on the Main page: the question is asked while the sounding's
// window is still shown, and says which sounding it is about.
TEST_F(ClosingAndRecentFilesTest, SaveQuestionComesWhileTheWindowIsShownAndNamesIt)
{
    for (int command : {kFileClose, kFileExit}) {
        SCOPED_TRACE(command);
        CLoftaEdView* view = openShown(dropPath());
        ASSERT_NE(view, nullptr);
        QPointer<CChildFrame> child = frame()->activeChild();
        clickButton(view->mainPage().heightsMissingBox());
        ASSERT_TRUE(view->document()->options()->anyChanged());

        DialogScript::disable();
        std::string asked;
        bool shownWhileAsked = false, aboveFrame = false;
        int questions = 0;
        onNextModal<MessageDialog>([&](MessageDialog* box) {
            ++questions;
            asked = box->findChild<QLabel*>("message")->text().toStdString();
            shownWhileAsked = child && child->isVisible() && frame()->isVisible() &&
                              frame()->mdiArea()->subWindowList().contains(child.data());
            // A click on the main window does not put the question behind it.
            aboveFrame = box->windowHandle() &&
                         box->windowHandle()->transientParent() == frame()->windowHandle();
            answerNo(box);   // nothing is saved
        });
        frame()->action(command)->trigger();
        flushDeletes();
        DialogScript::enable();

        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(shownWhileAsked);
        EXPECT_TRUE(aboveFrame);
        EXPECT_EQ(asked.rfind("QC processing options were changed.", 0), 0u) << asked;
        EXPECT_NE(asked.find("dropsonde_lofta.txt"), std::string::npos) << asked;
        EXPECT_FALSE(child);
        // Nothing more is asked when the program goes.
        application.reset();
        flushDeletes();
        EXPECT_TRUE(messages().empty());
    }
}

// The same question left with Esc or its close box: nothing is decided,
// the sounding stays open with its changed options, and the next Close or
// Exit asks again.
TEST_F(ClosingAndRecentFilesTest, SaveQuestionLeftWithEscOrCloseBoxKeepsTheSoundingOpen)
{
    for (int command : {kFileClose, kFileExit})
        for (bool esc : {true, false}) {
            SCOPED_TRACE(std::to_string(command) + (esc ? " Esc" : " close box"));
            CLoftaEdView* view = openShown(dropPath());
            ASSERT_NE(view, nullptr);
            QPointer<CChildFrame> child = frame()->activeChild();
            clickButton(view->mainPage().heightsMissingBox());
            DialogScript::disable();
            int questions = 0;
            onNextModal<MessageDialog>([&](MessageDialog* box) {
                ++questions;
                if (esc)
                    QTest::keyClick(box, Qt::Key_Escape);
                else
                    box->close();   // what the window manager's close box asks
            });
            frame()->action(command)->trigger();
            flushDeletes();
            EXPECT_EQ(questions, 1);
            ASSERT_TRUE(child);
            EXPECT_FALSE(child->isClosing());
            EXPECT_TRUE(frame()->isVisible());
            EXPECT_TRUE(view->document()->options()->anyChanged());

            onNextModal<MessageDialog>([&](MessageDialog* box) {
                ++questions;
                answerNo(box);
            });
            frame()->action(command)->trigger();
            flushDeletes();
            DialogScript::enable();
            EXPECT_EQ(questions, 2);
            EXPECT_FALSE(child);
            application.reset();
            flushDeletes();
        }
}

TEST_F(ClosingAndRecentFilesTest, RecentFileThatHasGoneSaysWhy)
{
    const std::string copy = sandbox.workDir() + "/D20060501_120000.1";
    std::filesystem::copy_file(dropPath(), copy);
    CLoftaEdView* view = openShown(copy);
    ASSERT_NE(view, nullptr);
    frame()->action(kFileClose)->trigger();
    flushDeletes();
    std::filesystem::remove(copy);
    DialogScript::clearMessages();

    QAction* entry = recentEntry(copy);
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], copy + "\nThe file cannot be opened: No such file or directory.");
    EXPECT_EQ(application->documentCount(), 0);

    // The real box stays above the main window (a click there does not
    // bury it). The file is put on the list again for it.
    application->addRecentFile(copy);
    entry = recentEntry(copy);
    ASSERT_NE(entry, nullptr);
    DialogScript::disable();
    std::string said;
    bool aboveFrame = false;
    onNextModal<MessageDialog>([&](MessageDialog* box) {
        said = box->findChild<QLabel*>("message")->text().toStdString();
        aboveFrame = box->windowHandle() &&
                     box->windowHandle()->transientParent() == frame()->windowHandle();
        box->accept();
    });
    entry->trigger();
    DialogScript::enable();
    EXPECT_EQ(said, copy + "\nThe file cannot be opened: No such file or directory.");
    EXPECT_TRUE(aboveFrame);
}

// A recent file that cannot be opened, because it has gone or is no
// sounding (any more), leaves the recent-file list, whether it was chosen
// from the list or opened by name with File > Open; the other entries stay.
TEST_F(ClosingAndRecentFilesTest, RecentFileThatCannotBeOpenedLeavesTheList)
{
    constexpr int kFileOpen = 57601;
    struct Case {
        const char* how;
        bool fromList;
        bool gone;   // else overwritten with text that is no sounding
    };
    const Case cases[] = {{"list, gone", true, true},
                          {"list, no sounding", true, false},
                          {"File Open, gone", false, true},
                          {"File Open, no sounding", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const std::string kept = sandbox.workDir() + "/D20060501_110000.1";
        const std::string copy = sandbox.workDir() + "/D20060501_120000.1";
        std::filesystem::remove(kept);
        std::filesystem::remove(copy);
        std::filesystem::copy_file(dropPath(), kept);
        std::filesystem::copy_file(dropPath(), copy);
        CLoftaEdView* view = openShown(kept);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(application->OpenDocumentFile(copy), nullptr);
        for (int i = 0; i < 2; ++i) {
            frame()->action(kFileClose)->trigger();
            flushDeletes();
        }
        ASSERT_EQ(application->documentCount(), 0);
        ASSERT_NE(recentEntry(copy), nullptr);
        if (c.gone)
            std::filesystem::remove(copy);
        else
            writeFile(copy, "no sounding here\n");
        DialogScript::clearMessages();

        if (c.fromList) {
            recentEntry(copy)->trigger();
        } else {
            DialogScript::queueFilePath(copy);
            frame()->action(kFileOpen)->trigger();
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(application->documentCount(), 0);
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].rfind(copy, 0), 0u) << messages()[0];
        EXPECT_EQ(recentEntry(copy), nullptr);
        EXPECT_NE(recentEntry(kept), nullptr);
        EXPECT_EQ(application->recentFiles(), std::vector<std::string>{kept});
        application.reset();
        flushDeletes();
    }
}

// File > Save and File > Print of every page that has them, into a
// directory that does not exist and under a file that is not a directory:
// nothing is written, and the message names the file and the system's
// reason.
TEST_F(ClosingAndRecentFilesTest, SaveOrPrintThatCannotBeWrittenSaysWhy)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const std::string plain = sandbox.workDir() + "/plain-file";
    std::filesystem::copy_file(dropPath(), plain);
    struct Target {
        std::string dir;
        const char* reason;
    };
    const Target targets[] = {{sandbox.workDir() + "/gone", "No such file or directory"},
                              {plain, "Not a directory"}};
    struct Page {
        int tab;
        int command;
        const char* name;
    };
    const Page pages[] = {
        {CLoftaEdView::Raw, kFileSave, "raw.csv"},      {CLoftaEdView::QC, kFileSave, "qc.cls"},
        {CLoftaEdView::XYGraph, kFileSave, "xy.png"},   {CLoftaEdView::SkewT, kFileSave, "skewt.jpg"},
        {CLoftaEdView::WMO, kFileSave, "wmo.txt"},      {CLoftaEdView::Raw, kFilePrint, "raw.pdf"},
        {CLoftaEdView::LevelsTab, kFilePrint, "levels.pdf"},
        {CLoftaEdView::WMO, kFilePrint, "wmo.pdf"},     {CLoftaEdView::XYGraph, kFilePrint, "xy.pdf"},
        {CLoftaEdView::SkewT, kFilePrint, "skewt.pdf"},
    };
    for (const Target& t : targets)
        for (const Page& p : pages) {
            const std::string path = t.dir + "/" + p.name;
            SCOPED_TRACE(path);
            chooseTab(view, p.tab);
            ASSERT_TRUE(frame()->action(p.command)->isEnabled());
            DialogScript::clearMessages();
            if (p.command == kFileSave)
                DialogScript::queueFilePath(path);
            else
                DialogScript::queuePrintFile(path);
            frame()->action(p.command)->trigger();
            QCoreApplication::processEvents();
            EXPECT_FALSE(std::filesystem::exists(path));
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_NE(messages()[0].find(path), std::string::npos) << messages()[0];
            EXPECT_NE(messages()[0].find(t.reason), std::string::npos) << messages()[0];
        }

    // The real save dialog stays above the main window; cancelled, it
    // writes and says nothing.
    chooseTab(view, CLoftaEdView::WMO);
    DialogScript::disable();
    DialogScript::clearMessages();
    bool asked = false, aboveFrame = false;
    onNextModal<QFileDialog>([&](QFileDialog* dialog) {
        asked = true;
        aboveFrame = dialog->windowHandle() &&
                     dialog->windowHandle()->transientParent() == frame()->windowHandle();
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame()->action(kFileSave)->trigger();
    DialogScript::enable();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(aboveFrame);
    EXPECT_TRUE(messages().empty());
}

}  // namespace
