// A configuration file that cannot be written (beyond the file size limit,
// "write: File too large"), as the shown window meets it: the
// Configuration dialog and the status bar show what the file holds after a
// refusal, and the sounding windows say the failure once for its file and
// reason, keep it in the status bar and still ask before closing.

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <ostream>

#include "BoxAnswerer.h"
#include "../support/FileSizeLimit.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "config/XmlRegistry.h"
#include "dialogs/ConfigManage.h"
#include "message/TabComm.h"

namespace {

constexpr int kConfiguration = 32780;
constexpr int kFileClose = 57602;
// Far below the file's size: every save of it fails.
constexpr rlim_t kLimit = 1024;

using UnsavedConfigurationTest = ShownSounding;

QPushButton* buttonNamed(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text) return b;
    return nullptr;
}

void click(QPushButton* b)
{
    if (b) QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
}

// What the Configuration dialog shows: its "Active set: " line and its list.
struct Shown {
    std::string active;
    std::vector<std::string> listed;
    bool operator==(const Shown&) const = default;
    friend void PrintTo(const Shown& s, std::ostream* out)
    {
        *out << '"' << s.active << "\" with";
        for (const std::string& line : s.listed) *out << " \"" << line << '"';
    }
};

Shown shownBy(ConfigManage* dialog)
{
    Shown s;
    for (QLabel* l : dialog->findChildren<QLabel*>())
        if (l->text().startsWith("Active set: ")) s.active = l->text().toStdString();
    if (auto* list = dialog->findChild<QListWidget*>())
        for (int i = 0; i < list->count(); ++i) s.listed.push_back(list->item(i)->text().toStdString());
    return s;
}

// Copy... clicked with a set chosen, the name typed into its box, Return.
void copyAs(ConfigManage* dialog, const std::string& name)
{
    onNextModal<QInputDialog>([name](QInputDialog* box) {
        auto* edit = box->findChild<QLineEdit*>();
        edit->selectAll();
        typeText(edit, name);
        pressKey(edit, Qt::Key_Return);
    });
    click(buttonNamed(dialog, "Copy..."));
    QCoreApplication::processEvents();
}

// A click on the set's line of the list.
void choose(ConfigManage* dialog, const std::string& name)
{
    auto* list = dialog->findChild<QListWidget*>();
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().toStdString().rfind(name, 0) == 0) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                              list->visualItemRect(list->item(i)).center());
            return;
        }
}

