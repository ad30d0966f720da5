/*
 * Walks a window's layouts recursively to list its focusable controls in reading order, then links
 * them pairwise with QWidget::setTabOrder. collectLayout sorts grid and form items by row, then
 * column, while other layouts keep their item order. collectWidget descends through tab, stack,
 * scroll-area and splitter containers, and into a plain widget's own layout.
 */
#include "dialogs/ReadingTabOrder.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QWidget>

#include <algorithm>
#include <tuple>

namespace {

// Declared ahead because collectWidget and collectLayout recurse into each other through
// collectItem.
void collectLayout(QLayout* layout, std::vector<QWidget*>& out);

// A control of its own (not a container whose children are the controls).
bool takesTab(const QWidget* w)
{
    // Needs the whole TabFocus bit: StrongFocus and WheelFocus include it, while ClickFocus and
    // NoFocus do not.
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
}

void collectWidget(QWidget* w, std::vector<QWidget*>& out)
{
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        // The tab captions, then the pages' controls (only the shown page's
        // take the focus).
        if (takesTab(w)) out.push_back(w);
        for (int i = 0; i < tabs->count(); ++i) collectWidget(tabs->widget(i), out);
        return;
    }
    if (auto* stack = qobject_cast<QStackedWidget*>(w)) {
        for (int i = 0; i < stack->count(); ++i) collectWidget(stack->widget(i), out);
        return;
    }
    if (auto* area = qobject_cast<QScrollArea*>(w)) {
        if (area->widget()) collectWidget(area->widget(), out);
        return;
    }
    if (auto* splitter = qobject_cast<QSplitter*>(w)) {
        for (int i = 0; i < splitter->count(); ++i) collectWidget(splitter->widget(i), out);
        return;
    }
    // A focusable widget ends the descent, except a group box, whose inner controls follow it in
    // the chain.
    if (takesTab(w)) {
        out.push_back(w);
        // A check box group box takes the focus and holds controls.
        if (!qobject_cast<QGroupBox*>(w)) return;
    }
    // Scroll views and combo boxes are never entered, even when they do not take Tab themselves.
    if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<QComboBox*>(w)) return;
    if (w->layout()) collectLayout(w->layout(), out);
}

void collectItem(QLayoutItem* item, std::vector<QWidget*>& out)
{
    if (!item) return;
    if (QWidget* w = item->widget())
        collectWidget(w, out);
    else if (QLayout* l = item->layout())
        collectLayout(l, out);
}

void collectLayout(QLayout* layout, std::vector<QWidget*>& out)
{
    // (row, column, item) for the layouts that place items in cells.
    std::vector<std::tuple<int, int, QLayoutItem*>> cells;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        for (int i = 0; i < grid->count(); ++i) {
            int row, col, rowSpan, colSpan;
            grid->getItemPosition(i, &row, &col, &rowSpan, &colSpan);
            cells.emplace_back(row, col, grid->itemAt(i));
        }
    } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
        for (int i = 0; i < form->count(); ++i) {
            int row;
            QFormLayout::ItemRole role;
            form->getItemPosition(i, &row, &role);
            // Label and spanning items sort as column 0 and fields as column 1, so a label comes
            // before its field in the same row.
            cells.emplace_back(row, role == QFormLayout::FieldRole ? 1 : 0, form->itemAt(i));
        }
    } else {
        for (int i = 0; i < layout->count(); ++i) collectItem(layout->itemAt(i), out);
        return;
    }
    // stable_sort keeps the layout's order among items at the same position. For example, grid
    // items added at (1,0), (0,1), (0,0) are visited as (0,0), (0,1), (1,0).
    std::stable_sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
        return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
    });
    for (const auto& cell : cells) collectItem(std::get<2>(cell), out);
}

}  // namespace

std::vector<QWidget*> ReadingTabOrder::controls(QWidget* window)
{
    std::vector<QWidget*> out;
    if (window && window->layout()) collectLayout(window->layout(), out);
    return out;
}

void ReadingTabOrder::apply(QWidget* window)
{
    const std::vector<QWidget*> order = controls(window);
    // Links one pair per step: for A, B, C it sets A→B, then B→C. With fewer than two controls
    // nothing changes.
    for (std::size_t i = 1; i < order.size(); ++i) QWidget::setTabOrder(order[i - 1], order[i]);
}
