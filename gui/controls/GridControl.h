#pragma once
// The table control of the data, levels and message pages: a grid of text
// cells with fixed (heading) rows and columns, a current cell, a row
// selection, cell colours and alignments, and the events the pages use
// (click, double-click, the row under the mouse).
//
// Rows and columns are counted from 0 and include the fixed ones.
// Colours are COLORREF values (0x00BBGGRR). Alignments use the original
// control's codes: 1 left centre, 4 centre centre, 7 right centre.
//
// A cell that has only a text holds it in the control's own store (one
// array of texts per row) and is painted from there; its table item is
// made when the cell gets anything more (a colour, an alignment, the
// heading flags) or when the table's own keyboard search or an
// accessibility client needs the texts as items. Filling a page of 10^4
// rows thus costs one string per cell instead of an item, its data and a
// model announcement.

#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <vector>

class QTableWidget;
class QTableWidgetItem;

class GridControl : public QWidget {
    Q_OBJECT
public:
    explicit GridControl(QWidget* parent = nullptr);
    ~GridControl() override;

    void setRedraw(bool on);
    void setRows(int rows);
    int rows() const;
    void setCols(int cols);
    int cols() const;
    void setFixedRows(int n);
    int fixedRows() const;
    void setFixedCols(int n);
    int fixedCols() const;

    void setRow(int row);          // current row
    int row() const;
    void setCol(int col);          // current column
    int col() const;
    // The other end of the row selection (the current row is one end).
    int rowSel() const;
    void setRowSel(int row);

    // Text of the current cell / of any cell.
    void setText(const std::string& text);
    std::string text() const;
    void setTextMatrix(int row, int col, const std::string& text);
    std::string textMatrix(int row, int col) const;

    // Cell colours over a range of cells, both corners included.
    void setCellTextColor(int row1, int col1, int row2, int col2, unsigned colour);
    void setCellBackColor(int row1, int col1, int row2, int col2, unsigned colour);
    unsigned cellTextColor(int row, int col) const;
    unsigned cellBackColor(int row, int col) const;
    bool hasCellBackColor(int row, int col) const;

    void setColAlignment(int col, int alignment);
    int colAlignment(int col) const;
    // Alignment of the current cell.
    void setCellAlignment(int alignment);
    int cellAlignment(int row, int col) const;

    // One cell's text and look over rows x cols cells from (row, col);
    // clearSpans makes every cell single again.
    void setSpan(int row, int col, int rows, int cols);
    void clearSpans();
    int columnSpan(int row, int col) const;

    // Column width in pixels; column -1 sets every column.
    void setColWidth(int col, int width);
    int colWidth(int col) const;
    int clientWidth() const;

    // Tip text shown over the grid.
    void setToolTipText(const std::string& text);
    std::string toolTipText() const;

    // The original control's appearance settings by number (32, 28, 62,
    // 88, 111, 169); stored and applied as far as they mean anything here.
    void setProperty(int id, int value);
    int property(int id) const;

    // Events.
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;
    std::function<void(int row)> onRowHover;
    // A key pressed in the grid, before the table's own handling; true
    // takes the key (the table does nothing with it). The current cell
    // (row(), col()) and the row selection follow the keyboard.
    std::function<bool(int key, Qt::KeyboardModifiers modifiers)> onKey;
    // The client width changed (the grid was shown or resized, or a scroll
    // bar came or went): columns sized from clientWidth() are sized again
    // here, since a grid filled before it is shown has no real width yet.
    std::function<void()> onWidthChanged;

    QTableWidget* table() const { return table_; }
    // The stored text of a cell that has no table item yet (the delegate
    // paints it); null when the cell has an item or no text.
    const std::string* pendingText(int row, int col) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isFixed(int row, int col) const;
    bool validCell(int row, int col) const;
    QTableWidgetItem* cellItem(int row, int col, bool create) const;
    // Gives the cells of the rows [row1, row2) and columns [col1, col2) the
    // flags of fixed or ordinary cells; fixed cells get an item, ordinary
    // cells are touched only when they have one.
    void markFixed(int row1, int row2, int col1, int col2);
    // Heading cells of rows [row1, row2) (all fixed cells of those rows).
    void markFixedRows(int row1, int row2);
    // Gives every cell of the store its table item.
    void makeAllItems();
    void applyCurrent();
    void updateRowSel();
    void hover(int row);

    QTableWidget* table_;
    int row_ = 0;
    int col_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int lastHover_ = -1;
    int lastClientWidth_ = -1;
    bool syncing_ = false;
    std::vector<int> colAlign_;
    int rowSel_ = 0;
    int redrawOff_ = 0;
    std::string tip_;
    std::map<int, int> properties_;
    // Texts of the cells without an item: one array (of cols() texts) per
    // row, empty for a row that has none.
    // (Mutable: a cell's item may be made on a read that needs it.)
    mutable std::vector<std::vector<std::string>> pending_;
};
