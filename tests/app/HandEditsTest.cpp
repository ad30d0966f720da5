// Hand edits of the WMO message in the shown window: groups changed with
// the mouse and the keyboard on the WMO page, then the actions that code
// the message again (RECOMPUTE, Tools > Recompute, a level switched off on
// the Levels page) and the closing of the sounding (File > Close, Exit).
// Each asks first, naming how many edits go; No or Cancel keeps everything
// as it was. Restore says when it has nothing to bring back.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <filesystem>

#include "BoxAnswerer.h"
#include "ShownSounding.h"
#include "../support/FileText.h"
#include "../support/ModalDriver.h"
#include "controls/ColorStatic.h"
#include "dialogs/EditTextDialog.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "message/TabComm.h"
#include "message/TabWMOGrid.h"
#include "message/WMOGridLayout.h"
#include "pages/TabLevelGrid.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOSection.h"

namespace {

constexpr int kInsertBefore = 1036;
constexpr int kModify = 1041;
constexpr int kRestore = 1048;
constexpr int kFileClose = 57602;
constexpr int kFileSave = 57603;
constexpr int kFileExit = 57665;
constexpr int kRecompute = 32775;

using Answer = BoxAnswerer::Answer;

class HandEditsTest : public ShownSounding {
protected:
    void TearDown() override
    {
        DialogScript::enable();
        ShownSounding::TearDown();
    }

    // The sounding in the shown window with the real boxes and dialogs; the
    // save dialog opens in home() (the stored directory is none here).
    CLoftaEdView* openReal()
    {
        std::filesystem::create_directories(home());
        sandbox.env.set("HOME", home());
        CLoftaEdView* view = openShown(dropPath());
        DialogScript::disable();
        return view;
    }

    // The cells of the first n original groups of the standard section.
    static std::vector<std::pair<int, int>> standardCells(TabWMOGrid& page, WMOMessage& message,
                                                          std::size_t n)
    {
        std::vector<std::pair<int, int>> cells;
        for (const WMOGridLayout::Cell& c : page.layout().cells()) {
            if (cells.size() == n) break;
            const WMOSection* s = WMOGridLayout::sectionOf(message, c.entry);
            if (s && s->number() == 2) cells.emplace_back(c.row, c.col);
        }
        return cells;
    }

    // The group editor of the next command answered with text and OK.
    static void typeIntoNextEditor(const std::string& text)
    {
        onNextModal<EditTextDialog>([text](EditTextDialog* editor) {
            QLineEdit* edit = editor->findChild<QLineEdit*>();
            edit->selectAll();
            QTest::keyClick(edit, Qt::Key_Delete);
            QTest::keyClicks(edit, QString::fromStdString(text));
            clickButton(editor->findChild<QPushButton*>());
        });
    }

    // A click on the cell, then on the command's button, the editor
    // answered with text.
    static void editCell(TabWMOGrid& page, int row, int col, int command, const std::string& text)
    {
        clickCell(page.grid(), row, col);
        typeIntoNextEditor(text);
        clickButton(page.button(command));
    }

    // Two groups of the standard section modified on the WMO page
    // ("modified groups:2").
    static void editTwoGroups(CLoftaEdView* view)
    {
        chooseTab(view, CLoftaEdView::WMO);
        TabWMOGrid& page = view->wmoPage();
        const auto cells = standardCells(page, *view->document()->wmoMessage(), 2);
        ASSERT_EQ(cells.size(), 2u);
        editCell(page, cells[0].first, cells[0].second, kModify, "EDIT1");
        editCell(page, cells[1].first, cells[1].second, kModify, "EDIT2");
        ASSERT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:2");
    }

    static std::string messageText(CLoftaEdView* view)
    {
        std::string text;
        for (const std::string& line : view->document()->wmoMessage()->lines()) text += line + "\n";
        return text;
    }

    static bool contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }

