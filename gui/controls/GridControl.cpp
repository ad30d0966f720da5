/*
 * Presents a QTableWidget as a grid addressed by row and column, with fixed heading rows and
 * columns, column alignment codes, COLORREF colours and callbacks. To spare items, a cell without
 * one keeps its text in pending_: a row's vector stays empty until the row gets a text, then holds
 * cols() entries. cellItem moves a stored text into a new item, and makeAllItems does so for every
 * cell. row_ and col_ mirror the current cell and rowSel_ holds the far end of the row selection.
 * applyCurrent moves the table's current cell, with syncing_ keeping the table's signal from
 * overwriting them. Event filters on the table and its viewport drive the key, hover and width
 * callbacks.
 */
#include "controls/GridControl.h"

#include "controls/Colorref.h"
#include "controls/GridCellDelegate.h"

#include <QAccessible>
#include <QEvent>
#include <QKeyEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Fixed cells are enabled but not selectable, so selection passes over headings.
const Qt::ItemFlags kFixedFlags = Qt::ItemIsEnabled;
const Qt::ItemFlags kCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;

// Code 1 is across[0] and within[1] in GridCellDelegate::qtAlignment.
const int kDefaultAlignment = 1;   // left centre

} // namespace

GridControl::GridControl(QWidget* parent)
    : QWidget(parent), table_(new QTableWidget(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table_);

    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    // Rows have a fixed height of the font's line height plus 6 pixels.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Users cannot edit cells; texts come only through setText and setTextMatrix.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table_->setSelectionBehavior(QAbstractItemView::SelectItems);
    table_->setSortingEnabled(false);
    table_->setWordWrap(false);
    // Tab leaves the grid for the page's next control (the arrow keys move
    // between cells), so every control of a page is reached by Tab.
    table_->setTabKeyNavigation(false);
    // The delegate reads this grid's stored texts, alignments, fixed counts and tip while
    // painting.
    table_->setItemDelegate(new GridCellDelegate(this, table_));
    table_->setMouseTracking(true);
    table_->viewport()->setMouseTracking(true);
    // The viewport receives the mouse, leave and resize events; the table receives the key
    // presses.
    table_->viewport()->installEventFilter(this);
    table_->installEventFilter(this);

    connect(table_, &QTableWidget::currentCellChanged, this,
            [this](int row, int col, int, int) {
                // applyCurrent has already set row_ and col_; the signal it causes must not change
                // them.
                if (syncing_)
                    return;
                // A row or column of -1 (no current cell) keeps the previous value.
                if (row >= 0)
                    row_ = row;
                if (col >= 0)
                    col_ = col;
            });
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection&) { updateRowSel(); });
    connect(table_, &QTableWidget::cellClicked, this, [this](int row, int col) {
        if (row >= 0)
            row_ = row;
        if (col >= 0)
            col_ = col;
        // rowSel_ is brought up to date before onClick, so the callback reads the new selection.
        updateRowSel();
        if (onClick)
            onClick();
    });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int col) {
        if (row >= 0)
            row_ = row;
        if (col >= 0)
            col_ = col;
        if (onDoubleClick)
            onDoubleClick();
    });
}

GridControl::~GridControl()
{
    // The table is a child widget destroyed after this object's own destructor. Removing the
    // filters keeps its last events from reaching this grid.
    table_->viewport()->removeEventFilter(this);
    table_->removeEventFilter(this);
}

// ---- structure -------------------------------------------------------------

void GridControl::setRedraw(bool on)
{
    // Re-enabling repaints the viewport at once, to show changes made while updates were off.
    redrawOff_ = on ? 0 : 1;
    table_->setUpdatesEnabled(on);
    if (on)
        table_->viewport()->update();
}

void GridControl::setRows(int rows)
{
    rows = std::max(0, rows);
    const int old = table_->rowCount();
    if (rows == old)
        return;
    table_->setRowCount(rows);
    // Rows added to pending_ are empty vectors and cost no text storage; rows removed drop their
    // texts.
    pending_.resize(size_t(rows));
    // Only new rows need fixed items; the fixed cells of existing rows already have theirs.
    if (rows > old)
        markFixedRows(old, rows);
    // Example: row_ 10 with the grid cut to 5 rows becomes 4, and rowSel_ is clamped the same way.
    if (rows == 0)
        rowSel_ = row_ = 0;
    else
        row_ = std::min(row_, rows - 1);
    rowSel_ = std::min(rowSel_, std::max(0, rows - 1));
    // After a resize the next mouse move reports its row again, even the same one.
    lastHover_ = -1;
}

