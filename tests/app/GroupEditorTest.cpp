// The WMO page's group editor in the shown window: a group chosen with the
// mouse, Modify or Insert Before clicked, and the editor answered from the
// keyboard or its close box. Only OK with a text changes the message.

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "BoxAnswerer.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "controls/ColorStatic.h"
#include "dialogs/EditTextDialog.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "message/TabWMOGrid.h"
#include "message/WMOGridLayout.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"
#include "wmo/WMOMessage.h"

namespace {

constexpr int kInsertBefore = 1036;
constexpr int kInsertAfter = 1038;
constexpr int kModify = 1041;
constexpr int kDelete = 1029;

enum class Answer { Escape, CloseBox, EmptyOk, TextOk };

struct EditorCase {
    const char* name;
    int command;
    Answer answer;
    bool changes;   // the message gets "99999"
};

class GroupEditorTest : public ShownSounding {
protected:
    // The example drop opened in the shown window with its WMO page chosen,
    // the real editor and boxes in use (null when it did not open).
    CLoftaEdView* openWmoPage()
    {
        CLoftaEdView* view = openShown(dropPath());
        if (!view) return nullptr;
        DialogScript::disable();
        chooseTab(view, CLoftaEdView::WMO);
        return view;
    }

    // The cell of the first group with this text.
    static bool findCell(GridControl* grid, const std::string& cellText, int& row, int& col)
    {
        for (row = 0; row < grid->rows(); ++row)
            for (col = 0; col < grid->cols(); ++col)
                if (grid->textMatrix(row, col) == cellText) return true;
        return false;
    }

    // Answers the next editor as the case says; the text of a message box
    // that follows goes to *said.
    static void answerEditor(Answer answer, std::string* said)
    {
        onNextModal<EditTextDialog>([answer, said](EditTextDialog* editor) {
            QLineEdit* edit = editor->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            if (answer != Answer::EmptyOk) QTest::keyClicks(edit, "99999");
            switch (answer) {
            case Answer::Escape:
                QTest::keyClick(edit, Qt::Key_Escape);
                break;
            case Answer::CloseBox:
                editor->close();   // what the window manager's close box asks
                break;
            case Answer::EmptyOk:
                onNextModal<MessageDialog>([said](MessageDialog* box) {
                    *said = box->findChild<QLabel*>("message")->text().toStdString();
                    box->accept();
                });
                [[fallthrough]];
            case Answer::TextOk:
                clickButton(editor->findChild<QPushButton*>());
                break;
            }
        });
    }
};

TEST_F(GroupEditorTest, OnlyOkWithATextChangesTheMessage)
{
    const EditorCase cases[] = {
        {"Modify, Esc", kModify, Answer::Escape, false},
        {"Modify, close box", kModify, Answer::CloseBox, false},
        {"Modify, OK on an empty text", kModify, Answer::EmptyOk, false},
        {"Insert Before, Esc", kInsertBefore, Answer::Escape, false},
        {"Insert Before, close box", kInsertBefore, Answer::CloseBox, false},
        {"Insert Before, OK on an empty text", kInsertBefore, Answer::EmptyOk, false},
        {"Modify, OK", kModify, Answer::TextOk, true},
        {"Insert Before, OK", kInsertBefore, Answer::TextOk, true},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openWmoPage();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->currentTab(), CLoftaEdView::WMO);
        TabWMOGrid& page = view->wmoPage();
        WMOMessage& message = *view->document()->wmoMessage();
        const std::vector<std::string> before = message.lines();
        const int groups = message.groupCount();

        int row = 0, col = 0;
        ASSERT_TRUE(findCell(page.grid(), "99013 ", row, col));
        clickCell(page.grid(), row, col);
        ASSERT_EQ(page.grid()->row(), row);
        ASSERT_EQ(page.grid()->col(), col);
        std::string said;
        answerEditor(c.answer, &said);
        clickButton(page.button(c.command));

        const std::string modified = page.modifiedLabel()->text().toStdString();
        if (c.changes) {
            EXPECT_EQ(modified, "modified groups:1");
            EXPECT_EQ(page.grid()->textMatrix(row, col), "99999 ");
            EXPECT_EQ(message.groupCount(), groups + (c.command == kInsertBefore ? 1 : 0));
        } else {
            EXPECT_EQ(message.lines(), before);
            EXPECT_EQ(message.groupCount(), groups);
            EXPECT_EQ(modified, "modified groups:0");
            EXPECT_EQ(page.grid()->textMatrix(row, col), "99013 ");
        }
        if (c.answer == Answer::EmptyOk)
            EXPECT_NE(said.find("the text is empty"), std::string::npos) << said;
        else
            EXPECT_TRUE(said.empty()) << said;

        DialogScript::enable();
        application.reset();
        flushDeletes();
    }
}