    std::string home() const { return sandbox.workDir() + "/home"; }

    // Where the last save dialog opened (kept for the dialog's driver).
    std::string openedAt_;
};

enum class Recode { Button, ToolsMenu, LevelOff };

const char* recodeName(Recode r)
{
    switch (r) {
    case Recode::Button: return "RECOMPUTE";
    case Recode::ToolsMenu: return "Tools > Recompute";
    case Recode::LevelOff: return "level switched off";
    }
    return "";
}

// Every action that codes the message again asks first, naming the two
// edits; Yes recodes (the edits go), No, Esc, the close box and Return (No
// is the default button) keep the sounding, its levels and the edited
// message as they were.
TEST_F(HandEditsTest, RecodingAsksFirstAndOnlyYesDropsTheEdits)
{
    for (Recode action : {Recode::Button, Recode::ToolsMenu, Recode::LevelOff})
        for (Answer answer :
             {Answer::Yes, Answer::No, Answer::Escape, Answer::CloseBox, Answer::Return}) {
            SCOPED_TRACE(std::string(recodeName(action)) + ", " + BoxAnswerer::name(answer));
            CLoftaEdView* view = openReal();
            ASSERT_NE(view, nullptr);
            ProcessingRun* run = view->document()->processingRun();
            editTwoGroups(view);
            const std::string edited = messageText(view);
            const int qc = run->qcGeneration();
            const int coded = run->wmoGeneration();

            BoxAnswerer asked(answer);
            int levelIndex = -1;
            switch (action) {
            case Recode::Button:
                chooseTab(view, CLoftaEdView::Main);
                clickButton(view->mainPage().recomputeButton());
                break;
            case Recode::ToolsMenu:
                frame()->action(kRecompute)->trigger();
                break;
            case Recode::LevelOff: {
                chooseTab(view, CLoftaEdView::LevelsTab);
                GridControl* grid = view->levelsPage().grid();
                const int row = grid->rows() / 2;
                levelIndex = std::stoi(grid->textMatrix(row, 0));
                ASSERT_FALSE(run->levels()->level(levelIndex).isFlagged());
                clickCell(grid, row, 1);
                EXPECT_EQ(run->levels()->level(levelIndex).isFlagged(), answer == Answer::Yes);
                break;
            }
            }
            // Leaving for the WMO page codes the switched level, if any.
            chooseTab(view, CLoftaEdView::WMO);
            QCoreApplication::processEvents();

            ASSERT_EQ(asked.count, 1);
            EXPECT_TRUE(contains(asked.texts[0], "codes the WMO message again")) << asked.texts[0];
            EXPECT_TRUE(contains(asked.texts[0], "2 hand edits")) << asked.texts[0];
            const std::string modified =
                view->wmoPage().modifiedLabel()->text().toStdString();
            if (answer == Answer::Yes) {
                EXPECT_GT(run->wmoGeneration(), coded);
                EXPECT_EQ(run->qcGeneration() > qc, action != Recode::LevelOff);
                EXPECT_EQ(modified, "modified groups:0");
                EXPECT_FALSE(contains(messageText(view), "EDIT1"));
            } else {
                EXPECT_EQ(run->wmoGeneration(), coded);
                EXPECT_EQ(run->qcGeneration(), qc);
                EXPECT_EQ(modified, "modified groups:2");
                EXPECT_EQ(messageText(view), edited);
                if (levelIndex >= 0) {
                    EXPECT_FALSE(run->levels()->level(levelIndex).isFlagged());
                    EXPECT_NE(view->levelsPage().grid()->cellBackColor(
                                  view->levelsPage().grid()->rows() / 2, 0),
                              TabLevelGrid::disabledColour);
                }
            }
            DialogScript::enable();
            application.reset();
            flushDeletes();
        }
}

