#pragma once
// A sounding opened in the shown main window, used as a person uses it:
// tabs chosen and grid cells and buttons clicked with the mouse (Qt's
// input events on the shown widgets).

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

#include <sstream>
#include <string>

#include "AppFixture.h"
#include "app/CChildFrame.h"
#include "app/CLoftaEdView.h"
#include "app/IndexTabControl.h"
#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "controls/GridControl.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"
#include "wmo/WMOMessage.h"

class ShownSounding : public AppFixture {
protected:
    // The sounding's view in the shown main window; null when it did not open.
    CLoftaEdView* openShown(const std::string& path)
    {
        CLoftaEdApp& a = start();
        a.mainFrame()->show();
        QCoreApplication::processEvents();
        if (!a.OpenDocumentFile(path)) return nullptr;
        QCoreApplication::processEvents();
        return a.mainFrame()->activeView();
    }

    CMainFrame* frame() const { return application->mainFrame(); }

    // A click on the tab's caption.
    static void chooseTab(CLoftaEdView* view, int tab)
    {
        QTabBar* bar = view->tabControl()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tab).center());
        QCoreApplication::processEvents();
    }

    // A click (or double click) on a grid cell, scrolled into view first.
    static void clickCell(GridControl* grid, int row, int col, bool twice = false)
    {
        QTableWidget* table = grid->table();
        const QModelIndex index = table->model()->index(row, col);
        table->scrollTo(index);
        const QPoint at = table->visualRect(index).center();
        if (twice)
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }

    // The sounding's message as the WMO page writes it to a file.
    static std::string writtenMessage(CLoftaEdView* view)
    {
        std::ostringstream text;
        bool append = false;
        view->document()->configSet()->getBool(OptionName::TempAppendNNNN, append);
        view->document()->wmoMessage()->write(text, append);
        return text.str();
    }

    // The text typed in place of the edit's own (all selected, then deleted).
    static void retype(QLineEdit* edit, const char* text)
    {
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // The end of drop typed on the Main page ("" clears it), then a click
    // on RECOMPUTE; the Main page stays chosen.
    static void recomputeWithEndOfDrop(CLoftaEdView* view, const char* text)
    {
        chooseTab(view, CLoftaEdView::Main);
        retype(view->mainPage().overrideEdit(TabMain::EndOfDrop), text);
        clickButton(view->mainPage().recomputeButton());
        QCoreApplication::processEvents();
    }

    // A click on a button, or on the box of a check box or radio button
    // (which takes only clicks on its box and caption), scrolled into view
    // first when its page scrolls.
    static void clickButton(QAbstractButton* button)
    {
        for (QWidget* w = button->parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w)) {
                area->ensureWidgetVisible(button);
                QCoreApplication::processEvents();
                break;
            }
        const QPoint at = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)
                              ? QPoint(button->height() / 2, button->height() / 2)
                              : button->rect().center();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, at);
    }

    // The surface groups of the message's part A: the 99PPP group (the
    // surface pressure coded, in whole hPa, the thousands dropped) and the
    // groups after it, `groups` of them in all. The 99PPP group is the
    // second group of the XXAA line that begins with 99 (the first is the
    // latitude's 99LaLaLa). Empty when there is none.
    static std::string surfaceGroups(WMOMessage& message, int groups)
    {
        for (const std::string& line : message.lines()) {
            if (line.rfind("XXAA", 0) != 0) continue;
            const std::string::size_type first = line.find(" 99");
            const std::string::size_type at =
                first == std::string::npos ? first : line.find(" 99", first + 1);
            if (at != std::string::npos) return line.substr(at + 1, 6 * groups - 1);
        }
        return std::string();
    }
};
