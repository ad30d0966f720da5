/*
 * Exercises a grid control built on a QTableWidget: cell texts, the current cell and row
 * selection, colours given as unsigned values with red in the low byte, column and cell
 * alignments, fixed heading rows and columns, column widths, redraw switching, numbered settings,
 * and the click, double-click and hover callbacks. The fixture gives the grid 4 columns, then 1
 * fixed row, then 20 rows. Its helpers send mouse events to the centre of a cell on the table's
 * viewport, and free functions grab the viewport to measure painted pixels. Several tests check
 * that cells given only text have no table item, yet are still painted, found by typing, and keep
 * their text when they later get a look.
 */
#include "controls/GridControl.h"
#include "../support/TestApp.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class GridControlTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        app();
        grid.resize(600, 400);
        grid.setCols(4);
        grid.setFixedRows(1);
        grid.setRows(20);
    }

    // Sends a mouse event to the middle of a cell.
    void mouse(QEvent::Type type, int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTableWidget* t = grid.table();
        // `visualRect` is in viewport coordinates, so the event goes to the viewport and not to
        // the table.
        const QPoint at = t->visualRect(t->model()->index(row, col)).center();
        // The buttons still held: none after a release or during a move, the left one for a press
        // or a double-click.
        const Qt::MouseButtons buttons =
            type == QEvent::MouseButtonRelease || type == QEvent::MouseMove ? Qt::NoButton
                                                                             : Qt::LeftButton;
        // The button that caused the event is left except for a move; the global position is
        // mapped from the viewport.
        QMouseEvent e(type, QPointF(at), t->viewport()->mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, mods);
        // `sendEvent` delivers at once, so the grid's state can be checked on the next line.
        QApplication::sendEvent(t->viewport(), &e);
    }

    void click(int row, int col, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(QEvent::MouseButtonPress, row, col, mods);
        mouse(QEvent::MouseButtonRelease, row, col, mods);
    }

    void showGrid()
    {
        grid.show();
        // Running pending events lets showing, layout and painting finish before a test grabs
        // pixels or sends input.
        QApplication::processEvents();
    }

    GridControl grid;
};

TEST_F(GridControlTest, CellTextsRoundTripAndOutOfRangeIsIgnored)
{
    grid.setTextMatrix(0, 1, "Pres");
    grid.setTextMatrix(7, 3, "1013.2");
    grid.setRow(4);
    grid.setCol(2);
    grid.setText("current");
    EXPECT_EQ(grid.textMatrix(0, 1), "Pres");
    EXPECT_EQ(grid.textMatrix(7, 3), "1013.2");
    EXPECT_EQ(grid.textMatrix(4, 2), "current");
    EXPECT_EQ(grid.text(), "current");
    EXPECT_EQ(grid.textMatrix(7, 2), "");

    // Row 20 is one past the last of 20 rows, and column 4 one past the last of 4 columns; each of
    // these writes is dropped.
    grid.setTextMatrix(20, 0, "x");
    grid.setTextMatrix(-1, 0, "x");
    grid.setTextMatrix(0, 4, "x");
    EXPECT_EQ(grid.textMatrix(20, 0), "");
    EXPECT_EQ(grid.textMatrix(-1, 0), "");

    // Overwriting with an empty text clears the cell.
    grid.setTextMatrix(7, 3, "");
    EXPECT_EQ(grid.textMatrix(7, 3), "");
}

TEST_F(GridControlTest, CurrentCellIsClampedToTheGrid)
{
    // 50 is pulled back to the last row, 19; -3 is raised to column 0.
    grid.setRow(50);
    EXPECT_EQ(grid.row(), 19);
    grid.setCol(-3);
    EXPECT_EQ(grid.col(), 0);
    grid.setRow(5);
    grid.setCol(2);
    EXPECT_EQ(grid.table()->currentRow(), 5);
    EXPECT_EQ(grid.table()->currentColumn(), 2);
    // Shrinking to 3 rows moves the current row from 5 to the new last row, 2.
    grid.setRows(3);
    EXPECT_EQ(grid.row(), 2);
}