// Without hand edits nothing is asked: the level goes off and the message
// is coded again when the tab is left; a click that only switches it back
// on before leaving asks nothing either.
TEST_F(HandEditsTest, WithoutHandEditsNothingIsAsked)
{
    CLoftaEdView* view = openReal();
    ASSERT_NE(view, nullptr);
    ProcessingRun* run = view->document()->processingRun();
    const int coded = run->wmoGeneration();
    auto asked = std::make_unique<BoxAnswerer>(Answer::No);
    chooseTab(view, CLoftaEdView::LevelsTab);
    GridControl* grid = view->levelsPage().grid();
    const int row = grid->rows() / 2;
    clickCell(grid, row, 1);
    chooseTab(view, CLoftaEdView::WMO);
    EXPECT_EQ(run->wmoGeneration(), coded + 1);
    EXPECT_EQ(asked->count, 0);

    // With edits, a level switched and switched back before the tab is left
    // leaves nothing to code: asked once, for the click that gave the
    // levels a change; the click back is not asked, and nothing is coded.
    editTwoGroups(view);
    chooseTab(view, CLoftaEdView::LevelsTab);
    asked = std::make_unique<BoxAnswerer>(Answer::Yes);
    clickCell(grid, row, 1);
    EXPECT_EQ(asked->count, 1);
    clickCell(grid, row, 1);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked->count, 1);
    chooseTab(view, CLoftaEdView::WMO);
    EXPECT_EQ(run->wmoGeneration(), coded + 1);
    EXPECT_EQ(view->wmoPage().modifiedLabel()->text().toStdString(), "modified groups:2");
}

