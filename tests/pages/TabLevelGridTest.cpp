/*
 * Drives a TabLevelGrid page over a processed example sounding. The page shows a heading row and
 * one row per level of the processing run, with cells formatted from each level's values and rows
 * coloured by level kind and flag. A click toggles the flag of every selected level. applyChanges
 * advances the run's wmoGeneration only when the flags differ from the page's snapshot, and after
 * the document is processed again the page must be refreshed before its clicks act. Printing puts
 * at most 50 levels on each page.
 */
#include "PageFixture.h"

#include "controls/ColorStatic.h"
#include "controls/GridControl.h"
#include "levels/Level.h"
#include "levels/Levels.h"
#include "pages/TabLevelGrid.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"

#include <cstdio>

class TabLevelGridTest : public PageFixture {
protected:
    // The page was given doc_.get(), so it is destroyed before the fixture resets doc_.
    void destroyPages() override { page_.reset(); }

    // This uses EXPECT, not ASSERT, because gtest's ASSERT macros cannot be used in a function
    // that returns a reference.
    TabLevelGrid& createPage(const std::string& path)
    {
        open(path);
        page_ = std::make_unique<TabLevelGrid>();
        page_->setDocument(doc_.get());
        EXPECT_TRUE(page_->create(host()));
        return *page_;
    }

    // The processing run and its levels are used without a check, so this needs a document that
    // has been opened and processed.
    Levels& levels() const { return *doc_->processingRun()->levels(); }
    GridControl& grid() const { return *page_->grid(); }

    // Selects the grid rows first..last and clicks.
    void clickRows(int first, int last)
    {
        // The current row and the selection end may be given in either order; the page handles a
        // selection made from the bottom up.
        grid().setRow(first);
        grid().setRowSel(last);
        // The ASSERT stops the test before invoking onClick if the page installed no click
        // handler.
        ASSERT_TRUE(grid().onClick);
        grid().onClick();
    }

    // The first level (index) whose kind is, or is not, 0 to 2.
    int firstLevel(bool surfaceOrStandard) const
    {
        // Kinds 0 to 2 are the levels the page colours with surfaceColour. The result is -1 when
        // no level matches.
        for (int i = 0; i < levels().size(); ++i) {
            const int kind = levels().level(i).kind();
            if ((kind >= 0 && kind <= 2) == surfaceOrStandard) return i;
        }
        return -1;
    }

    std::unique_ptr<TabLevelGrid> page_;
};

TEST_F(TabLevelGridTest, RowsListEveryLevelWithItsColours)
{
    TabLevelGrid& page = createPage(dropsonde());
    ASSERT_NE(doc_->processingRun()->levels(), nullptr);
    const int n = levels().size();
    ASSERT_GT(n, 5);
    EXPECT_EQ(page.titleLabel()->text().toStdString(), doc_->processingRun()->title());
    EXPECT_EQ(page.printTitle(), "Levels " + doc_->processingRun()->title());
    EXPECT_EQ(page.listedLevels(), n);
    // The extra row is the heading row, so level i appears in grid row i+1.
    ASSERT_EQ(grid().rows(), n + 1);
    ASSERT_EQ(grid().cols(), 9);
    const char* const headings[] = {"n",      "Type",      "Time (s)",  "Pres (mb)", "Tdry (C)",
                                    "RH (%)", "Spd (m/s)", "Dir (deg)", "Alt (m)"};
    for (int c = 0; c < 9; ++c) EXPECT_EQ(grid().textMatrix(0, c), headings[c]);

    // Columns 2 to 8 take level variables 0, 1, 2, 3, 4, 5 and 8, each with the printf format at
    // the same position. A variable with no value leaves its cell empty.
    const int variables[] = {0, 1, 2, 3, 4, 5, 8};
    const char* const formats[] = {"%6.1f ", "%6.1f ", "%6.1f ", "%6.0f ",
                                   "%6.1f ", "%6.0f ", "%6.0f "};
    for (int i = 0; i < n; ++i) {
        const Level& level = levels().level(i);
        const int row = i + 1;
        char buffer[32];
        // The row number is the level index printed as "%3.0f", so level 7 shows as "  7".
        std::snprintf(buffer, sizeof buffer, "%3.0f", static_cast<double>(i));
        EXPECT_EQ(grid().textMatrix(row, 0), buffer);
        EXPECT_EQ(grid().textMatrix(row, 1), level.kindName());
        for (int k = 0; k < 7; ++k) {
            double value = 0.0;
            std::string expected;
            if (level.value(variables[k], value)) {
                std::snprintf(buffer, sizeof buffer, formats[k], value);
                expected = buffer;
            }
            EXPECT_EQ(grid().textMatrix(row, 2 + k), expected) << "level " << i << " column " << k;
        }
        // Rows of kinds 0 to 2 are coloured surfaceColour in every column; all other rows have no
        // background colour set at all.
        const bool cyan = level.kind() >= 0 && level.kind() <= 2;
        for (int c = 0; c < 9; ++c) {
            if (cyan) {
                EXPECT_EQ(grid().cellBackColor(row, c), TabLevelGrid::surfaceColour) << i;
            } else {
                EXPECT_FALSE(grid().hasCellBackColor(row, c)) << i;
            }
        }
    }
}