TEST_F(GridControlTest, ColoursConvertFromColorrefAndRoundTrip)
{
    // COLORREF keeps red in the low byte.
    grid.setCellBackColor(2, 0, 3, 3, 0x0000FF);
    // The corners (2, 0) and (3, 3) are both inside, so rows 2 to 3 by columns 0 to 3 turn red;
    // rows 1 and 4 stay uncoloured.
    grid.setCellTextColor(5, 1, 5, 1, 0xFF0000);
    const QColor back = grid.table()->item(3, 2)->background().color();
    EXPECT_EQ(back, QColor(255, 0, 0));
    EXPECT_EQ(grid.table()->item(5, 1)->foreground().color(), QColor(0, 0, 255));
    EXPECT_EQ(grid.cellBackColor(2, 0), 0x0000FFu);
    EXPECT_EQ(grid.cellBackColor(3, 3), 0x0000FFu);
    EXPECT_EQ(grid.cellTextColor(5, 1), 0xFF0000u);
    EXPECT_TRUE(grid.hasCellBackColor(2, 3));
    EXPECT_FALSE(grid.hasCellBackColor(4, 0));
    EXPECT_FALSE(grid.hasCellBackColor(1, 0));

    // Reversed corners and ranges past the edge are taken as far as they go.
    grid.setCellBackColor(19, 3, 17, 10, 0x00FFFF);
    // Rows 19 down to 17 are all coloured, but columns 3 to 10 clip to column 3 alone, so (17, 2)
    // stays uncoloured.
    EXPECT_EQ(grid.cellBackColor(18, 3), 0x00FFFFu);
    EXPECT_EQ(grid.cellBackColor(17, 3), 0x00FFFFu);
    EXPECT_FALSE(grid.hasCellBackColor(17, 2));
}

