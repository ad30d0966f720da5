/*
 * Draws GridControl cells from the grid's own state: texts kept for cells without an item, column
 * alignment codes, fixed-cell background and the grid's tip. initStyleOption prepares every cell
 * the style paints. paint takes a shorter path for plain text-only data cells and hands all other
 * cells to the base class, which calls initStyleOption.
 */
#include "controls/GridCellDelegate.h"

#include "controls/GridControl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QHelpEvent>
#include <QToolTip>

GridCellDelegate::GridCellDelegate(const GridControl* grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid)
{
}

Qt::Alignment GridCellDelegate::qtAlignment(int code)
{
    // Codes outside 0..8 fall back to left and vertically centred.
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment within[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // code / 3 picks the horizontal part and code % 3 the vertical. Code 5 gives HCenter | Bottom,
    // and code 1 gives Left | VCenter.
    return across[code / 3] | within[code % 3];
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell without an item shows the text the grid keeps for it.
    if (!(option->features & QStyleOptionViewItem::HasDisplay)) {
        // pendingText is null when the grid keeps no text for the cell, and the cell then stays
        // blank.
        if (const std::string* text = grid_->pendingText(index.row(), index.column())) {
            option->text = QString::fromStdString(*text);
            option->features |= QStyleOptionViewItem::HasDisplay;
        }
    }
    // An alignment set on the item itself (setCellAlignment) takes precedence over the column's
    // code.
    if (!index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = qtAlignment(grid_->colAlignment(index.column()));
    const bool fixed = index.row() < grid_->fixedRows() || index.column() < grid_->fixedCols();
    // Fixed cells take the button colour, as headings do, unless their item has its own
    // background.
    if (fixed && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = option->palette.button();
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    const int row = index.row();
    const int col = index.column();
    const std::string* text = grid_->pendingText(row, col);
    const bool fixed = row < grid_->fixedRows() || col < grid_->fixedCols();
    const QStyle::State marked =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    // The short path needs a stored text, a data cell, no selection, focus or hover, and no item
    // text. Any of these conditions failing leaves painting to the style.
    if (!text || fixed || (option.state & marked) || !painter ||
        index.data(Qt::DisplayRole).isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    // The horizontal margin matches the style's text margin: the focus frame margin plus one.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect area = option.rect.adjusted(margin, 0, -margin, 0);
    const Qt::Alignment alignment = qtAlignment(grid_->colAlignment(col));
    // One line laid out as the style lays out an item's text: aligned
    // across by the layout in the area's width, placed down by its height.
    QTextOption textOption(QStyle::visualAlignment(option.direction, alignment));
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(option.direction);
    QString shown = QString::fromStdString(*text);
    QTextLayout layout(shown, option.font);
    auto layOut = [&layout, &textOption, &area] {
        layout.setTextOption(textOption);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        // The line is as wide as the area, so the text option's alignment places the text across
        // it.
        if (line.isValid()) line.setLineWidth(area.width());
        layout.endLayout();
        return line;
    };
    QTextLine line = layOut();
    // A line wider than the area is elided at the right to the area's width and laid out again.
    if (line.isValid() && line.naturalTextWidth() > area.width()) {
        shown = option.fontMetrics.elidedText(shown, Qt::ElideRight, area.width());
        layout.setText(shown);
        line = layOut();
    }
    const QSize size = layout.boundingRect().size().toSize();
    // Only the vertical part of the alignment is used here, because the layout has already placed
    // the text across.
    const QRect placed = QStyle::alignedRect(Qt::LayoutDirectionAuto,
                                             alignment & Qt::AlignVertical_Mask, size, area);
    const QPalette::ColorGroup group =
        (option.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    painter->save();
    painter->setPen(option.palette.color(group, QPalette::Text));
    layout.draw(painter, QPointF(area.x(), placed.top()));
    painter->restore();
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip) {
        // A non-empty grid tip is shown for every cell; an empty one leaves tips to the base
        // class.
        const std::string& tip = grid_->toolTipText();
        if (!tip.empty()) {
            QToolTip::showText(event->globalPos(), QString::fromStdString(tip), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
