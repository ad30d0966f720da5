// Closing a sounding whose options changed, and a recent file that has
// gone, in the shown main window: the question comes while the window is
// still up and names the sounding; the refusal gives the system's reason.

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>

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

class ClosingAndRecentFilesTest : public ShownSounding {
protected:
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
        bool shownWhileAsked = false;
        int questions = 0;
        onNextModal<MessageDialog>([&](MessageDialog* box) {
            ++questions;
            asked = box->findChild<QLabel*>("message")->text().toStdString();
            shownWhileAsked = child && child->isVisible() && frame()->isVisible() &&
                              frame()->mdiArea()->subWindowList().contains(child.data());
            box->reject();   // No: nothing is saved
        });
        frame()->action(command)->trigger();
        flushDeletes();
        DialogScript::enable();

        EXPECT_EQ(questions, 1);
        EXPECT_TRUE(shownWhileAsked);
        EXPECT_EQ(asked.rfind("QC processing options were changed.", 0), 0u) << asked;
        EXPECT_NE(asked.find("dropsonde_lofta.txt"), std::string::npos) << asked;
        EXPECT_FALSE(child);
        // Nothing more is asked when the program goes.
        application.reset();
        flushDeletes();
        EXPECT_TRUE(messages().empty());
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
}

}  // namespace
