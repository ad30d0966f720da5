/*
 * Tests DialogScript, a global switch with answer queues that lets the program's dialogs run
 * without appearing. While it is enabled, each dialog takes its answer from the matching queue and
 * falls back to a fixed default when the queue is empty. Message boxes, queries and modeless
 * notices record their texts in call order. The first fixture enables the script for each test and
 * disables it afterwards, so queued answers and recorded messages never carry over. The second
 * disables it and answers the dialogs that really appear, from a zero-delay timer.
 */
#include "dialogs/DialogScript.h"
#include "dialogs/EditTextDialog.h"
#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxModeLess.h"
#include "dialogs/MsgBoxQuery.h"
#include "dialogs/PropertySheet.h"
#include "../support/TestApp.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class DialogScriptTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override { DialogScript::enable(); }
    void TearDown() override { DialogScript::disable(); }
};

TEST_F(DialogScriptTest, AnswersAreTakenInOrderAndMissingOnesMeanNo)
{
    // Answers come out first in, first out; the fourth take finds the queue empty and gives false.
    DialogScript::queueQueryAnswer(true);
    DialogScript::queueQueryAnswer(false);
    DialogScript::queueQueryAnswer(true);
    EXPECT_TRUE(DialogScript::takeQueryAnswer());
    EXPECT_FALSE(DialogScript::takeQueryAnswer());
    EXPECT_TRUE(DialogScript::takeQueryAnswer());
    EXPECT_FALSE(DialogScript::takeQueryAnswer());

    // A queued empty path returns false and empties the out-argument; with nothing queued, the
    // call also returns false.
    DialogScript::queueFilePath("/tmp/a.txt");
    DialogScript::queueFilePath("");
    std::string path = "stale";
    EXPECT_TRUE(DialogScript::takeFilePath(path));
    EXPECT_EQ(path, "/tmp/a.txt");
    EXPECT_FALSE(DialogScript::takeFilePath(path));   // an empty path cancels
    EXPECT_EQ(path, "");
    EXPECT_FALSE(DialogScript::takeFilePath(path));   // none queued

    // An empty sheet queue gives 2. Shown dialogs also map cancel to 2, as QueryMapsOkAndCancel
    // checks.
    DialogScript::queueSheetResult(1);
    EXPECT_EQ(DialogScript::takeSheetResult(), 1);
    EXPECT_EQ(DialogScript::takeSheetResult(), 2);

    DialogScript::queueEditText("TTAA");
    EXPECT_EQ(DialogScript::takeEditText(), "TTAA");
    EXPECT_EQ(DialogScript::takeEditText(), "");

    DialogScript::queuePrintFile("/tmp/p.pdf");
    std::string pdf;
    EXPECT_TRUE(DialogScript::takePrintFile(pdf));
    EXPECT_EQ(pdf, "/tmp/p.pdf");
    EXPECT_FALSE(DialogScript::takePrintFile(pdf));
}

TEST_F(DialogScriptTest, DisableForgetsEverything)
{
    // Disabling clears both the queues and the recorded messages, so enabling again starts empty.
    DialogScript::queueQueryAnswer(true);
    DialogScript::queueSheetResult(1);
    DialogScript::recordMessage("old");
    DialogScript::disable();
    EXPECT_FALSE(DialogScript::active());
    EXPECT_TRUE(DialogScript::messages().empty());
    DialogScript::enable();
    EXPECT_TRUE(DialogScript::active());
    EXPECT_FALSE(DialogScript::takeQueryAnswer());
    EXPECT_EQ(DialogScript::takeSheetResult(), 2);
}