// A text that is not one group (a blank or "=" in it) is refused at OK
// with the reason, and the editor stays open with the text as typed; the
// operator corrects it and OK takes the group. White space around a group
// is no part of it.
TEST_F(GroupEditorTest, TextThatIsNotOneGroupIsRefusedAndKeptForCorrection)
{
    struct Case {
        const char* name;
        int command;
        const char* typed;
        const char* reason;   // null: taken as it is, trimmed
    };
    const Case cases[] = {
        {"Modify, blank and end of part", kModify, "14510 22222=", "a blank and \"=\""},
        {"Insert Before, blank and end of part", kInsertBefore, "14510 22222=", "a blank and \"=\""},
        {"Modify, end of part", kModify, "14510=", "it holds \"=\""},
        {"Insert Before, end of part alone", kInsertBefore, "=", "it holds \"=\""},
        {"Modify, blank", kModify, "145 10", "it holds a blank."},
        {"Modify, blanks around", kModify, "  14511 ", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openWmoPage();
        ASSERT_NE(view, nullptr);
        TabWMOGrid& page = view->wmoPage();
        WMOMessage& message = *view->document()->wmoMessage();
        const int groups = message.groupCount();
        int row = 0, col = 0;
        ASSERT_TRUE(findCell(page.grid(), "99013 ", row, col));
        clickCell(page.grid(), row, col);

        std::string said, kept;
        bool stayed = false;
        int boxes = 0;
        onNextModal<EditTextDialog>([&](EditTextDialog* editor) {
            QLineEdit* edit = editor->findChild<QLineEdit*>();
            QPushButton* ok = editor->findChild<QPushButton*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, c.typed);
            if (c.reason)
                onNextModal<MessageDialog>([&](MessageDialog* box) {
                    ++boxes;
                    said = box->findChild<QLabel*>("message")->text().toStdString();
                    clickButton(box->findChild<QPushButton*>());
                });
            clickButton(ok);
            if (!c.reason) return;
            stayed = editor->isVisible();
            kept = edit->text().toStdString();
            if (!stayed) return;
            // The operator corrects the text.
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, "14511");
            clickButton(ok);
        });
        clickButton(page.button(c.command));

        if (c.reason) {
            EXPECT_EQ(boxes, 1);
            EXPECT_NE(said.find("\"" + std::string(c.typed) + "\" is not one group"),
                      std::string::npos)
                << said;
            EXPECT_NE(said.find(c.reason), std::string::npos) << said;
            EXPECT_TRUE(stayed);
            EXPECT_EQ(kept, c.typed);
        }
        // Only the corrected (or trimmed) group reached the message.
        EXPECT_EQ(page.grid()->textMatrix(row, col), "14511 ");
        EXPECT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:1");
        EXPECT_EQ(message.groupCount(), groups + (c.command == kInsertBefore ? 1 : 0));
        for (const std::string& line : message.lines()) {
            EXPECT_EQ(line.find("22222="), std::string::npos) << line;
            EXPECT_EQ(line.find("14510="), std::string::npos) << line;
            EXPECT_EQ(line.find("  14511"), std::string::npos) << line;
        }

        DialogScript::enable();
        application.reset();
        flushDeletes();
    }
}