int GridControl::rows() const
{
    return table_->rowCount();
}

void GridControl::setCols(int cols)
{
    cols = std::max(0, cols);
    const int old = table_->columnCount();
    if (cols == old)
        return;
    table_->setColumnCount(cols);
    // New columns get alignment code 1; removed columns lose their codes.
    colAlign_.resize(size_t(cols), kDefaultAlignment);
    // Only rows holding texts are resized, so an empty row vector still means a row without texts.
    for (std::vector<std::string>& texts : pending_)
        if (!texts.empty())
            texts.resize(size_t(cols));
    if (cols > old) {
        // Heading rows across the new columns, and new fixed columns down
        // every row.
        markFixed(0, std::min(fixedRows_, rows()), old, cols);
        markFixed(std::min(fixedRows_, rows()), rows(), old, std::min(cols, fixedCols_));
    }
    col_ = cols == 0 ? 0 : std::min(col_, cols - 1);
}

int GridControl::cols() const
{
    return table_->columnCount();
}

void GridControl::setFixedRows(int n)
{
    n = std::max(0, n);
    const int old = fixedRows_;
    fixedRows_ = n;
    // Only the rows between the old and new counts change. Going from 1 to 3 makes rows 1 and 2
    // fixed, and going back makes their existing items selectable again.
    markFixed(std::min(old, n), std::max(old, n), 0, cols());
    table_->viewport()->update();
}

int GridControl::fixedRows() const
{
    return fixedRows_;
}

void GridControl::setFixedCols(int n)
{
    n = std::max(0, n);
    const int old = fixedCols_;
    fixedCols_ = n;
    // As for rows: only columns between the old and new counts are marked.
    markFixed(0, rows(), std::min(old, n), std::max(old, n));
    table_->viewport()->update();
}

int GridControl::fixedCols() const
{
    return fixedCols_;
}

bool GridControl::isFixed(int row, int col) const
{
    // A cell in a heading row is fixed in every column, and a cell in a fixed column is fixed in
    // every row.
    return row < fixedRows_ || col < fixedCols_;
}

bool GridControl::validCell(int row, int col) const
{
    return row >= 0 && col >= 0 && row < rows() && col < cols();
}

// Without create, only an existing item is returned. Outside the grid the result is null even with
// create.
QTableWidgetItem* GridControl::cellItem(int row, int col, bool create) const
{
    if (!validCell(row, col))
        return nullptr;
    QTableWidgetItem* item = table_->item(row, col);
    if (!item && create) {
        // A stored text moves into the new item.
        std::vector<std::string>& texts = pending_[size_t(row)];
        if (!texts.empty() && !texts[size_t(col)].empty()) {
            item = new QTableWidgetItem(QString::fromStdString(texts[size_t(col)]));
            texts[size_t(col)].clear();
        } else {
            item = new QTableWidgetItem;
        }
        item->setFlags(isFixed(row, col) ? kFixedFlags : kCellFlags);
        table_->setItem(row, col, item);
    }
    return item;
}

const std::string* GridControl::pendingText(int row, int col) const
{
    // An empty row vector means the row has no stored texts.
    if (!validCell(row, col) || size_t(row) >= pending_.size())
        return nullptr;
    const std::vector<std::string>& texts = pending_[size_t(row)];
    if (texts.empty() || texts[size_t(col)].empty())
        return nullptr;
    return &texts[size_t(col)];
}

void GridControl::makeAllItems()
{
    for (int r = 0; r < rows(); ++r) {
        // Rows without texts are skipped; a converted row's vector is replaced by an empty one,
        // freeing it.
        if (pending_[size_t(r)].empty())
            continue;
        for (int c = 0; c < cols(); ++c)
            if (!pending_[size_t(r)][size_t(c)].empty())
                cellItem(r, c, true);
        pending_[size_t(r)] = std::vector<std::string>();
    }
}

