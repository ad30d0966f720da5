// Tab walked through every page of a sounding window and through the
// dialogs, as a person moves through the fields with the keyboard: it
// reaches every control that takes the focus, once a round, in reading
// order (down a column, left to right along a row).

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "dialogs/DialogScript.h"
#include "message/TabComm.h"
#include "message/TabWMOGrid.h"

namespace {

using TabOrderTest = ShownSounding;

// A control a person can Tab to in window: shown, enabled, taking the focus
// by Tab and not inside another such control (the line edit of a combo box,
// the viewport of a table).
bool isStop(QWidget* w, QWidget* window)
{
    if (!w->isVisible() || !w->isEnabled() || w->focusProxy()) return false;
    if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus) return false;
    for (QWidget* up = w->parentWidget(); up && up != window; up = up->parentWidget())
        if (isStop(up, window)) return false;
    return true;
}

// The radio buttons that make one choice with w (w alone for any other
// control): Tab stops at one of them, the arrow keys move between them.
std::vector<QWidget*> choiceOf(QWidget* w)
{
    auto* radio = qobject_cast<QRadioButton*>(w);
    if (!radio || !radio->autoExclusive()) return {w};
    std::vector<QWidget*> members;
    if (QButtonGroup* group = radio->group()) {
        for (QAbstractButton* b : group->buttons()) members.push_back(b);
    } else {
        for (QRadioButton* b : radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
            if (b->autoExclusive() && !b->group()) members.push_back(b);
    }
    return members;
}

std::string nameOf(QWidget* w)
{
    std::ostringstream out;
    out << w->metaObject()->className();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) out << " \"" << b->text().toStdString() << "\"";
    if (const QVariant id = w->property("controlId"); id.isValid()) out << " " << id.toInt();
    return out.str();
}

QRect placeIn(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// Presses Tab from the top left control of window until the focus comes
// back to it; the controls of window in the order they got the focus. The
// check fails when a control is not reached, or when one comes after a
// control below it in its column or to its right in its row.
void checkTabWalk(QWidget* window, const std::string& name)
{
    SCOPED_TRACE(name);
    std::vector<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (isStop(w, window)) stops.push_back(w);
    ASSERT_GT(stops.size(), 0u) << "no control to walk";
    QWidget* first = stops.front();
    for (QWidget* w : stops) {
        const QRect a = placeIn(w, window);
        const QRect b = placeIn(first, window);
        if (a.top() < b.top() || (a.top() == b.top() && a.left() < b.left())) first = w;
    }
    first->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    ASSERT_TRUE(first->hasFocus() || first->isAncestorOf(QApplication::focusWidget()))
        << nameOf(first);

    std::vector<QWidget*> walk{first};
    const std::set<QWidget*> all(stops.begin(), stops.end());
    for (int press = 0; press < 500; ++press) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QWidget* now = QApplication::focusWidget();
        while (now && !all.count(now)) now = now->parentWidget();
        if (now == first) break;
        if (now && std::find(walk.begin(), walk.end(), now) == walk.end()) walk.push_back(now);
    }
    std::string order;
    for (QWidget* w : walk) order += nameOf(w) + ", ";
    for (QWidget* w : stops) {
        bool reached = false;
        for (QWidget* member : choiceOf(w))
            reached = reached || std::find(walk.begin(), walk.end(), member) != walk.end();
        EXPECT_TRUE(reached) << nameOf(w) << " is never reached by Tab; the walk: " << order;
    }
    for (std::size_t i = 0; i < walk.size(); ++i)
        for (std::size_t j = i + 1; j < walk.size(); ++j) {
            const QRect a = placeIn(walk[i], window);
            const QRect b = placeIn(walk[j], window);
            const bool sameColumn = a.left() < b.right() && b.left() < a.right();
            const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
            EXPECT_FALSE(sameColumn && b.bottom() < a.top())
                << nameOf(walk[j]) << " comes after " << nameOf(walk[i]) << ", below it; the walk: "
                << order;
            EXPECT_FALSE(sameRow && b.right() < a.left())
                << nameOf(walk[j]) << " comes after " << nameOf(walk[i])
                << ", to its right; the walk: " << order;
        }
}

TEST_F(TabOrderTest, EveryPageInReadingOrder)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    frame()->resize(1280, 1000);
    const struct {
        const char* name;
        int tab;
        QWidget* page;
    } pages[] = {
        {"Main", CLoftaEdView::Main, &view->mainPage()},
        {"Raw", CLoftaEdView::Raw, &view->rawPage()},
        {"QC", CLoftaEdView::QC, &view->qcPage()},
        {"XY Graph", CLoftaEdView::XYGraph, &view->xyPage()},
        {"Skew-T", CLoftaEdView::SkewT, &view->skewTPage()},
        {"Levels", CLoftaEdView::LevelsTab, &view->levelsPage()},
        {"WMO", CLoftaEdView::WMO, &view->wmoPage()},
        {"Comm", CLoftaEdView::Comm, &view->commPage()},
        {"Summary", CLoftaEdView::Summary, &view->summaryPage()},
    };
    for (const auto& p : pages) {
        chooseTab(view, p.tab);
        checkTabWalk(p.page, p.name);
    }
}

TEST_F(TabOrderTest, EveryDialogInReadingOrder)
{
    constexpr int kOptions = 32772;
    constexpr int kConfiguration = 32780;
    constexpr int kAbout = 57664;
    constexpr int kModify = 1041;
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const struct {
        const char* name;
        std::function<void()> open;
    } dialogs[] = {
        {"Options", [&] { frame()->action(kOptions)->trigger(); }},
        {"Configuration", [&] { frame()->action(kConfiguration)->trigger(); }},
        {"About", [&] { frame()->action(kAbout)->trigger(); }},
        {"group editor",
         [&] {
             chooseTab(view, CLoftaEdView::WMO);
             clickCell(view->wmoPage().grid(), 1, 1);
             clickButton(view->wmoPage().button(kModify));
         }},
    };
    for (const auto& d : dialogs) {
        DialogScript::disable();
        bool came = false;
        onNextModal<QDialog>([&](QDialog* dialog) {
            came = true;
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
            QCoreApplication::processEvents();
            checkTabWalk(dialog, d.name);
            dialog->reject();
        });
        d.open();
        DialogScript::enable();
        EXPECT_TRUE(came) << d.name << " did not come";
    }
}

}  // namespace