TEST_F(GridControlTest, AlignmentsOfColumnsAndCells)
{
    struct Case {
        int code;
        Qt::Alignment qt;
    };
    // Codes 1, 4 and 7 map to left, centre and right, each centred vertically.
    const std::vector<Case> cases = {
        {1, Qt::AlignLeft | Qt::AlignVCenter},
        {4, Qt::AlignHCenter | Qt::AlignVCenter},
        {7, Qt::AlignRight | Qt::AlignVCenter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        grid.setColAlignment(2, c.code);
        EXPECT_EQ(grid.colAlignment(2), c.code);
        // A cell with no alignment of its own reports its column's.
        EXPECT_EQ(grid.cellAlignment(6, 2), c.code);

        grid.setRow(0);
        grid.setCol(1);
        // `setCellAlignment` takes no coordinates and acts on the current cell, so row and column
        // are set first.
        grid.setCellAlignment(c.code);
        EXPECT_EQ(grid.cellAlignment(0, 1), c.code);
        EXPECT_EQ(Qt::Alignment(grid.table()->item(0, 1)->textAlignment()), c.qt);
    }
    // A cell's own alignment wins over its column's.
    grid.setColAlignment(1, 7);
    EXPECT_EQ(grid.cellAlignment(0, 1), 7);
    // The loop left cell (0, 1) with 7, matching its column; moving the column to 1 and the cell
    // to 4 makes them differ. Row 3 then shows the column's value.
    grid.setColAlignment(1, 1);
    grid.setRow(0);
    grid.setCol(1);
    grid.setCellAlignment(4);
    EXPECT_EQ(grid.cellAlignment(0, 1), 4);
    EXPECT_EQ(grid.cellAlignment(3, 1), 1);
}

TEST_F(GridControlTest, RowsShrinkAndGrowWithEmptyNewRows)
{
    grid.setTextMatrix(0, 0, "head");
    grid.setTextMatrix(15, 2, "old");
    grid.setCellBackColor(15, 0, 15, 3, 0x0000FF);
    // Dropping to 10 rows discards rows 10 and up, so growing back to 18 brings row 15 back with
    // no text or colour.
    grid.setRows(10);
    EXPECT_EQ(grid.rows(), 10);
    EXPECT_EQ(grid.table()->rowCount(), 10);
    grid.setRows(18);
    EXPECT_EQ(grid.rows(), 18);
    EXPECT_EQ(grid.textMatrix(15, 2), "");
    EXPECT_FALSE(grid.hasCellBackColor(15, 0));
    EXPECT_EQ(grid.textMatrix(0, 0), "head");

    // Zero rows clears even the heading row, and a negative count is taken as zero.
    grid.setRows(0);
    EXPECT_EQ(grid.rows(), 0);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    grid.setRows(2);
    EXPECT_EQ(grid.textMatrix(0, 0), "");
    grid.setRows(-5);
    EXPECT_EQ(grid.rows(), 0);
}

TEST_F(GridControlTest, FixedCellsAreHeadingsNotSelectable)
{
    grid.setFixedCols(1);
    grid.setRows(30);
    QTableWidget* t = grid.table();
    // Both headers are hidden; fixed rows and columns are plain items whose flags lack Selectable.
    EXPECT_TRUE(t->horizontalHeader()->isHidden());
    EXPECT_TRUE(t->verticalHeader()->isHidden());
    ASSERT_NE(t->item(0, 3), nullptr);
    EXPECT_FALSE(t->item(0, 3)->flags() & Qt::ItemIsSelectable);
    // Rows added after `setFixedCols` still get a non-selectable item in the fixed column.
    ASSERT_NE(t->item(25, 0), nullptr);   // fixed column of a grown row
    EXPECT_FALSE(t->item(25, 0)->flags() & Qt::ItemIsSelectable);
    // The model's flags are asked here because cell (25, 1) may have no item.
    EXPECT_TRUE(t->model()->flags(t->model()->index(25, 1)) & Qt::ItemIsSelectable);

    // Cells leave the heading when the fixed counts drop.
    grid.setFixedCols(0);
    grid.setFixedRows(0);
    EXPECT_TRUE(t->item(0, 3)->flags() & Qt::ItemIsSelectable);
    EXPECT_TRUE(t->item(25, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_EQ(grid.fixedRows(), 0);
}

// The pixels of a cell that differ from the colour of its centre's left
// edge (the cell's background): the painted text.
int inkInCell(GridControl& grid, const QImage& image, int row, int col)
{
    QTableWidget* t = grid.table();
    // Shrinking the cell by 2 pixels on each side keeps grid lines out; the pixel at the left
    // edge, halfway down, is taken as the background.
    const QRect cell = t->visualRect(t->model()->index(row, col)).adjusted(2, 2, -2, -2);
    const QRgb background = image.pixel(cell.left(), cell.center().y());
    int ink = 0;
    for (int y = cell.top(); y <= cell.bottom(); ++y)
        for (int x = cell.left(); x <= cell.right(); ++x)
            ink += image.pixel(x, y) != background;
    return ink;
}

TEST_F(GridControlTest, TextOnlyCellsArePaintedAndRead)
{
    // Redraw is off while every row of column 1 is filled, then turned back on.
    grid.setRedraw(false);
    for (int r = 1; r < grid.rows(); ++r)
        grid.setTextMatrix(r, 1, "8888." + std::to_string(r));
    grid.setRedraw(true);
    // A page of text-only cells keeps its texts without table items.
    EXPECT_EQ(grid.table()->item(3, 1), nullptr);
    EXPECT_EQ(grid.textMatrix(3, 1), "8888.3");
    showGrid();
    const QImage shown = grid.table()->viewport()->grab().toImage();
    EXPECT_GT(inkInCell(grid, shown, 3, 1), 20);
    // Column 2 has no text, so none of its pixels differ from its background.
    EXPECT_EQ(inkInCell(grid, shown, 3, 2), 0);

    // A later text replaces the painted one.
    grid.setTextMatrix(3, 1, "");
    // Processing events lets the cleared cell repaint before it is grabbed again.
    QApplication::processEvents();
    EXPECT_EQ(inkInCell(grid, grid.table()->viewport()->grab().toImage(), 3, 1), 0);
}

// The cell's pixels relative to its own top left corner.
QImage cellImage(GridControl& grid, const QImage& image, int row, int col)
{
    QTableWidget* t = grid.table();
    // Copying the cell's rectangle lets two cells in different places be compared pixel for pixel.
    return image.copy(t->visualRect(t->model()->index(row, col)));
}

TEST_F(GridControlTest, TextOnlyCellLooksAsTheStyleDrawsItsText)
{
    // Row 3 keeps its texts in the grid; row 4 gets table items (a text
    // colour equal to the palette's) and is painted by the style. Every
    // alignment across and down, and a text too wide for its cell.
    const unsigned black = 0x000000;
    // Row 4's text colour is black, so its items look like row 3 only when the palette's text
    // colour is black too.
    ASSERT_EQ(grid.table()->palette().color(QPalette::Text), QColor(Qt::black));
    // A 40-pixel column is too narrow for the long number, so elision is tested as well.
    grid.setColWidth(3, 40);
    const int alignments[] = {1, 4, 7, 0, 8, 5};
    for (int alignment : alignments) {
        SCOPED_TRACE(alignment);
        grid.setColAlignment(1, alignment);
        grid.setColAlignment(3, alignment);
        for (int r : {3, 4}) {
            grid.setTextMatrix(r, 1, "-52.7");
            grid.setTextMatrix(r, 3, "123456789.125");   // too wide: elided
        }
        // Giving row 4 a text colour makes items for columns 1 to 3; row 3 keeps only texts, as
        // the next two checks require.
        grid.setCellTextColor(4, 1, 4, 3, black);
        ASSERT_EQ(grid.table()->item(3, 1), nullptr);
        ASSERT_NE(grid.table()->item(4, 1), nullptr);
        showGrid();
        const QImage shown = grid.table()->viewport()->grab().toImage();
        for (int c : {1, 3}) {
            EXPECT_GT(inkInCell(grid, shown, 3, c), 20) << c;
            // Identical images mean the text-only painting matches the style's drawing of an
            // item's text.
            EXPECT_EQ(cellImage(grid, shown, 3, c), cellImage(grid, shown, 4, c)) << "column " << c;
        }
    }
}

TEST_F(GridControlTest, TextOnlyCellKeepsItsTextWhenItGetsALook)
{
    struct Case {
        const char* what;
        std::function<void()> look;
    };
    const std::vector<Case> cases = {
        {"back colour", [this] { grid.setCellBackColor(6, 2, 6, 2, 0x0000FF); }},
        {"text colour", [this] { grid.setCellTextColor(6, 2, 6, 2, 0xFF0000); }},
        {"alignment", [this] { grid.setRow(6); grid.setCol(2); grid.setCellAlignment(4); }},
        {"heading", [this] { grid.setFixedCols(3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts over: no fixed columns, and the rows dropped to zero and regrown so
        // cell (6, 2) has no item.
        grid.setFixedCols(0);
        grid.setRows(0);
        grid.setRows(20);
        grid.setTextMatrix(6, 2, "1013.2");
        c.look();
        ASSERT_NE(grid.table()->item(6, 2), nullptr);
        EXPECT_EQ(grid.table()->item(6, 2)->text(), "1013.2");
        EXPECT_EQ(grid.textMatrix(6, 2), "1013.2");
    }
    // Columns that go take their texts with them.
    grid.setTextMatrix(9, 3, "gone");
    // Removing column 3 and adding it back leaves it empty.
    grid.setCols(3);
    grid.setCols(4);
    EXPECT_EQ(grid.textMatrix(9, 3), "");
}

TEST_F(GridControlTest, TypedTextFindsTextOnlyCells)
{
    grid.setTextMatrix(4, 1, "alpha");
    grid.setTextMatrix(9, 1, "gamma");
    grid.setTextMatrix(14, 1, "beta");
    showGrid();
    grid.table()->setFocus();
    grid.setRow(1);
    grid.setCol(1);
    // Typing "g" from row 1 moves both the table's current row and `row()` to 9, whose text is
    // "gamma".
    QKeyEvent press(QEvent::KeyPress, Qt::Key_G, Qt::NoModifier, "g");
    QApplication::sendEvent(grid.table(), &press);
    EXPECT_EQ(grid.table()->currentRow(), 9);
    EXPECT_EQ(grid.row(), 9);
}

TEST_F(GridControlTest, HundredThousandRows)
{
    grid.setRedraw(false);
    // Only every thousandth row of column 1 gets a text, plus the last row's column 3.
    grid.setRows(100001);
    for (int r = 1; r < grid.rows(); r += 1000)
        grid.setTextMatrix(r, 1, std::to_string(r));
    grid.setTextMatrix(100000, 3, "last");
    grid.setRedraw(true);
    EXPECT_EQ(grid.rows(), 100001);
    EXPECT_EQ(grid.textMatrix(100000, 3), "last");
    EXPECT_EQ(grid.textMatrix(99001, 1), "99001");
    // Only the cells given something hold an item.
    EXPECT_EQ(grid.table()->item(50000, 2), nullptr);
}

TEST_F(GridControlTest, WidthOfAllColumnsAndOfOne)
{
    // A column index of -1 sets every column, and later columns take this width too.
    grid.setColWidth(-1, 57);
    for (int c = 0; c < grid.cols(); ++c)
        EXPECT_EQ(grid.colWidth(c), 57) << c;
    grid.setColWidth(2, 120);
    EXPECT_EQ(grid.colWidth(2), 120);
    EXPECT_EQ(grid.colWidth(1), 57);
    // Columns added later take the common width.
    grid.setCols(6);
    EXPECT_EQ(grid.colWidth(5), 57);
    showGrid();
    // The client width is positive and no wider than the whole grid.
    EXPECT_GT(grid.clientWidth(), 0);
    EXPECT_LE(grid.clientWidth(), grid.width());
}

TEST_F(GridControlTest, RowSelectionRangeFromTheMouseAndFromCode)
{
    showGrid();
    click(3, 1);
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.rowSel(), 3);
    // A shift-click extends the selection; the test does not fix which end is `row` and which is
    // `rowSel`.
    click(6, 2, Qt::ShiftModifier);
    EXPECT_EQ(std::min(grid.row(), grid.rowSel()), 3);
    EXPECT_EQ(std::max(grid.row(), grid.rowSel()), 6);

    // `setRow` moves both ends, while `setRowSel` moves only the other end, so rows 4 to 8 are
    // selected.
    grid.setRow(8);
    EXPECT_EQ(grid.rowSel(), 8);
    grid.setRowSel(4);
    EXPECT_EQ(grid.row(), 8);
    EXPECT_EQ(grid.rowSel(), 4);
    EXPECT_TRUE(grid.table()->selectionModel()->isSelected(grid.table()->model()->index(5, 0)));
}

TEST_F(GridControlTest, ClickFiresWithTheCurrentCellSet)
{
    showGrid();
    std::vector<std::pair<int, int>> seen;
    grid.onClick = [&] { seen.emplace_back(grid.row(), grid.col()); };
    int doubles = 0;
    grid.onDoubleClick = [&] { ++doubles; };
    click(5, 2);
    // A heading cell can be clicked and becomes the current cell.
    click(0, 3);   // the heading row is reported as the current row
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], std::make_pair(5, 2));
    EXPECT_EQ(seen[1], std::make_pair(0, 3));
    EXPECT_EQ(grid.rowSel(), 0);

    // A double-click comes as press, release, double-click press and release, and the callback
    // fires once for it.
    mouse(QEvent::MouseButtonPress, 7, 1);
    mouse(QEvent::MouseButtonRelease, 7, 1);
    mouse(QEvent::MouseButtonDblClick, 7, 1);
    mouse(QEvent::MouseButtonRelease, 7, 1);
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(grid.row(), 7);
}

TEST_F(GridControlTest, HoverReportsTheRowUnderTheMouse)
{
    showGrid();
    std::vector<int> rows;
    grid.onRowHover = [&](int row) {
        rows.push_back(row);
        // Setting the tooltip inside the hover callback keeps the text for the last row reported.
        grid.setToolTipText("Pres: " + std::to_string(row));
    };
    mouse(QEvent::MouseMove, 4, 1);
    // Moving within row 4 reports nothing new, so only rows 4 and 9 are seen.
    mouse(QEvent::MouseMove, 4, 2);   // same row: no new report
    mouse(QEvent::MouseMove, 9, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], 4);
    EXPECT_EQ(rows[1], 9);
    EXPECT_EQ(grid.toolTipText(), "Pres: 9");
}

TEST_F(GridControlTest, NumberedSettingsAreKept)
{
    // A numbered setting reads 0 until set, and each number keeps its own value.
    EXPECT_EQ(grid.property(88), 0);
    grid.setProperty(88, 1);
    grid.setProperty(32, 2);
    EXPECT_EQ(grid.property(88), 1);
    EXPECT_EQ(grid.property(32), 2);
}

TEST_F(GridControlTest, RedrawSwitchesWidgetUpdates)
{
    // `setRedraw` switches the table's `updatesEnabled` to match.
    grid.setRedraw(false);
    EXPECT_FALSE(grid.table()->updatesEnabled());
    grid.setRedraw(true);
    EXPECT_TRUE(grid.table()->updatesEnabled());
}

} // namespace