TEST_F(UnsavedConfigurationTest, RefusedChangesLeaveTheDialogAndStatusBarOnTheFile)
{
    CLoftaEdApp& a = start();
    a.mainFrame()->show();
    const std::string config = sandbox.configFile();
    DialogScript::disable();
    BoxAnswerer boxes(BoxAnswerer::Answer::Yes);
    struct Seen {
        bool came = false;
        Shown afterCopy, afterRefusedCopy, afterRefusedChoice, afterRefusedDelete;
    };
    auto seen = std::make_shared<Seen>();
    onNextModal<ConfigManage>([seen](ConfigManage* dialog) {
        seen->came = true;
        copyAs(dialog, "Hurricane");   // written
        seen->afterCopy = shownBy(dialog);
        {
            FileSizeLimit limit(kLimit);
            choose(dialog, "Default");
            copyAs(dialog, "Storm");
            seen->afterRefusedCopy = shownBy(dialog);
            choose(dialog, "Hurricane");
            click(buttonNamed(dialog, "Make active"));
            QCoreApplication::processEvents();
            seen->afterRefusedChoice = shownBy(dialog);
            choose(dialog, "Hurricane");
            click(buttonNamed(dialog, "Delete"));   // asked, answered Yes
            QCoreApplication::processEvents();
            seen->afterRefusedDelete = shownBy(dialog);
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    frame()->action(kConfiguration)->trigger();
    DialogScript::enable();

    ASSERT_TRUE(seen->came);
    const Shown file{"Active set: Default", {"Default  (active)", "Hurricane"}};
    EXPECT_EQ(seen->afterCopy, file);
    EXPECT_EQ(seen->afterRefusedCopy, file) << "the refused copy is listed";
    EXPECT_EQ(seen->afterRefusedChoice, file) << "the refused choice is shown";
    EXPECT_EQ(seen->afterRefusedDelete, file) << "the refused deletion is shown";
    const std::string why = ": the configuration file " + config +
                            " could not be written (write: File too large).";
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{"The set Default was not copied" + why,
                                                     "The set Hurricane was not made active" + why,
                                                     "Delete the set Hurricane?",
                                                     "The set Hurricane was not deleted" + why}));
    EXPECT_EQ(frame()->configPart()->text().toStdString(),
              "Active config:Default,  config dir:" + sandbox.configDir());
    XmlRegistry reread(config, "");
    EXPECT_EQ(reread.activeSetName(), "Default");
    EXPECT_EQ(reread.setNames(), (std::vector<std::string>{"Default", "Hurricane"}));
}

TEST_F(UnsavedConfigurationTest, FailureIsSaidOnceKeptInTheStatusBarAndAskedAtClose)
{
    CLoftaEdApp& a = start();
    a.mainFrame()->show();
    QCoreApplication::processEvents();
    const std::string config = sandbox.configFile();
    const std::string before = readFile(config);
    const std::string failure = "The configuration 'Default' could not be saved to " + config +
                                ": write: File too large.\nThe file is as it was before.";
    const std::string status = "Active config:Default,  config dir:" + sandbox.configDir();
    auto failuresSaid = [&] {
        return std::count(messages().begin(), messages().end(), failure);
    };
    QPointer<CChildFrame> first;
    {
        FileSizeLimit limit(kLimit);
        // Each opening stores its directory ("DataDir", saved at once).
        ASSERT_NE(a.OpenDocumentFile(pirlPath()), nullptr);
        QCoreApplication::processEvents();
        first = frame()->activeChild();
        EXPECT_EQ(failuresSaid(), 1);
        EXPECT_EQ(frame()->configPart()->text().toStdString(),
                  status + "  (settings not saved: write: File too large)");
        ASSERT_NE(a.OpenDocumentFile(dropPath()), nullptr);
        QCoreApplication::processEvents();
        CLoftaEdView* view = frame()->activeView();
        ASSERT_NE(view, nullptr);
        // A choice on the Comm page, saved at once.
        chooseTab(view, CLoftaEdView::Comm);
        TabComm& comm = view->commPage();
        const bool wasJ = comm.button(TabComm::IdRadioJ)->isChecked();
        clickButton(comm.button(wasJ ? TabComm::IdRadioH : TabComm::IdRadioJ));
        QCoreApplication::processEvents();
        EXPECT_GE(std::count(messages().begin(), messages().end(), "Saving configuration..."), 1);
        EXPECT_EQ(failuresSaid(), 1) << "said again";
        EXPECT_EQ(frame()->configPart()->text().toStdString(),
                  status + "  (settings not saved: write: File too large)");

        // The close still asks; No keeps the window.
        DialogScript::clearMessages();
        DialogScript::queueQueryAnswer(false);
        QPointer<CChildFrame> second = frame()->activeChild();
        frame()->action(kFileClose)->trigger();
        flushDeletes();
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_EQ(messages()[0].rfind(failure + "\nDo you want to close without the settings?", 0),
                  0u)
            << messages()[0];
        EXPECT_TRUE(second);
        EXPECT_EQ(readFile(config), before);
    }
    // Once the file can be written, the close saves and the reason goes.
    DialogScript::clearMessages();
    frame()->action(kFileClose)->trigger();
    flushDeletes();
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_EQ(frame()->configPart()->text().toStdString(), status);
    EXPECT_NE(readFile(config), before);
    EXPECT_TRUE(first);
}

}  // namespace
