#pragma once
// Paints the cells of a GridControl: the heading look of the fixed rows and
// columns, the column alignment of cells without an alignment of their own
// and the texts the grid keeps for cells without a table item; shows the
// grid's tip text as the tool tip.

#include <QStyledItemDelegate>

class GridControl;

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    GridCellDelegate(const GridControl* grid, QObject* parent);

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view,
                   const QStyleOptionViewItem& option, const QModelIndex& index) override;

    // A text-only cell of the data area that is neither selected nor
    // current is drawn here: its text in the column's alignment, inside the
    // style's text margins, elided at the right when it is too wide. The
    // style lays an item's text out anew for every cell it paints, which was
    // most of the time a page of a large grid took to show. Every other
    // cell is painted by the style.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Qt alignment of a grid alignment code (0..8: left, centre, right
    // across, top, centre, bottom within each; anything else left centre).
    static Qt::Alignment qtAlignment(int code);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    const GridControl* grid_;
};
