// The options sheet of the shown main window (Tools, Options), edited with
// the mouse and the keyboard: a refused value is said without moving the
// table, so the next double-click on the same spot edits the same option.

#include <QFontMetrics>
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
        std::string value, others, othersBefore, refusal;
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
        EXPECT_TRUE(QTest::qWaitForWindowExposed(sheet));
        QCoreApplication::processEvents();
        const std::vector<std::string> names = page->shownOptions();
        seen->row = int(std::find(names.begin(), names.end(), "PresOffset") - names.begin());
        auto others = [&] {
            std::string values;
            for (const std::string& name : names)
                if (name != "PresOffset") values += name + "=" + page->shownValue(name) + "\n";
            return values;
        };
        seen->othersBefore = others();
        const QModelIndex index = table->model()->index(seen->row, 1);
        table->scrollTo(index);
        QCoreApplication::processEvents();
        // The spot on the screen the pointer stays on, near the top of the
        // value's cell.
        const QRect cell = table->visualRect(index);
        const QPoint spot = table->viewport()->mapToGlobal(QPoint(cell.center().x(), cell.top() + 3));
        // The row chosen first with a click, as a person points at it.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                          table->viewport()->mapFromGlobal(spot));
        QCoreApplication::processEvents();
        // A double-click on the spot, a text typed, Return.
        auto edit = [&](const std::string& text) -> int {
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier,
                               table->viewport()->mapFromGlobal(spot));
            QCoreApplication::processEvents();
            const int row = table->currentRow();
            auto* editor = table->findChild<QLineEdit*>();
            if (!editor) return -1;
            editor->selectAll();
            typeText(editor, text);
            pressKey(editor, Qt::Key_Return);
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // The layout requests the edit posted, as the event loop takes them.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            return row;
        };
        // A decimal comma, with as many zeros as make the refusal longer than
        // one line of the note (how long one line is depends on the font).
        std::string typed = "0,5";
        auto refusal = [](const std::string& t) {
            return "PresOffset takes a number from -20 to 20: \"" + t + "\" is refused.";
        };
        const QFontMetrics metrics = page->note()->fontMetrics();
        while (metrics.horizontalAdvance(QString::fromStdString(refusal(typed))) <
               page->note()->width() * 5 / 4)
            typed += '0';
        seen->refusal = refusal(typed);
        seen->tableBefore = table->mapTo(sheet, QPoint(0, 0));
        seen->firstRow = edit(typed);
        seen->note = page->note()->text().toStdString();
        seen->tableAfter = table->mapTo(sheet, QPoint(0, 0));
        seen->secondRow = edit("0.5");
        seen->value = page->shownValue("PresOffset");
        seen->others = others();
        sheet->reject();
    });
    frame()->action(kOptions)->trigger();
    DialogScript::enable();

    ASSERT_TRUE(seen->came);
    ASSERT_GE(seen->row, 0) << "no page shows PresOffset";
    EXPECT_EQ(seen->firstRow, seen->row);
    EXPECT_EQ(seen->note, seen->refusal);
    EXPECT_EQ(seen->tableAfter, seen->tableBefore);
    EXPECT_EQ(seen->secondRow, seen->row);
    EXPECT_EQ(seen->value, "0.5");
    EXPECT_EQ(seen->others, seen->othersBefore) << "another option was edited";
}

}  // namespace