// A remarks line of section 10 is one group that keeps its blanks: a
// modified line with blanks is taken, one with "=" refused.
TEST_F(GroupEditorTest, RemarksLineKeepsItsBlanksButTakesNoEndOfPart)
{
    CLoftaEdView* view = openWmoPage();
    ASSERT_NE(view, nullptr);
    TabWMOGrid& page = view->wmoPage();
    WMOMessage& message = *view->document()->wmoMessage();
    int row = -1, col = -1;
    for (const WMOGridLayout::Cell& c : page.layout().cells()) {
        const WMOSection* s = WMOGridLayout::sectionOf(message, c.entry);
        if (s && s->number() == 10 && WMOGridLayout::groupOf(message, c.entry)->text().find(' ') !=
                                          std::string::npos) {
            row = c.row;
            col = c.col;
            break;
        }
    }
    ASSERT_GE(row, 0) << "no remarks line";
    for (const char* typed : {"62626 SPL 3850N07010W 1759 =", "62626 SPL 3850N07010W 1759"}) {
        SCOPED_TRACE(typed);
        const bool refused = std::string(typed).find('=') != std::string::npos;
        clickCell(page.grid(), row, col);
        BoxAnswerer boxes(BoxAnswerer::Answer::Yes);
        onNextModal<EditTextDialog>([&](EditTextDialog* editor) {
            QLineEdit* edit = editor->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed);
            clickButton(editor->findChild<QPushButton*>());
            // A refused text leaves the editor up: Esc leaves it.
            if (editor->isVisible()) QTest::keyClick(edit, Qt::Key_Escape);
        });
        clickButton(page.button(kModify));
        EXPECT_EQ(boxes.count, refused ? 1 : 0);
        const std::string shown = page.grid()->textMatrix(row, col);
        EXPECT_EQ(shown.find('='), std::string::npos) << shown;
        EXPECT_EQ(shown == std::string(typed) + " ", !refused) << shown;
    }
    DialogScript::enable();
}


// Answers every group editor that comes while it lives with a text and OK,
// as the operator would; counts them. A command refused before its editor
// opens leaves the count at 0.
class EditorAnswerer {
public:
    explicit EditorAnswerer(const char* typed) : typed_(typed)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* editor = qobject_cast<EditTextDialog*>(QApplication::activeModalWidget());
            if (!editor || !editor->isVisible() || editor == last_) return;
            last_ = editor;
            ++count;
            QLineEdit* edit = editor->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, typed_);
            QPushButton* ok = editor->findChild<QPushButton*>();
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
        });
        timer_.start();
    }
    int count = 0;

private:
    const char* typed_;
    QTimer timer_;
    QPointer<EditTextDialog> last_;
};

// The end group "=" of every part stays the end of its part: Modify and
// Delete on it and Insert Before or After on it are refused with the
// reason before any editor opens; the message keeps its
// groups and every part its "=" alone in its end section.
TEST_F(GroupEditorTest, EndOfPartIsNeitherModifiedDeletedNorJoined)
{
    struct Case {
        const char* name;
        int command;
        const char* reason;
    };
    const Case cases[] = {
        {"Modify", kModify, "\"=\" cannot be modified: it ends the part"},
        {"Insert Before", kInsertBefore, "Insert Before cannot put a group beside \"=\""},
        {"Insert After", kInsertAfter, "Insert After cannot put a group beside \"=\""},
        {"Delete", kDelete, "\"=\" cannot be deleted: it ends the part"},
    };
    CLoftaEdView* view = openWmoPage();
    ASSERT_NE(view, nullptr);
    TabWMOGrid& page = view->wmoPage();
    WMOMessage& message = *view->document()->wmoMessage();
    // The cells of the parts' end groups.
    std::vector<std::pair<int, int>> ends;
    for (const WMOGridLayout::Cell& c : page.layout().cells()) {
        const WMOSection* s = WMOGridLayout::sectionOf(message, c.entry);
        if (s && s->number() > 99) ends.emplace_back(c.row, c.col);
    }
    ASSERT_EQ(ends.size(), message.parts().size());
    const std::vector<std::string> before = message.lines();
    const int groups = message.groupCount();
    for (const Case& c : cases)
        for (const auto& [row, col] : ends) {
            SCOPED_TRACE(std::string(c.name) + " on the \"=\" of row " + std::to_string(row));
            EditorAnswerer editors("14510");
            BoxAnswerer boxes(BoxAnswerer::Answer::Yes);
            clickCell(page.grid(), row, col);
            clickButton(page.button(c.command));
            QCoreApplication::processEvents();

            EXPECT_EQ(editors.count, 0);
            EXPECT_EQ(boxes.count, 1);
            if (boxes.count == 1) {
                EXPECT_NE(boxes.texts[0].find(c.reason), std::string::npos) << boxes.texts[0];
            }
            EXPECT_EQ(message.lines(), before);
            EXPECT_EQ(message.groupCount(), groups);
            EXPECT_EQ(page.grid()->textMatrix(row, col), "    = ");
            EXPECT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:0");
        }
    for (const WMOPart& part : message.parts()) {
        const WMOSection& end = part.sections().back();
        EXPECT_EQ(end.number(), 100);
        ASSERT_EQ(end.groups().size(), 1u);
        EXPECT_EQ(end.groups()[0].text(), "=");
    }
    DialogScript::enable();
}

}  // namespace
