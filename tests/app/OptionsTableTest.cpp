// The options sheet of the shown main window (Tools, Options), edited with
// the mouse and the keyboard: a refused value is said without moving the
// table, so the next double-click on the same spot edits the same option.

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "dialogs/AdvConfigPage.h"
#include "dialogs/PropertySheet.h"

namespace {

constexpr int kOptions = 32772;

using OptionsTableTest = ShownSounding;

TEST_F(OptionsTableTest, RefusedValueLeavesTheTableUnderThePointer)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    DialogScript::disable();

    struct Seen {
        bool came = false;
        std::string note;
        QPoint tableBefore, tableAfter;
        int firstRow = -1, secondRow = -1, row = -1;
        std::string value, below, belowBefore;
    };
    auto seen = std::make_shared<Seen>();
    onNextModal<PropertySheet>([seen](PropertySheet* sheet) {
        seen->came = true;
        AdvConfigPage* page = nullptr;
        for (AdvConfigPage* p : sheet->findChildren<AdvConfigPage*>()) {
            const std::vector<std::string> names = p->shownOptions();
            if (std::count(names.begin(), names.end(), "PresOffset")) page = p;
        }
        if (!page) {
            sheet->reject();
            return;
        }
        QTableWidget* table = page->table();
        // The page's tab chosen with a click on its caption.
        if (auto* tabs = sheet->findChild<QTabWidget*>()) {
            QTabBar* bar = tabs->tabBar();
            const int tab = tabs->indexOf(page);
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        }
        sheet->activateWindow();
        QTest::qWaitForWindowExposed(sheet);
        QCoreApplication::processEvents();
        const std::vector<std::string> names = page->shownOptions();
        seen->row = int(std::find(names.begin(), names.end(), "PresOffset") - names.begin());
        const int next = seen->row + 1 < int(names.size()) ? seen->row + 1 : seen->row - 1;
        seen->belowBefore = page->shownValue(names[size_t(next)]);
        const QModelIndex index = table->model()->index(seen->row, 1);
        table->scrollTo(index);
        QCoreApplication::processEvents();
        const QPoint at = table->visualRect(index).center();
        // The row chosen first with a click, as a person points at it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        // A double-click on the value, a text typed, Return.
        auto edit = [&](const std::string& text) -> int {
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
            QCoreApplication::processEvents();
            const int row = table->currentRow();
            auto* editor = table->findChild<QLineEdit*>();
            if (!editor) return -1;
            editor->selectAll();
            typeText(editor, text);
            pressKey(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return row;
        };
        seen->tableBefore = table->mapTo(sheet, QPoint(0, 0));
        seen->firstRow = edit("0,5");
        seen->note = page->note()->text().toStdString();
        seen->tableAfter = table->mapTo(sheet, QPoint(0, 0));
        seen->secondRow = edit("0.5");
        seen->value = page->shownValue("PresOffset");
        seen->below = page->shownValue(names[size_t(next)]);
        sheet->reject();
    });
    frame()->action(kOptions)->trigger();
    DialogScript::enable();

    ASSERT_TRUE(seen->came);
    ASSERT_GE(seen->row, 0) << "no page shows PresOffset";
    EXPECT_EQ(seen->firstRow, seen->row);
    EXPECT_EQ(seen->note, "PresOffset takes a number from -20 to 20: \"0,5\" is refused.");
    EXPECT_EQ(seen->tableAfter, seen->tableBefore);
    EXPECT_EQ(seen->secondRow, seen->row);
    EXPECT_EQ(seen->value, "0.5");
    EXPECT_EQ(seen->below, seen->belowBefore);
}

}  // namespace
