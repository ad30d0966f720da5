// The grid pages as a person first sees them: a sounding opened in the
// shown main window, then its tab selected. Every cell text fits its column
// (none is cut to "...") and the columns fill the grid without running
// under its vertical scroll bar.

#include <QFontMetrics>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "app/CLoftaEdView.h"
#include "app/IndexTabControl.h"
#include "ShownSounding.h"
#include "controls/GridControl.h"

namespace {

struct GridLook {
    int rows = 0;
    int clipped = 0;        // cells whose text is wider than their column
    int columnsWidth = 0;   // sum of the column widths
    int clientWidth = 0;    // the visible width beside the scroll bar
};

GridLook lookAt(GridControl* grid)
{
    GridLook look;
    QTableWidget* table = grid->table();
    const QFontMetrics metrics(table->font());
    const int margin = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    look.rows = table->rowCount();
    for (int c = 0; c < table->columnCount(); ++c) look.columnsWidth += table->columnWidth(c);
    look.clientWidth = table->viewport()->width();
    for (int r = 0; r < std::min(look.rows, 300); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            const QTableWidgetItem* item = table->item(r, c);
            if (!item || item->text().trimmed().isEmpty()) continue;
            int width = 0;
            for (int k = 0; k < table->columnSpan(r, c); ++k) width += table->columnWidth(c + k);
            if (metrics.horizontalAdvance(item->text().trimmed()) + margin > width) ++look.clipped;
        }
    }
    return look;
}

class PageFirstViewTest : public ShownSounding {
protected:
    GridLook select(CLoftaEdView* view, int tab, GridControl* grid)
    {
        view->tabControl()->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        return lookAt(grid);
    }
    static void expectReadable(const GridLook& look)
    {
        EXPECT_GT(look.rows, 5);
        EXPECT_GT(look.clientWidth, 400);
        EXPECT_EQ(look.clipped, 0);
        EXPECT_LE(look.columnsWidth, look.clientWidth);
        // The columns were sized from the real width: they fill nearly all of it.
        EXPECT_GE(look.columnsWidth, look.clientWidth * 9 / 10);
    }
};

TEST_F(PageFirstViewTest, GridPagesAreReadableOnTheirFirstView)
{
    for (const std::string& path : {dropPath(), pirlPath()}) {
        SCOPED_TRACE(path);
        CLoftaEdView* view = openShown(path);
        ASSERT_NE(view, nullptr);
        expectReadable(select(view, CLoftaEdView::Raw, view->rawPage().grid()));
        expectReadable(select(view, CLoftaEdView::QC, view->qcPage().grid()));
        expectReadable(select(view, CLoftaEdView::LevelsTab, view->levelsPage().grid()));
        GridLook wmo = select(view, CLoftaEdView::WMO, view->wmoPage().grid());
        EXPECT_EQ(wmo.clipped, 0);
        EXPECT_LE(wmo.columnsWidth, wmo.clientWidth);
        EXPECT_GE(wmo.columnsWidth, wmo.clientWidth * 9 / 10);
        application.reset();
        flushDeletes();
    }
}

TEST_F(PageFirstViewTest, QCPageIsReadableAfterARecomputeFromTheMainTab)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->currentTab(), CLoftaEdView::Main);
    application->mainFrame()->action(32775)->trigger();
    QCoreApplication::processEvents();
    expectReadable(select(view, CLoftaEdView::QC, view->qcPage().grid()));
    expectReadable(select(view, CLoftaEdView::LevelsTab, view->levelsPage().grid()));
}

}  // namespace