// One click flags the level, paints its row disabledColour and moves the current column to 0. A
// second click unflags the level and sets surfaceColour or enabledColour, not the original absence
// of a colour.
TEST_F(TabLevelGridTest, ClickTogglesAndTwiceGivesTheEnabledColour)
{
    createPage(dropsonde());
    for (bool surfaceOrStandard : {true, false}) {
        const int index = firstLevel(surfaceOrStandard);
        ASSERT_GE(index, 0);
        const int row = index + 1;
        clickRows(row, row);
        EXPECT_TRUE(levels().level(index).isFlagged());
        for (int c = 0; c < 9; ++c) {
            EXPECT_EQ(grid().cellBackColor(row, c), TabLevelGrid::disabledColour);
        }
        EXPECT_EQ(grid().col(), 0);
        clickRows(row, row);
        EXPECT_FALSE(levels().level(index).isFlagged());
        const unsigned expected =
            surfaceOrStandard ? TabLevelGrid::surfaceColour : TabLevelGrid::enabledColour;
        for (int c = 0; c < 9; ++c) EXPECT_EQ(grid().cellBackColor(row, c), expected);
    }
}

// Level 1 is flagged before the click. Rows 3 up to 1 cover levels 0 to 2, and each is toggled
// separately: 0 becomes flagged, 1 becomes unflagged, 2 becomes flagged. Level 3 is outside the
// selection and stays unflagged.
TEST_F(TabLevelGridTest, SelectionTogglesEachRowIndependently)
{
    createPage(dropsonde());
    levels().level(1).setFlag(true);   // a mixed selection: 0 and 2 enabled, 1 disabled
    clickRows(3, 1);                   // selected from the bottom up
    EXPECT_TRUE(levels().level(0).isFlagged());
    EXPECT_FALSE(levels().level(1).isFlagged());
    EXPECT_TRUE(levels().level(2).isFlagged());
    EXPECT_FALSE(levels().level(3).isFlagged());
    EXPECT_EQ(grid().cellBackColor(1, 4), TabLevelGrid::disabledColour);
    EXPECT_NE(grid().cellBackColor(2, 4), TabLevelGrid::disabledColour);
    EXPECT_EQ(grid().cellBackColor(3, 4), TabLevelGrid::disabledColour);

    // A selection reaching up into the heading row: only data rows count.
    clickRows(0, 1);
    EXPECT_FALSE(levels().level(0).isFlagged());
    EXPECT_EQ(grid().textMatrix(0, 0), "n");
    // A selection of the heading row alone toggles nothing, which leaves level 2 as the only
    // flagged level.
    clickRows(0, 0);
    for (int i = 0; i < levels().size(); ++i) EXPECT_EQ(levels().level(i).isFlagged(), i == 2);
}

