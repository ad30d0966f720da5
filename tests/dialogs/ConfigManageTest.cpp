/*
 * Tests ConfigManage over a ConfigFileRegistry that reads a fresh temporary copy of the
 * configuration file in each test. Copying, choosing and deleting sets are checked through the
 * manager and by rereading the file with a separate XmlRegistry, as the next start-up would. Each
 * refused change must leave the file's bytes as they were, including a change that fails to write
 * under a file size limit. Other tests drive the shown dialog by mouse and keyboard, run it
 * through DialogScript, and give it an unusable or null registry.
 */
#include "ConfigFileCopy.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/ConfigManage.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MessageDialog.h"
#include "../support/ModalDriver.h"
#include "../support/FileSizeLimit.h"
#include "../support/TestApp.h"
#include "config/XmlRegistry.h"

#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QTest>

#include <algorithm>
#include <memory>


namespace {

bool contains(const std::vector<std::string>& names, const std::string& name)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Members are destroyed in reverse order: manager, then registry, then the temporary directory
// holding the file.
class ConfigManageTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        // A status of 0 means the file was read. The copied defaults make Default the active set.
        registry = std::make_unique<ConfigFileRegistry>(file.path(), "");
        ASSERT_EQ(registry->status(), 0);
        ASSERT_EQ(registry->activeSetName(), "Default");
        manager = std::make_unique<ConfigManage>(registry.get(), nullptr);
    }

    // The file as the next start-up reads it.
    std::unique_ptr<XmlRegistry> reread() const
    {
        // A separate reader on the same path sees only what has reached the disk, not the
        // manager's state in memory.
        return std::make_unique<XmlRegistry>(file.path(), "");
    }

    ConfigFileCopy file;
    std::unique_ptr<ConfigFileRegistry> registry;
    std::unique_ptr<ConfigManage> manager;
};

TEST_F(ConfigManageTest, ListsTheSetsOfTheFile)
{
    EXPECT_EQ(manager->listedSets(), registry->setNames());
    EXPECT_TRUE(contains(manager->listedSets(), "Default"));
}

TEST_F(ConfigManageTest, CopyAndChoiceAreSavedAtOnce)
{
    // Surrounding blanks are dropped from the new name, and the rereading shows the copy was
    // written without any separate save step.
    ASSERT_TRUE(manager->copySet("Default", "  Field  "));
    EXPECT_TRUE(contains(manager->listedSets(), "Field"));
    EXPECT_TRUE(contains(reread()->setNames(), "Field"));

    ASSERT_TRUE(manager->chooseActive("Field"));
    EXPECT_EQ(registry->activeSetName(), "Field");
    auto again = reread();
    EXPECT_EQ(again->status(), 0);
    EXPECT_EQ(again->activeSetName(), "Field");
}

TEST_F(ConfigManageTest, RefusesWhatWouldBreakTheFile)
{
    // The snapshot is compared byte for byte after every refusal.
    const std::string before = file.contents();
    EXPECT_FALSE(manager->copySet("Default", "Default"));   // name taken
    EXPECT_FALSE(manager->copySet("Default", "   "));       // empty name
    EXPECT_FALSE(manager->copySet("Nowhere", "X"));         // unknown set
    EXPECT_FALSE(manager->chooseActive("Nowhere"));
    // The active set cannot be deleted, which keeps the file naming an existing set as active.
    EXPECT_FALSE(manager->deleteSet("Default"));            // the active set
    EXPECT_FALSE(manager->deleteSet("Nowhere"));
    EXPECT_EQ(registry->activeSetName(), "Default");
    EXPECT_EQ(file.contents(), before);
}

TEST_F(ConfigManageTest, DeleteRemovesTheSetFromTheFile)
{
    ASSERT_TRUE(manager->copySet("Default", "Spare"));
    ASSERT_TRUE(manager->deleteSet("Spare"));
    EXPECT_FALSE(contains(manager->listedSets(), "Spare"));
    auto again = reread();
    EXPECT_FALSE(contains(again->setNames(), "Spare"));
    EXPECT_TRUE(contains(again->setNames(), "Default"));
}

