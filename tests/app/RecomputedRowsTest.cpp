// The QC page after RECOMPUTE with an earlier end of the drop typed on the
// Main page, in the shown window: the grid shows exactly the rows of the
// new result, none of the rows of the longer sounding before the cut; a
// later RECOMPUTE without the override shows them all again.

#include <QLineEdit>
#include <QPushButton>

#include "ShownSounding.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"
#include "pages/TabQCGrid.h"
#include "run/ProcessingRun.h"

namespace {

class RecomputedRowsTest : public ShownSounding {
protected:
    // Grid rows (below the heading) without any text, and the time of the
    // last row.
    static int emptyRows(GridControl* grid)
    {
        int empty = 0;
        for (int r = 1; r < grid->rows(); ++r) {
            bool any = false;
            for (int c = 0; c < grid->cols() && !any; ++c)
                any = !QString::fromStdString(grid->textMatrix(r, c)).trimmed().isEmpty();
            if (!any) ++empty;
        }
        return empty;
    }
    static double lastTime(GridControl* grid)
    {
        for (int r = grid->rows() - 1; r >= 1; --r) {
            const QString t = QString::fromStdString(grid->textMatrix(r, 0)).trimmed();
            if (!t.isEmpty()) return t.toDouble();
        }
        return -1.0;
    }
};

TEST_F(RecomputedRowsTest, QCPageShowsOnlyTheRowsOfTheNewResult)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::QC);
    GridControl* grid = view->qcPage().grid();
    const int before = grid->rows();
    EXPECT_EQ(emptyRows(grid), 0);
    ASSERT_GT(lastTime(grid), 600.0);

    const int generation = view->document()->processingRun()->qcGeneration();
    recomputeWithEndOfDrop(view, "500");
    chooseTab(view, CLoftaEdView::QC);
    ASSERT_NE(view->document()->processingRun()->qcGeneration(), generation);
    EXPECT_LT(grid->rows(), before);
    EXPECT_EQ(emptyRows(grid), 0);
    EXPECT_LT(lastTime(grid), 501.0);   // the last frame kept and the surface below it
    EXPECT_EQ(grid->rows() - 1, view->qcPage().rowCount());

    // The override emptied: the whole sounding again.
    recomputeWithEndOfDrop(view, "");
    chooseTab(view, CLoftaEdView::QC);
    EXPECT_EQ(grid->rows(), before);
    EXPECT_EQ(emptyRows(grid), 0);
}

}  // namespace
