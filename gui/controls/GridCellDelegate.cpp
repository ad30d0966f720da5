#include "controls/GridCellDelegate.h"

#include "controls/GridControl.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>

GridCellDelegate::GridCellDelegate(const GridControl* grid, QObject* parent)
    : QStyledItemDelegate(parent), grid_(grid)
{
}

Qt::Alignment GridCellDelegate::qtAlignment(int code)
{
    if (code < 0 || code > 8)
        return Qt::AlignLeft | Qt::AlignVCenter;
    static const Qt::Alignment across[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment within[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return across[code / 3] | within[code % 3];
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // A cell without an item shows the text the grid keeps for it.
    if (!(option->features & QStyleOptionViewItem::HasDisplay)) {
        if (const std::string* text = grid_->pendingText(index.row(), index.column())) {
            option->text = QString::fromStdString(*text);
            option->features |= QStyleOptionViewItem::HasDisplay;
        }
    }
    if (!index.data(Qt::TextAlignmentRole).isValid())
        option->displayAlignment = qtAlignment(grid_->colAlignment(index.column()));
    const bool fixed = index.row() < grid_->fixedRows() || index.column() < grid_->fixedCols();
    if (fixed && !index.data(Qt::BackgroundRole).isValid())
        option->backgroundBrush = option->palette.button();
}

bool GridCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event && event->type() == QEvent::ToolTip) {
        const std::string& tip = grid_->toolTipText();
        if (!tip.empty()) {
            QToolTip::showText(event->globalPos(), QString::fromStdString(tip), view);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}
