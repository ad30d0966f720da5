// The Levels page of the shown dropsonde after an end of drop typed on the
// Main page that cuts the drop while the sonde still falls: the surface
// levels then hold nothing but a time (there is no surface to take values
// from) and the message codes the surface from the extrapolated surface
// pressure alone. The page lists what the message codes: no row without a
// value (nor does its printout), and a click on a row still switches the
// level its "n" names.

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "ShownSounding.h"
#include "controls/GridControl.h"
#include "levels/Level.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "pages/TabLevelGrid.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"

namespace {

using LevelsListWhatIsCodedTest = ShownSounding;

TEST_F(LevelsListWhatIsCodedTest, NoEmptySurfaceRowsWhenTheDropEndsInFlight)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    recomputeWithEndOfDrop(view, "900");
    Levels* levels = view->document()->processingRun()->levels();
    ASSERT_NE(levels, nullptr);

    // The cut drop's surface levels carry only a time, and the message
    // codes the extrapolated surface pressure without temperature or wind.
    int timeOnly = 0;
    double extrapolated = -1.0;
    for (const Level& l : levels->levels()) {
        if (l.values().size() == 1 && l.hasValue(LevelVariable::Time)) ++timeOnly;
        if (l.kind() == LevelKind::ExtrapolatedSfcPressure)
            l.value(LevelVariable::Pressure, extrapolated);
    }
    ASSERT_GE(timeOnly, 2);
    ASSERT_GT(extrapolated, 0.0);
    char coded[32];
    std::snprintf(coded, sizeof coded, "99%03d ///// /////",
                  static_cast<int>(std::lround(extrapolated)) % 1000);
    ASSERT_EQ(surfaceGroups(*view->document()->wmoMessage(), 3), coded);

    chooseTab(view, CLoftaEdView::LevelsTab);
    GridControl* grid = view->levelsPage().grid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->rows(), levels->size() - timeOnly + 1);
    bool surfaceListed = false;
    for (int row = 1; row < grid->rows(); ++row) {
        SCOPED_TRACE(grid->textMatrix(row, 1));
        int values = 0;
        for (int col = 3; col < 9; ++col)
            if (grid->textMatrix(row, col).find_first_not_of(' ') != std::string::npos) ++values;
        EXPECT_GT(values, 0);
        const int index = std::stoi(grid->textMatrix(row, 0));
        ASSERT_GE(index, 0);
        ASSERT_LT(index, levels->size());
        EXPECT_EQ(levels->level(index).kindName(), grid->textMatrix(row, 1));
        if (levels->level(index).kind() == LevelKind::ExtrapolatedSfcPressure) {
            surfaceListed = true;
            char pressure[16];
            std::snprintf(pressure, sizeof pressure, "%6.1f ", extrapolated);
            EXPECT_EQ(grid->textMatrix(row, 3), pressure);
        }
    }
    EXPECT_TRUE(surfaceListed);

    // Its printout has the rows the page lists.
    std::unique_ptr<PrintPageList> print(view->levelsPage().printPages());
    ASSERT_NE(print, nullptr);
    std::vector<std::string> printed;
    for (const PrintPage* page : print->pages)
        printed.insert(printed.end(), page->lines.begin() + 2, page->lines.end());
    ASSERT_EQ(static_cast<int>(printed.size()), grid->rows() - 1);
    for (int row = 1; row < grid->rows(); ++row)
        EXPECT_EQ(printed[row - 1], levels->printRow(std::stoi(grid->textMatrix(row, 0))));

    // A click on the last row switches the level its "n" names.
    const int last = grid->rows() - 1;
    const int index = std::stoi(grid->textMatrix(last, 0));
    ASSERT_FALSE(levels->level(index).isFlagged());
    clickCell(grid, last, 1);
    EXPECT_TRUE(levels->level(index).isFlagged());
}

}  // namespace
