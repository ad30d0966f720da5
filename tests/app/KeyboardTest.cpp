// The shown sounding window used from the keyboard: every Alt letter of
// the menu bar, the tabs and the current page's controls is its own, and
// each reaches its control at the first press and at every press after;
// Return and F2 on a WMO group open the group editor as a double-click
// does; Space and Return on the Levels page switch the current level as a
// click does, asking first as a click does.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>

#include <map>

#include "BoxAnswerer.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "controls/ColorStatic.h"
#include "dialogs/EditTextDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "message/TabWMOGrid.h"
#include "message/WMOGridLayout.h"
#include "pages/TabLevelGrid.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOSection.h"

namespace {

constexpr int kModify = 1041;

class KeyboardTest : public ShownSounding {
protected:
    // The shown window, active as the one a person types into.
    CLoftaEdView* openActive()
    {
        CLoftaEdView* view = openShown(dropPath());
        activate();
        return view;
    }

    // The main window made the active one again (as the desktop does when
    // a dialog above it has closed).
    void activate()
    {
        frame()->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != frame(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_EQ(QApplication::activeWindow(), frame());
    }

    void pressAlt(Qt::Key key)
    {
        QTest::keyClick(frame(), key, Qt::AltModifier);
        QCoreApplication::processEvents();
    }

    // Every Alt letter that the window offers now, with what carries it.
    std::multimap<QString, QString> altLetters() const
    {
        std::multimap<QString, QString> letters;
        auto add = [&letters](const QString& text, const QString& owner) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (!key.isEmpty()) letters.emplace(key.toString(), owner + " \"" + text + "\"");
        };
        for (QAction* a : frame()->menuBar()->actions())
            if (a->isVisible()) add(a->text(), "menu");
        const QTabBar* tabs = frame()->activeView()->tabControl()->tabBar();
        for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i), "tab");
        for (QAbstractButton* b : frame()->findChildren<QAbstractButton*>())
            if (b->isVisible()) add(b->text(), "button");
        for (QLabel* l : frame()->findChildren<QLabel*>())
            if (l->isVisible() && l->buddy()) add(l->text(), "label");
        return letters;
    }

    // The WMO page shown, and the cell of the first group of its standard
    // section ({-1, -1} for none).
    std::pair<int, int> showFirstStandardGroup(CLoftaEdView* view)
    {
        chooseTab(view, CLoftaEdView::WMO);
        WMOMessage& message = *view->document()->wmoMessage();
        for (const WMOGridLayout::Cell& c : view->wmoPage().layout().cells()) {
            const WMOSection* s = WMOGridLayout::sectionOf(message, c.entry);
            if (s && s->number() == 2) return {c.row, c.col};
        }
        return {-1, -1};
    }
};

TEST_F(KeyboardTest, EveryAltLetterOfTheWindowIsItsOwn)
{
    CLoftaEdView* view = openActive();
    ASSERT_NE(view, nullptr);
    for (int tab = 0; tab < view->tabControl()->count(); ++tab) {
        chooseTab(view, tab);
        SCOPED_TRACE(view->tabControl()->tabText(tab).toStdString());
        const auto letters = altLetters();
        // The menus and tabs have theirs on every page.
        EXPECT_GE(letters.size(), 14u);
        for (auto it = letters.begin(); it != letters.end();) {
            const auto end = letters.upper_bound(it->first);
            if (std::distance(it, end) > 1) {
                std::string owners;
                for (auto o = it; o != end; ++o) owners += " " + o->second.toStdString();
                ADD_FAILURE() << it->first.toStdString() << " is the Alt letter of" << owners;
            }
            it = end;
        }
    }
    // The Tools menu and every button of the WMO page have one.
    for (QAction* a : frame()->menuBar()->actions()) {
        if (a->menu() && a->menu()->actions().size() == 4) {
            EXPECT_FALSE(QKeySequence::mnemonic(a->text()).isEmpty()) << a->text().toStdString();
        }
    }
    for (int id : {1029, 1036, 1038, 1041, 1044, 1046, 1048, 1068})
        EXPECT_FALSE(QKeySequence::mnemonic(view->wmoPage().button(id)->text()).isEmpty())
            << view->wmoPage().button(id)->text().toStdString();
}

// Each Alt letter pressed twice reaches the same control both times.
TEST_F(KeyboardTest, AltLettersReachTheirTabOrMenuAtEveryPress)
{
    CLoftaEdView* view = openActive();
    ASSERT_NE(view, nullptr);
    struct Case {
        Qt::Key key;
        int tab;   // -1: the Window menu opens, the tab stays
    };
    const Case cases[] = {{Qt::Key_O, CLoftaEdView::WMO},     {Qt::Key_S, CLoftaEdView::SkewT},
                          {Qt::Key_U, CLoftaEdView::Summary}, {Qt::Key_L, CLoftaEdView::LevelsTab},
                          {Qt::Key_W, -1},                    {Qt::Key_M, CLoftaEdView::Main}};
    QMenu* window = nullptr;
    for (QAction* a : frame()->menuBar()->actions())
        if (a->text() == "&Window") window = a->menu();
    ASSERT_NE(window, nullptr);
    for (const Case& c : cases)
        for (int press = 1; press <= 2; ++press) {
            SCOPED_TRACE(QKeySequence(c.key).toString().toStdString() + ", press " +
                         std::to_string(press));
            const int before = view->currentTab();
            pressAlt(c.key);
            if (c.tab >= 0) {
                EXPECT_EQ(view->currentTab(), c.tab);
                EXPECT_FALSE(window->isVisible());
            } else {
                EXPECT_EQ(view->currentTab(), before);
                EXPECT_TRUE(window->isVisible());
                QTest::keyClick(window, Qt::Key_Escape);
                QTest::keyClick(frame()->menuBar(), Qt::Key_Escape);
                QCoreApplication::processEvents();
            }
        }
}