void GridControl::markFixed(int row1, int row2, int col1, int col2)
{
    // Bounds are clamped to the grid, so callers may pass counts past its size.
    row1 = std::max(0, row1);
    col1 = std::max(0, col1);
    row2 = std::min(row2, rows());
    col2 = std::min(col2, cols());
    for (int r = row1; r < row2; ++r) {
        for (int c = col1; c < col2; ++c) {
            const bool fixed = isFixed(r, c);
            // Items are created only for fixed cells; a data cell changes its flags only if it
            // already has an item.
            QTableWidgetItem* item = cellItem(r, c, fixed);
            if (item)
                item->setFlags(fixed ? kFixedFlags : kCellFlags);
        }
    }
}

void GridControl::markFixedRows(int row1, int row2)
{
    // Only the fixed cells of the new rows need an item: whole heading
    // rows, and the fixed columns of the others.
    const int headEnd = std::min(row2, fixedRows_);
    // Example: with 2 fixed rows and rows growing from 0 to 10, rows 0 and 1 are marked across all
    // columns. Rows 2 to 9 are then marked only in the fixed columns.
    if (row1 < headEnd)
        markFixed(row1, headEnd, 0, cols());
    if (fixedCols_ > 0)
        markFixed(std::max(row1, fixedRows_), row2, 0, fixedCols_);
}

// ---- current cell and selection ---------------------------------------------

void GridControl::applyCurrent()
{
    // An empty grid has no valid current cell, and nothing changes.
    if (!validCell(row_, col_))
        return;
    syncing_ = true;
    table_->setCurrentCell(row_, col_);
    syncing_ = false;
    // Moving the current cell makes it both ends of the row selection.
    rowSel_ = row_;
}

void GridControl::setRow(int row)
{
    if (rows() == 0)
        return;
    // Example with 10 rows: setRow(-3) gives 0 and setRow(99) gives 9.
    row_ = std::clamp(row, 0, rows() - 1);
    applyCurrent();
}

int GridControl::row() const
{
    return row_;
}

void GridControl::setCol(int col)
{
    if (cols() == 0)
        return;
    col_ = std::clamp(col, 0, cols() - 1);
    applyCurrent();
}

int GridControl::col() const
{
    return col_;
}

int GridControl::rowSel() const
{
    return rowSel_;
}

void GridControl::setRowSel(int row)
{
    if (rows() == 0 || cols() == 0)
        return;
    row = std::clamp(row, 0, rows() - 1);
    // Whole rows between the current row and the given one are selected, replacing any earlier
    // selection. Example: row_ 3 and setRowSel(7) select rows 3 to 7 across all columns.
    const int top = std::min(row, row_);
    const int bottom = std::max(row, row_);
    QItemSelection sel(table_->model()->index(top, 0),
                       table_->model()->index(bottom, cols() - 1));
    table_->selectionModel()->select(sel, QItemSelectionModel::ClearAndSelect);
    rowSel_ = row;
}

void GridControl::updateRowSel()
{
    // With nothing selected, the selection's end is the current row.
    const QItemSelection sel = table_->selectionModel()->selection();
    if (sel.isEmpty()) {
        rowSel_ = row_;
        return;
    }
    // top and bottom bound every range of the selection, which may consist of several ranges.
    int top = rows();
    int bottom = -1;
    for (const QItemSelectionRange& range : sel) {
        top = std::min(top, range.top());
        bottom = std::max(bottom, range.bottom());
    }
    // The current row is one end of the selection; the other end is the
    // farther of its bounds (the current row may lie on a heading row
    // outside the selectable cells).
    const int current = table_->currentRow() >= 0 ? table_->currentRow() : row_;
    // Example: current row 5, top 2, bottom 8 gives 3 >= 3, so top, 2, wins the tie. Current row 2
    // gives 0 against 6, so the result is 8.
    rowSel_ = std::abs(current - top) >= std::abs(bottom - current) ? top : bottom;
}

// ---- texts ------------------------------------------------------------------

void GridControl::setText(const std::string& text)
{
    setTextMatrix(row_, col_, text);
}

std::string GridControl::text() const
{
    return textMatrix(row_, col_);
}