TEST_F(DialogScriptTest, BoxesRecordTheirTextsInOrder)
{
    // Three queries share two answers, so the third falls back to 2. A message is recorded with
    // its line break kept.
    DialogScript::queueQueryAnswer(true);
    DialogScript::queueQueryAnswer(false);
    MsgBox("first\nline two", nullptr).DoModal();
    EXPECT_EQ(MsgBoxQuery("save?", nullptr).DoModal(), 1);
    EXPECT_EQ(MsgBoxQuery("again?", nullptr).DoModal(), 2);
    EXPECT_EQ(MsgBoxQuery("none left?", nullptr).DoModal(), 2);
    {
        // Under the script, even the modeless notice stays hidden but still records its text.
        MsgBoxModeLess notice("Saving...", nullptr);
        EXPECT_FALSE(notice.isShown());
    }
    const std::vector<std::string> expected = {"first\nline two", "save?", "again?",
                                               "none left?", "Saving..."};
    EXPECT_EQ(DialogScript::messages(), expected);
    // clearMessages empties the record without turning the script off.
    DialogScript::clearMessages();
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(DialogScriptTest, EditorTakesTheQueuedText)
{
    DialogScript::queueEditText("12345");
    // setText is visible through text() until DoModal replaces it with the queued text; the dialog
    // never becomes visible.
    EditTextDialog editor(nullptr);
    editor.setText("99999");
    EXPECT_EQ(editor.text(), "99999");
    EXPECT_EQ(editor.DoModal(), 1);
    EXPECT_EQ(editor.text(), "12345");
    EXPECT_FALSE(editor.isVisible());

    // Nothing queued: an empty text.
    EditTextDialog second(nullptr);
    second.setText("abc");
    EXPECT_EQ(second.DoModal(), 1);
    EXPECT_EQ(second.text(), "");
}

TEST_F(DialogScriptTest, SheetTakesTheQueuedResult)
{
    // The pages are plain widgets owned by the test; a null page is ignored, so the count stays at
    // 2.
    QWidget qcPage;
    QWidget optionsPage;
    PropertySheet sheet("Options", nullptr);
    sheet.addPage(&qcPage, "QC");
    sheet.addPage(&optionsPage, "Options");
    sheet.addPage(nullptr, "none");
    EXPECT_EQ(sheet.pageCount(), 2);
    DialogScript::queueSheetResult(1);
    EXPECT_EQ(sheet.DoModal(), 1);
    EXPECT_EQ(sheet.DoModal(), 2);
    EXPECT_FALSE(sheet.isVisible());
}

TEST_F(DialogScriptTest, SheetLeavesItsPagesToTheCaller)
{
    // Pages made before the sheet outlive it; a page made after it goes
    // first. Neither order may delete a page twice.
    QWidget before;
    {
        PropertySheet sheet("Options", nullptr);
        sheet.addPage(&before, "QC");
        {
            QWidget after;
            // Destroying a page takes it off the sheet, so the count drops from 2 to 1.
            sheet.addPage(&after, "Options");
            EXPECT_EQ(sheet.pageCount(), 2);
        }
        EXPECT_EQ(sheet.pageCount(), 1);
        // While added, the page is a child of the sheet. At the sheet's end it is left without a
        // parent and survives until its own scope ends.
        EXPECT_EQ(before.parentWidget() != nullptr, true);
    }
    EXPECT_EQ(before.parentWidget(), nullptr);
}

// Without a script the boxes really show themselves.
class DialogShownTest : public ::testing::Test, private WithApp {
protected:
    // With the script off, every box below really opens and must be answered by the timer.
    void SetUp() override { DialogScript::disable(); }

    // Texts of the labels of the modal dialog on the screen, then closes it
    // with accept (OK) or reject.
    static void answerModal(std::vector<std::string>* labels, bool ok)
    {
        // A zero-delay timer fires from inside the dialog's modal event loop, after DoModal has
        // shown the dialog. If no dialog is modal at that moment, it returns without answering.
        QTimer::singleShot(0, [labels, ok] {
            QWidget* modal = QApplication::activeModalWidget();
            auto* dialog = qobject_cast<QDialog*>(modal);
            if (!dialog)
                return;
            for (QLabel* label : dialog->findChildren<QLabel*>())
                labels->push_back(label->text().toStdString());
            ok ? dialog->accept() : dialog->reject();
        });
    }
};

TEST_F(DialogShownTest, MessageBoxShowsWarningAndText)
{
    std::vector<std::string> labels;
    answerModal(&labels, true);
    EXPECT_EQ(MsgBox("Could not open file", nullptr).DoModal(), 1);
    // The box shows two labels, a WARNING heading and then the message. Nothing is recorded while
    // the script is off.
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0], "WARNING");
    EXPECT_EQ(labels[1], "Could not open file");
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(DialogShownTest, QueryMapsOkAndCancel)
{
    struct Case {
        bool ok;
        int result;
    };
    // OK maps to 1 and cancel to 2; each query shows two labels.
    for (const Case& c : {Case{true, 1}, Case{false, 2}}) {
        std::vector<std::string> labels;
        answerModal(&labels, c.ok);
        EXPECT_EQ(MsgBoxQuery("Save changes?", nullptr).DoModal(), c.result);
        EXPECT_EQ(labels.size(), 2u);
    }
}