// Return, F2 and Modify's Alt letter on a selected group open the group
// editor with its text, as a double-click does.
TEST_F(KeyboardTest, ReturnAndF2OnAGroupOpenTheGroupEditor)
{
    CLoftaEdView* view = openActive();
    ASSERT_NE(view, nullptr);
    const auto [row, col] = showFirstStandardGroup(view);
    ASSERT_GE(row, 0);
    TabWMOGrid& page = view->wmoPage();
    std::string expected;
    ASSERT_TRUE(page.layout().groupText(*view->document()->wmoMessage(), row, col, expected));
    DialogScript::disable();
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool onGrid;
    };
    const Case cases[] = {{"double-click", Qt::Key_unknown, Qt::NoModifier, true},
                          {"Return", Qt::Key_Return, Qt::NoModifier, true},
                          {"Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
                          {"F2", Qt::Key_F2, Qt::NoModifier, true},
                          {"Alt letter of Modify", Qt::Key_Y, Qt::AltModifier, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activate();
        clickCell(page.grid(), row, col);
        std::string shown;
        bool opened = false;
        onNextModal<EditTextDialog>([&](EditTextDialog* editor) {
            opened = true;
            shown = editor->findChild<QLineEdit*>()->text().toStdString();
            QTest::keyClick(editor, Qt::Key_Escape);
        });
        if (c.key == Qt::Key_unknown)
            clickCell(page.grid(), row, col, true);
        else if (c.onGrid)
            QTest::keyClick(page.grid()->table(), c.key, c.modifiers);
        else
            QTest::keyClick(frame(), c.key, c.modifiers);
        // An Alt letter clicks its button as a short animation (no timing
        // is checked: the wait ends with the editor).
        EXPECT_TRUE(QTest::qWaitFor([&opened] { return opened; }, 5000));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:0");
    }
    DialogScript::enable();
}

// Space and Return switch the current level off and on again as a click
// does; the arrow keys choose the level.
TEST_F(KeyboardTest, SpaceAndReturnSwitchTheCurrentLevel)
{
    CLoftaEdView* view = openActive();
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::LevelsTab);
    GridControl* grid = view->levelsPage().grid();
    Levels* levels = view->document()->processingRun()->levels();
    const int row = grid->rows() / 2;
    // The click switches the level off; the key then switches the next one.
    clickCell(grid, row, 1);
    const int first = std::stoi(grid->textMatrix(row, 0));
    ASSERT_TRUE(levels->level(first).isFlagged());
    QTest::keyClick(grid->table(), Qt::Key_Down);
    ASSERT_EQ(grid->row(), row + 1);
    const int next = std::stoi(grid->textMatrix(row + 1, 0));
    for (Qt::Key key : {Qt::Key_Space, Qt::Key_Return}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        const bool was = levels->level(next).isFlagged();
        QTest::keyClick(grid->table(), key);
        QCoreApplication::processEvents();
        EXPECT_NE(levels->level(next).isFlagged(), was);
        EXPECT_EQ(grid->cellBackColor(row + 1, 0) == TabLevelGrid::disabledColour, !was);
        EXPECT_TRUE(levels->level(first).isFlagged());
    }
}

// With hand edits in the message, Space asks first as a click does: No
// leaves the level on.
TEST_F(KeyboardTest, SpaceAsksFirstWhenTheMessageHoldsHandEdits)
{
    CLoftaEdView* view = openActive();
    ASSERT_NE(view, nullptr);
    const auto [row, col] = showFirstStandardGroup(view);
    ASSERT_GE(row, 0);
    TabWMOGrid& page = view->wmoPage();
    DialogScript::queueEditText("EDIT1");
    clickCell(page.grid(), row, col);
    clickButton(page.button(kModify));
    ASSERT_EQ(page.modifiedLabel()->text().toStdString(), "modified groups:1");

    chooseTab(view, CLoftaEdView::LevelsTab);
    GridControl* grid = view->levelsPage().grid();
    Levels* levels = view->document()->processingRun()->levels();
    // A click on a level asks first too; No leaves it on, and current.
    const int level = grid->rows() / 2;
    const int index = std::stoi(grid->textMatrix(level, 0));
    DialogScript::queueQueryAnswer(false);
    clickCell(grid, level, 1);
    ASSERT_EQ(grid->row(), level);
    ASSERT_FALSE(levels->level(index).isFlagged());
    DialogScript::disable();
    {
        BoxAnswerer asked(BoxAnswerer::Answer::No);
        QTest::keyClick(grid->table(), Qt::Key_Space);
        QCoreApplication::processEvents();
        ASSERT_EQ(asked.count, 1);
        EXPECT_NE(asked.texts[0].find("1 hand edit"), std::string::npos) << asked.texts[0];
        EXPECT_FALSE(levels->level(index).isFlagged());
    }
    DialogScript::enable();
}

}  // namespace