// A change the file cannot take (writes beyond the size limit fail with
// EFBIG) is refused and taken back: the list and the registry are the
// file's again.
TEST_F(ConfigManageTest, AChangeThatCannotBeWrittenIsRefusedAndTakenBack)
{
    const std::string before = file.contents();
    // The file must already exceed the limit, so any rewrite of it fails.
    ASSERT_GT(before.size(), 4096u);
    bool copied = true;
    {
        // The limit lives only in this block, so it is lifted before the file is read back below.
        const FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.applied());
        copied = manager->copySet("Default", "Field");
    }

    EXPECT_FALSE(copied);
    // After the failed write, both the manager's list and the registry are back to the file's
    // sets.
    EXPECT_FALSE(contains(manager->listedSets(), "Field"));
    EXPECT_FALSE(contains(registry->setNames(), "Field"));
    EXPECT_EQ(file.contents(), before);
}

// The dialog shown and used with the keyboard: Copy... with a name that is
// taken, then with an empty one, says which it was; the dialog offers only
// Close (each change is saved at once, a Cancel could take nothing back),
// and Esc closes it.
TEST_F(ConfigManageTest, ShownDialogSaysWhyACopyIsRefusedAndOffersNoCancel)
{
    std::vector<std::string> said;
    std::vector<std::string> roles;
    bool closedByEsc = false;
    // Copy... clicked, the name typed into its box and Enter pressed; the
    // refusal read and closed.
    auto copyAs = [&](ConfigManage* dialog, const std::string& name) {
        // Both handlers are registered before the click, because the click opens the modal input
        // box and returns only after it closes. The refusal handler is armed inside the first one,
        // so it waits for the message raised after Enter.
        onNextModal<QInputDialog>([&, name](QInputDialog* box) {
            onNextModal<MessageDialog>([&](MessageDialog* message) {
                said.push_back(message->findChild<QLabel*>("message")->text().toStdString());
                message->accept();
            });
            auto* edit = box->findChild<QLineEdit*>();
            // Selecting all and pressing Backspace clears whatever text the box starts with before
            // the name is typed.
            edit->selectAll();
            pressKey(edit, Qt::Key_Backspace);
            typeText(edit, name);
            pressKey(edit, Qt::Key_Return);
        });
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->text() == "Copy...") QTest::mouseClick(b, Qt::LeftButton);
    };
    // The whole keyboard session runs inside the manager's own modal loop, which DoModal below
    // starts.
    onNextModal<ConfigManage>([&](ConfigManage* dialog) {
        copyAs(dialog, "Default");
        copyAs(dialog, "   ");
        for (QAbstractButton* b : dialog->findChild<QDialogButtonBox*>()->buttons())
            roles.push_back(b->text().toStdString());
        QTest::keyClick(dialog, Qt::Key_Escape);
        closedByEsc = !dialog->isVisible();
        // If Esc did not close the dialog, done(0) still ends the loop so DoModal returns.
        if (!closedByEsc) dialog->done(0);
    });
    const std::string before = file.contents();
    manager->DoModal();
    EXPECT_EQ(said, (std::vector<std::string>{
                        "The set Default was not copied: a set named Default exists.",
                        "The set Default was not copied: the name of the copy is empty."}));
    EXPECT_EQ(roles, std::vector<std::string>{"Close"});
    EXPECT_TRUE(closedByEsc);
    EXPECT_EQ(file.contents(), before);
}

TEST_F(ConfigManageTest, ScriptedRunOnlyReturnsTheResult)
{
    DialogScript::enable();
    const std::string before = file.contents();
    // With the script enabled, DoModal shows nothing and returns the queued result; with the queue
    // empty, the next call returns 2.
    DialogScript::queueSheetResult(1);
    EXPECT_EQ(manager->DoModal(), 1);
    EXPECT_EQ(manager->DoModal(), 2);
    EXPECT_EQ(file.contents(), before);
    DialogScript::disable();
}

TEST_F(ConfigManageTest, UnusableRegistryChangesNothing)
{
    // No file exists at this path, so the registry reports a nonzero status.
    ConfigFileRegistry broken(file.path() + ".missing", "");
    ASSERT_NE(broken.status(), 0);
    ConfigManage unusable(&broken, nullptr);
    EXPECT_TRUE(unusable.listedSets().empty());
    EXPECT_FALSE(unusable.copySet("Default", "X"));
    EXPECT_FALSE(unusable.chooseActive("Default"));
    // A null registry is refused as well.
    ConfigManage none(nullptr, nullptr);
    EXPECT_FALSE(none.deleteSet("Default"));
}

} // namespace