// A recompute makes the levels anew, all switched on: levels switched off
// on the Levels page are named in the question before it, with the hand
// edits when there are some; No keeps the levels off and nothing is
// recomputed. With neither, nothing is asked.
TEST_F(HandEditsTest, RecomputeNamesTheLevelsSwitchedOff)
{
    struct Case {
        const char* name;
        int levelsOff;
        bool edits;
        Answer answer;
        const char* named;   // null: no question
    };
    const Case cases[] = {
        {"nothing lost", 0, false, Answer::No, nullptr},
        {"one level off, No", 1, false, Answer::No, "the level switched off on the Levels page"},
        {"two levels off, Yes", 2, false, Answer::Yes, "the 2 levels switched off on the Levels page"},
        {"a level off and edits, No", 1, true, Answer::No, "2 hand edits"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openReal();
        ASSERT_NE(view, nullptr);
        ProcessingRun* run = view->document()->processingRun();
        // The levels go off first (leaving the tab codes them), then the
        // groups are edited.
        chooseTab(view, CLoftaEdView::LevelsTab);
        GridControl* grid = view->levelsPage().grid();
        for (int k = 0; k < c.levelsOff; ++k) {
            const int row = grid->rows() / 2 + k;
            const int index = std::stoi(grid->textMatrix(row, 0));
            clickCell(grid, row, 1);
            ASSERT_TRUE(run->levels()->level(index).isFlagged());
        }
        if (c.edits) editTwoGroups(view);
        chooseTab(view, CLoftaEdView::Main);
        const int qc = run->qcGeneration();

        BoxAnswerer asked(c.answer);
        clickButton(view->mainPage().recomputeButton());
        QCoreApplication::processEvents();

        if (!c.named) {
            EXPECT_EQ(asked.count, 0);
            EXPECT_GT(run->qcGeneration(), qc);
        } else {
            ASSERT_EQ(asked.count, 1);
            EXPECT_TRUE(contains(asked.texts[0], c.named)) << asked.texts[0];
            EXPECT_TRUE(contains(asked.texts[0], "switched on again")) << asked.texts[0];
            const bool goes = c.answer == Answer::Yes;
            EXPECT_EQ(run->qcGeneration() > qc, goes);
            int stillOff = 0;
            for (const Level& level : run->levels()->levels()) stillOff += level.isFlagged();
            EXPECT_EQ(stillOff, goes ? 0 : c.levelsOff);
        }
        DialogScript::enable();
        application.reset();
        flushDeletes();
    }
}

// File > Close and Exit with edits that were never saved ask whether to
// save the message, naming the edits and the sounding: No closes, Esc and
// the close box keep the sounding open with its edits, Yes saves the
// message (through the save dialog) and then closes.
TEST_F(HandEditsTest, ClosingWithUnsavedEditsAsksToSaveTheMessage)
{
    for (int command : {kFileClose, kFileExit})
        for (Answer answer : {Answer::No, Answer::Escape, Answer::CloseBox, Answer::Yes}) {
            SCOPED_TRACE(std::to_string(command) + ", " + BoxAnswerer::name(answer));
            CLoftaEdView* view = openReal();
            ASSERT_NE(view, nullptr);
            QPointer<CChildFrame> child = frame()->activeChild();
            editTwoGroups(view);
            const std::string saved = home() + "/msg.txt";
            std::filesystem::remove(saved);
            if (answer == Answer::Yes) saveThroughNextFileDialog(0, "msg", &openedAt_);
            BoxAnswerer asked(answer);
            frame()->action(command)->trigger();
            flushDeletes();

            ASSERT_EQ(asked.count, 1);
            EXPECT_TRUE(contains(asked.texts[0], "2 hand edits")) << asked.texts[0];
            EXPECT_TRUE(contains(asked.texts[0], "dropsonde_lofta.txt")) << asked.texts[0];
            const bool closes = answer == Answer::Yes || answer == Answer::No;
            EXPECT_EQ(!child, closes);
            EXPECT_EQ(std::filesystem::exists(saved), answer == Answer::Yes);
            if (answer == Answer::Yes) { EXPECT_TRUE(contains(readFile(saved), "EDIT1")); }
            if (!closes) {
                EXPECT_TRUE(frame()->isVisible());
                EXPECT_EQ(view->wmoPage().modifiedLabel()->text().toStdString(),
                          "modified groups:2");
                EXPECT_TRUE(contains(messageText(view), "EDIT2"));
            }
            DialogScript::enable();
            application.reset();
            flushDeletes();
        }
}

// Edits saved with File Save close without a question, also after a
// Modify that leaves a group as it is; an edit made after the save is
// unsaved again.
TEST_F(HandEditsTest, SavedEditsCloseWithoutAQuestion)
{
    struct Case {
        const char* name;
        const char* afterSave;   // typed into the third group; null: nothing
        bool asks;
    };
    const Case cases[] = {{"saved", nullptr, false},
                          {"edited group modified to the same text", "EDIT2", false},
                          {"edited after the save", "EDIT3", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openReal();
        ASSERT_NE(view, nullptr);
        QPointer<CChildFrame> child = frame()->activeChild();
        editTwoGroups(view);
        const std::string saved = home() + "/saved.txt";
        std::filesystem::remove(saved);
        saveThroughNextFileDialog(0, "saved", &openedAt_);
        frame()->action(kFileSave)->trigger();
        ASSERT_TRUE(std::filesystem::exists(saved));
        if (c.afterSave) {
            TabWMOGrid& page = view->wmoPage();
            const auto cells = standardCells(page, *view->document()->wmoMessage(), 3);
            ASSERT_EQ(cells.size(), 3u);
            // The same text goes into the edited second group, a new one
            // into the third.
            const auto& [row, col] = c.asks ? cells[2] : cells[1];
            editCell(page, row, col, kModify, c.afterSave);
        }
        BoxAnswerer asked(Answer::No);
        frame()->action(kFileClose)->trigger();
        flushDeletes();
        QCoreApplication::processEvents();
        EXPECT_EQ(asked.count, c.asks ? 1 : 0);
        if (c.asks && asked.count == 1) {
            EXPECT_TRUE(contains(asked.texts[0], "3 hand edits")) << asked.texts[0];
        }
        EXPECT_FALSE(child);
        DialogScript::enable();
        application.reset();
        flushDeletes();
    }
}

// Restore on a group that still has the text it was made with (an original
// one, or an inserted one as it was inserted) says that it changes nothing;
// on a modified group it brings that text back, for an inserted group the
// text it was inserted with (it stays inserted).
TEST_F(HandEditsTest, RestoreSaysWhenItHasNothingToBringBack)
{
    struct Case {
        const char* name;
        bool insert;
        bool modify;
        const char* says;   // in the box; null: no box
    };
    const Case cases[] = {
        {"original as coded", false, false, "still has the text it was coded with"},
        {"original modified", false, true, nullptr},
        {"inserted as inserted", true, false, "was inserted and still has the text"},
        {"inserted then modified", true, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLoftaEdView* view = openReal();
        ASSERT_NE(view, nullptr);
        chooseTab(view, CLoftaEdView::WMO);
        TabWMOGrid& page = view->wmoPage();
        WMOMessage& message = *view->document()->wmoMessage();
        const auto cells = standardCells(page, message, 1);
        ASSERT_EQ(cells.size(), 1u);
        const auto [row, col] = cells[0];
        const std::string coded = page.grid()->textMatrix(row, col);
        if (c.insert) editCell(page, row, col, kInsertBefore, "INS01");
        if (c.modify) editCell(page, row, col, kModify, "MOD01");
        const std::string before = messageText(view);
        const std::string modifiedBefore = page.modifiedLabel()->text().toStdString();

        BoxAnswerer asked(Answer::Yes);
        clickCell(page.grid(), row, col);
        clickButton(page.button(kRestore));
        QCoreApplication::processEvents();

        const std::string restored = c.insert ? "INS01 " : coded;
        EXPECT_EQ(page.grid()->textMatrix(row, col), restored);
        if (c.says) {
            ASSERT_EQ(asked.count, 1);
            EXPECT_TRUE(contains(asked.texts[0], "Restore changes nothing")) << asked.texts[0];
            EXPECT_TRUE(contains(asked.texts[0], c.says)) << asked.texts[0];
            EXPECT_EQ(messageText(view), before);
            EXPECT_EQ(page.modifiedLabel()->text().toStdString(), modifiedBefore);
        } else {
            EXPECT_EQ(asked.count, 0);
            EXPECT_EQ(page.modifiedLabel()->text().toStdString(),
                      c.insert ? "modified groups:1" : "modified groups:0");
        }
        if (c.insert) { EXPECT_EQ(page.grid()->cellTextColor(row, col), 0x00FF00u); }
        DialogScript::enable();
        application.reset();
        flushDeletes();
    }
}

// The Comm page writes its fields into the heading and remarks lines of the
// message. Where that would replace a line edited by hand on the WMO page
// it asks first, naming the line and the edit: Yes writes the line, No, Esc
// and the close box keep the message (and its edit) as it was, while the
// field keeps what the operator set. A field whose line holds no hand edit
// is written without a question, and the other edits stay.
TEST_F(HandEditsTest, CommPageAsksBeforeItWritesOverAHandEditedLine)
{
    enum class Field { Correction, LastReport };
    struct Case {
        const char* name;
        int editedSection;     // the section of the group edited by hand
        const char* typed;     // its new text
        Field field;           // the Comm field then changed
        const char* written;   // what that field puts into the message
        const char* line;      // the line named in the question; null: no question
    };
    const Case cases[] = {
        {"heading edited, Correction Number", 0, "UZNT13 KWBC 010101", Field::Correction,
         " COR 01", "the abbreviated heading line"},
        {"62626 line edited, Last Report", 10, "62626 HAND EDITED", Field::LastReport,
         "LAST REPORT", "the 62626 remarks line"},
        {"standard group edited, Correction Number", 2, "EDIT1", Field::Correction, " COR 01",
         nullptr},
        {"heading edited, Last Report", 0, "UZNT13 KWBC 010101", Field::LastReport,
         "LAST REPORT", nullptr},
    };
    for (const Case& c : cases)
        for (Answer answer :
             {Answer::Yes, Answer::No, Answer::Escape, Answer::CloseBox, Answer::Return}) {
            if (!c.line && answer != Answer::Yes) continue;
            SCOPED_TRACE(std::string(c.name) + ", " + BoxAnswerer::name(answer));
            CLoftaEdView* view = openReal();
            ASSERT_NE(view, nullptr);
            chooseTab(view, CLoftaEdView::WMO);
            TabWMOGrid& page = view->wmoPage();
            WMOMessage& message = *view->document()->wmoMessage();
            int row = -1, col = -1;
            for (const WMOGridLayout::Cell& cell : page.layout().cells()) {
                const WMOSection* s = WMOGridLayout::sectionOf(message, cell.entry);
                const WMOGroup* g = WMOGridLayout::groupOf(message, cell.entry);
                if (s && s->number() == c.editedSection &&
                    (c.editedSection != 10 || g->text().rfind("62626", 0) == 0)) {
                    row = cell.row;
                    col = cell.col;
                    break;
                }
            }
            ASSERT_GE(row, 0);
            editCell(page, row, col, kModify, c.typed);
            ASSERT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:1");
            const std::string edited = messageText(view);
            ASSERT_TRUE(contains(edited, c.typed));
            ASSERT_FALSE(contains(edited, c.written));

            chooseTab(view, CLoftaEdView::Comm);
            TabComm& comm = view->commPage();
            BoxAnswerer asked(answer);
            if (c.field == Field::Correction) {
                // The window the person types into is the active one.
                frame()->activateWindow();
                for (int i = 0; i < 100 && QApplication::activeWindow() != frame(); ++i)
                    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                ASSERT_EQ(QApplication::activeWindow(), frame());
                QLineEdit* edit = comm.edit(TabComm::IdCorrection);
                QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
                edit->selectAll();
                QTest::keyClicks(edit, "1");
                ASSERT_TRUE(edit->hasFocus());
                QTest::keyClick(edit, Qt::Key_Tab);   // leaves the field
                EXPECT_FALSE(edit->hasFocus());
            } else {
                clickButton(comm.check(TabComm::IdLastReport));
            }
            QCoreApplication::processEvents();
            chooseTab(view, CLoftaEdView::WMO);
            const std::string now = messageText(view);
            const std::string modified = page.modifiedLabel()->text().toStdString();

            if (c.field == Field::Correction)
                EXPECT_EQ(comm.edit(TabComm::IdCorrection)->text().toStdString(), "1");
            else
                EXPECT_TRUE(comm.check(TabComm::IdLastReport)->isChecked());
            if (!c.line) {
                EXPECT_EQ(asked.count, 0);
                EXPECT_TRUE(contains(now, c.written)) << now;
                EXPECT_TRUE(contains(now, c.typed)) << now;
                EXPECT_EQ(modified, "modified groups:1");
            } else {
                EXPECT_EQ(asked.count, 1);
                if (!asked.texts.empty()) {
                    EXPECT_TRUE(contains(asked.texts[0], c.line)) << asked.texts[0];
                    EXPECT_TRUE(contains(asked.texts[0], "1 hand edit")) << asked.texts[0];
                }
                if (answer == Answer::Yes) {
                    EXPECT_TRUE(contains(now, c.written)) << now;
                    EXPECT_FALSE(contains(now, c.typed)) << now;
                    EXPECT_EQ(modified, "modified groups:0");
                } else {
                    EXPECT_EQ(now, edited);
                    EXPECT_EQ(modified, "modified groups:1");
                }
            }
            DialogScript::enable();
            application.reset();
            flushDeletes();
        }
}

}  // namespace