void GridControl::setTextMatrix(int row, int col, const std::string& text)
{
    if (!validCell(row, col))
        return;
    // A cell with an item takes the text directly, and the item repaints itself.
    if (QTableWidgetItem* item = table_->item(row, col)) {
        item->setText(QString::fromStdString(text));
        return;
    }
    std::vector<std::string>& texts = pending_[size_t(row)];
    // An empty text only clears a stored one; a row without texts gets no storage for it.
    if (text.empty()) {
        if (texts.empty() || texts[size_t(col)].empty())
            return;
        texts[size_t(col)].clear();
    } else {
        // A row's first text allocates one entry per column.
        if (texts.empty())
            texts.resize(size_t(cols()));
        texts[size_t(col)] = text;
        // An accessibility client reads the cells through their items.
        if (QAccessible::isActive())
            cellItem(row, col, true);
    }
    // With updates off, setRedraw(true) repaints later.
    if (table_->updatesEnabled())
        table_->viewport()->update();
}

std::string GridControl::textMatrix(int row, int col) const
{
    // A stored text comes first; no item is created just to read a cell.
    if (const std::string* text = pendingText(row, col))
        return *text;
    QTableWidgetItem* item = cellItem(row, col, false);
    return item ? item->text().toStdString() : std::string();
}

// ---- colours and alignment ----------------------------------------------------

void GridControl::setCellTextColor(int row1, int col1, int row2, int col2, unsigned colour)
{
    // The corners may come in any order; swapping puts the smaller indexes first.
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    const QBrush brush(fromColorref(colour));
    // The range is clamped to the grid. Each cell in it gets an item, since colours are held on
    // items. Example: (5,2,3,4) colours rows 3 to 5, columns 2 to 4.
    for (int r = std::max(0, row1); r <= std::min(row2, rows() - 1); ++r)
        for (int c = std::max(0, col1); c <= std::min(col2, cols() - 1); ++c)
            cellItem(r, c, true)->setForeground(brush);
}

void GridControl::setCellBackColor(int row1, int col1, int row2, int col2, unsigned colour)
{
    if (row1 > row2)
        std::swap(row1, row2);
    if (col1 > col2)
        std::swap(col1, col2);
    const QBrush brush(fromColorref(colour));
    for (int r = std::max(0, row1); r <= std::min(row2, rows() - 1); ++r)
        for (int c = std::max(0, col1); c <= std::min(col2, cols() - 1); ++c)
            cellItem(r, c, true)->setBackground(brush);
}

unsigned GridControl::cellTextColor(int row, int col) const
{
    QTableWidgetItem* item = cellItem(row, col, false);
    // A cell without a colour of its own reports the table palette's text colour.
    if (item && item->data(Qt::ForegroundRole).isValid())
        return toColorref(item->foreground().color());
    return toColorref(table_->palette().color(QPalette::Text));
}

unsigned GridControl::cellBackColor(int row, int col) const
{
    QTableWidgetItem* item = cellItem(row, col, false);
    if (item && item->data(Qt::BackgroundRole).isValid())
        return toColorref(item->background().color());
    // The default background follows what the delegate paints: the button colour for fixed cells
    // and the base colour for others.
    const QPalette::ColorRole role = isFixed(row, col) ? QPalette::Button : QPalette::Base;
    return toColorref(table_->palette().color(role));
}

bool GridControl::hasCellBackColor(int row, int col) const
{
    QTableWidgetItem* item = cellItem(row, col, false);
    return item && item->data(Qt::BackgroundRole).isValid();
}

void GridControl::setColAlignment(int col, int alignment)
{
    if (col < 0 || col >= cols())
        return;
    // The delegate reads the code while painting, so the repaint shows it.
    colAlign_[size_t(col)] = alignment;
    table_->viewport()->update();
}

int GridControl::colAlignment(int col) const
{
    // Columns outside the grid report code 1.
    if (col < 0 || col >= int(colAlign_.size()))
        return kDefaultAlignment;
    return colAlign_[size_t(col)];
}

void GridControl::setCellAlignment(int alignment)
{
    QTableWidgetItem* item = cellItem(row_, col_, true);
    if (!item)
        return;
    // The Qt alignment is used for painting. UserRole keeps the grid code, so cellAlignment
    // returns it unchanged.
    item->setTextAlignment(GridCellDelegate::qtAlignment(alignment));
    item->setData(Qt::UserRole, alignment);
}