TEST_F(TabLevelGridTest, ApplyCodesTheMessageOnlyForARealChange)
{
    TabLevelGrid& page = createPage(dropsonde());
    ProcessingRun* run = doc_->processingRun();
    // The generation before any change, used as the baseline for the checks below.
    const int coded = run->wmoGeneration();

    page.applyChanges();
    EXPECT_EQ(run->wmoGeneration(), coded);

    // Two toggles return row 2 (level 1) to its snapshot state, so applyChanges finds no
    // difference and advances nothing.
    clickRows(2, 2);
    clickRows(2, 2);   // disabled and enabled again
    page.applyChanges();
    EXPECT_EQ(run->wmoGeneration(), coded);

    // A single toggle differs from the snapshot, so applyChanges advances the generation by
    // exactly one.
    clickRows(2, 2);
    page.applyChanges();
    EXPECT_EQ(run->wmoGeneration(), coded + 1);

    // Back on the tab without a recompute: the red row stays red and the
    // snapshot is renewed, so leaving again codes nothing.
    page.refresh();
    EXPECT_EQ(grid().cellBackColor(2, 0), TabLevelGrid::disabledColour);
    EXPECT_TRUE(levels().level(1).isFlagged());
    page.applyChanges();
    EXPECT_EQ(run->wmoGeneration(), coded + 1);
}

// clickRows(1, 1) flags level 0 of the old run. process() then computes new levels, so the page's
// stored list is stale until refresh.
TEST_F(TabLevelGridTest, RecomputeReplacesTheListedLevels)
{
    TabLevelGrid& page = createPage(dropsonde());
    ProcessingRun* run = doc_->processingRun();
    clickRows(1, 1);
    // The levels are computed again: the page's list no longer applies.
    doc_->process();
    const int coded = run->wmoGeneration();
    // Neither applyChanges nor a click acts on the stale list, so the generation stays at the
    // value read after process().
    page.applyChanges();      // must not touch the levels it listed before
    page.onGridClick();
    EXPECT_EQ(run->wmoGeneration(), coded);

    page.refresh();
    EXPECT_EQ(page.listedLevels(), levels().size());
    EXPECT_EQ(grid().rows(), levels().size() + 1);
    // The new levels start unflagged, so the level-0 flag set before process() is not carried
    // over.
    EXPECT_FALSE(levels().level(0).isFlagged());
    EXPECT_NE(grid().cellBackColor(1, 0), TabLevelGrid::disabledColour);
    clickRows(1, 1);
    EXPECT_TRUE(levels().level(0).isFlagged());
    page.applyChanges();
    EXPECT_EQ(run->wmoGeneration(), coded + 1);
}

TEST_F(TabLevelGridTest, PrintPagesCarryTitleAndFooter)
{
    TabLevelGrid& page = createPage(upsonde());
    const int n = levels().size();
    std::unique_ptr<PrintPageList> list(page.printPages());
    ASSERT_NE(list, nullptr);
    // At most 50 levels go on each page: for example, 120 levels give (120+49)/50 = 3 pages.
    EXPECT_EQ(list->size(), (n + 49) / 50);
    int rows = 0;
    for (PrintPage* p : list->pages) {
        EXPECT_EQ(p->title(), "Levels " + doc_->processingRun()->title());
        EXPECT_EQ(p->footer(), doc_->stampText());
        ASSERT_GE(p->lines.size(), 2u);
        EXPECT_EQ(p->lines[0], levels().listingHeader());
        rows += static_cast<int>(p->lines.size()) - 2;
    }
    EXPECT_EQ(rows, n);
    EXPECT_EQ(list->pages[0]->lines[2], levels().printRow(0));
}

TEST_F(TabLevelGridTest, WithoutLevelsThePageShowsOnlyItsTitle)
{
    // The document is created but never opened, so there are no levels to list.
    doc_ = std::make_unique<CLoftaEdDoc>();
    page_ = std::make_unique<TabLevelGrid>();
    page_->setDocument(doc_.get());
    ASSERT_TRUE(page_->create(host()));
    EXPECT_EQ(page_->listedLevels(), 0);
    // With no levels, printPages returns nullptr, and a click or applyChanges does nothing.
    EXPECT_EQ(page_->printPages(), nullptr);
    page_->onGridClick();
    page_->applyChanges();
    EXPECT_EQ(page_->titleLabel()->text().toStdString(), "   ");
}