// A question is answered with the Yes or No button it shows; it shows no
// OK or Cancel.
TEST_F(DialogShownTest, QueryIsAnsweredWithYesOrNo)
{
    struct Case {
        QDialogButtonBox::StandardButton press;
        int result;
    };
    for (const Case& c : {Case{QDialogButtonBox::Yes, 1}, Case{QDialogButtonBox::No, 2}}) {
        std::vector<std::string> captions;
        bool pressed = false;
        // Capturing by reference works because the timer fires while DoModal is still running, so
        // the locals are alive. A missing button closes the box instead and leaves pressed false.
        QTimer::singleShot(0, [&] {
            auto* box = QApplication::activeModalWidget()
                            ? QApplication::activeModalWidget()->findChild<QDialogButtonBox*>()
                            : nullptr;
            if (!box) return;
            for (QAbstractButton* b : box->buttons()) captions.push_back(b->text().toStdString());
            if (QPushButton* b = box->button(c.press)) {
                pressed = true;
                b->click();
            } else {
                QApplication::activeModalWidget()->close();
            }
        });
        EXPECT_EQ(MsgBoxQuery("Save the changed options?", nullptr).DoModal(), c.result);
        EXPECT_TRUE(pressed);
        EXPECT_EQ(captions.size(), 2u);
        for (const std::string& caption : captions) {
            // Captions keep the ampersand that marks each button's shortcut key.
            EXPECT_TRUE(caption == "&Yes" || caption == "&No") << caption;
        }
    }
}

TEST_F(DialogShownTest, ModelessNoticeLivesAsLongAsItsObject)
{
    // Counts the visible top-level windows that hold a label with the notice's text.
    auto visibleNotices = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible())
                for (QLabel* label : w->findChildren<QLabel*>())
                    if (label->text() == QStringLiteral("Transmitting..."))
                        ++n;
        return n;
    };
    {
        MsgBoxModeLess notice("Transmitting...", nullptr);
        // The notice is on screen while the object exists and gone once its scope ends.
        EXPECT_TRUE(notice.isShown());
        EXPECT_EQ(visibleNotices(), 1);
    }
    EXPECT_EQ(visibleNotices(), 0);

    // A parent that goes first takes the notice with it; the object's end
    // then is harmless.
    auto* parent = new QWidget;
    auto* notice = new MsgBoxModeLess("Transmitting...", parent);
    EXPECT_TRUE(notice->isShown());
    delete parent;
    // Once its parent is gone, isShown reports false even though the object lives on until the
    // delete below.
    EXPECT_FALSE(notice->isShown());
    delete notice;
}

TEST_F(DialogShownTest, EditorReturnsTheEditedText)
{
    EditTextDialog editor(nullptr);
    editor.setText("11111");
    std::vector<std::string> labels;
    // The timer replaces the editor's text and accepts, so DoModal returns 1 and text() gives the
    // typed value.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (QLabel* label : dialog->findChildren<QLabel*>())
            labels.push_back(label->text().toStdString());
        if (auto* edit = dialog->findChild<QLineEdit*>())
            edit->setText(QStringLiteral("22222"));
        dialog->accept();
    });
    EXPECT_EQ(editor.DoModal(), 1);
    EXPECT_EQ(editor.text(), "22222");
    // The editor shows exactly one label, which is compared verbatim.
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0], "Edit the WMO  group");
}

} // namespace