int GridControl::cellAlignment(int row, int col) const
{
    QTableWidgetItem* item = cellItem(row, col, false);
    if (item && item->data(Qt::UserRole).isValid())
        return item->data(Qt::UserRole).toInt();
    // Without an alignment on the item, the column's code applies.
    return colAlignment(col);
}

// ---- spans ------------------------------------------------------------------

void GridControl::setSpan(int row, int col, int rows, int cols)
{
    if (!validCell(row, col) || rows < 1 || cols < 1)
        return;
    // The span is cut to the grid. Example: a 5-row span at row 8 of 10 rows becomes 2 rows.
    rows = std::min(rows, this->rows() - row);
    cols = std::min(cols, this->cols() - col);
    table_->setSpan(row, col, rows, cols);
}

void GridControl::clearSpans()
{
    table_->clearSpans();
}

int GridControl::columnSpan(int row, int col) const
{
    // Cells outside the grid report a span of 0.
    return validCell(row, col) ? table_->columnSpan(row, col) : 0;
}

// ---- widths -----------------------------------------------------------------

void GridControl::setColWidth(int col, int width)
{
    width = std::max(0, width);
    // Column -1 sets every present column and the default width of columns added later.
    if (col == -1) {
        table_->horizontalHeader()->setDefaultSectionSize(width);
        for (int c = 0; c < cols(); ++c)
            table_->setColumnWidth(c, width);
        return;
    }
    if (col >= 0 && col < cols())
        table_->setColumnWidth(col, width);
}

int GridControl::colWidth(int col) const
{
    if (col < 0 || col >= cols())
        return 0;
    return table_->columnWidth(col);
}

int GridControl::clientWidth() const
{
    // The viewport width excludes the frame and any vertical scroll bar.
    return table_->viewport()->width();
}

// ---- tip, settings, mouse ---------------------------------------------------

void GridControl::setToolTipText(const std::string& text)
{
    tip_ = text;
    // A tip showing over the grid changes at once: an empty text hides it and a new text replaces
    // it.
    if (QToolTip::isVisible() && table_->viewport()->underMouse()) {
        if (tip_.empty())
            QToolTip::hideText();
        else
            QToolTip::showText(QCursor::pos(), QString::fromStdString(tip_), table_->viewport());
    }
}

std::string GridControl::toolTipText() const
{
    return tip_;
}

void GridControl::setProperty(int id, int value)
{
    // Properties are only stored; an id never set reads as 0.
    properties_[id] = value;
}

int GridControl::property(int id) const
{
    auto it = properties_.find(id);
    return it == properties_.end() ? 0 : it->second;
}

void GridControl::hover(int row)
{
    // rowAt gives -1 past the last row, and such moves are ignored. A row is reported once until
    // the mouse leaves it, leaves the grid or the rows are resized.
    if (row < 0 || row == lastHover_)
        return;
    lastHover_ = row;
    if (onRowHover)
        onRowHover(row);
}

bool GridControl::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        // Typed text searches the cells' items (the table's keyboard
        // search): every stored text becomes one first.
        const auto* key = static_cast<QKeyEvent*>(event);
        // onKey sees each key first, and returning true consumes the key.
        if (onKey && onKey(key->key(), key->modifiers()))
            return true;
        // A key with text starts the table's keyboard search, which reads items; all stored texts
        // are turned into items before it.
        if (!key->text().isEmpty())
            makeAllItems();
    }
    if (watched == table_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            auto* move = static_cast<QMouseEvent*>(event);
            hover(table_->rowAt(int(move->position().y())));
        } else if (event->type() == QEvent::Leave) {
            // Leaving the grid resets the hover, so coming back to the same row reports it again.
            lastHover_ = -1;
        } else if (event->type() == QEvent::Resize) {
            const int width = table_->viewport()->width();
            // A resize that changes only the height calls nothing.
            if (width != lastClientWidth_) {
                lastClientWidth_ = width;
                if (onWidthChanged)
                    onWidthChanged();
            }
        }
    }
    // Every event still goes on to its normal handling.
    return QWidget::eventFilter(watched, event);
}
