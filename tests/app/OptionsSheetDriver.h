#pragma once
// Tools > Options used as a person does: the page that shows an option
// chosen by a click on its tab, a double click on its value, the new text
// typed, Return and a click on OK.

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../support/ModalDriver.h"
#include "app/CMainFrame.h"
#include "dialogs/AdvConfigPage.h"
#include "dialogs/DialogScript.h"
#include "dialogs/PropertySheet.h"

class OptionsSheetDriver {
public:
    static constexpr int kOptions = 32772;

    // Sets the option on the sheet of the frame's active sounding and
    // closes the sheet with OK; false when the sheet did not come or shows
    // no such option (it is cancelled then).
    static bool setOption(CMainFrame* frame, const std::string& name, const std::string& text)
    {
        const bool scripted = DialogScript::active();
        DialogScript::disable();
        auto done = std::make_shared<bool>(false);
        onNextModal<PropertySheet>([done, name, text](PropertySheet* sheet) {
            AdvConfigPage* page = pageShowing(sheet, name);
            if (!page) {
                sheet->reject();
                return;
            }
            typeValue(page, name, text);
            auto* buttons = sheet->findChild<QDialogButtonBox*>();
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            QTest::mouseClick(ok, Qt::LeftButton, Qt::NoModifier, ok->rect().center());
            *done = true;
        });
        frame->action(kOptions)->trigger();
        if (scripted) DialogScript::enable();
        return *done;
    }

    static AdvConfigPage* pageShowing(PropertySheet* sheet, const std::string& name)
    {
        for (AdvConfigPage* p : sheet->findChildren<AdvConfigPage*>()) {
            const std::vector<std::string> names = p->shownOptions();
            if (std::find(names.begin(), names.end(), name) == names.end()) continue;
            if (auto* tabs = sheet->findChild<QTabWidget*>()) {
                QTabBar* bar = tabs->tabBar();
                QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                                  bar->tabRect(tabs->indexOf(p)).center());
            }
            QCoreApplication::processEvents();
            return p;
        }
        return nullptr;
    }

    // The option's row on the page.
    static int rowOf(AdvConfigPage* page, const std::string& name)
    {
        const std::vector<std::string> names = page->shownOptions();
        return int(std::find(names.begin(), names.end(), name) - names.begin());
    }

    // A double-click on the option's value, a text typed and Return.
    static void typeValue(AdvConfigPage* page, const std::string& name, const std::string& text)
    {
        const int row = rowOf(page, name);
        QTableWidget* table = page->table();
        const QModelIndex index = table->model()->index(row, 1);
        table->scrollTo(index);
        QCoreApplication::processEvents();
        const QPoint at = table->visualRect(index).center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        auto* editor = table->findChild<QLineEdit*>();
        if (!editor) return;
        editor->selectAll();
        typeText(editor, text);
        pressKey(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};
