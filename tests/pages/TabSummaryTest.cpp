/*
 * Tests the summary page, whose list shows each log category of the processing run followed by
 * that category's lines, each prefixed with a tab. The list is filled only by refresh. A second
 * refresh gives the same list rather than a longer one, and after the document reprocesses,
 * refresh shows the new log. A document with no run leaves the list empty and the title three
 * spaces.
 */
#include "PageFixture.h"

#include "controls/ColorStatic.h"
#include "pages/TabSummary.h"
#include "run/ProcessingRun.h"

#include <QListWidget>

#include <vector>

class TabSummaryTest : public PageFixture {
protected:
    void destroyPages() override { page_.reset(); }

    // Does not open a file. Each test opens one first or replaces doc_ beforehand.
    void createPage()
    {
        page_ = std::make_unique<TabSummary>();
        page_->setDocument(doc_.get());
        EXPECT_TRUE(page_->create(host()));
    }

    // Collects the item texts in list order, for comparison with the run's log.
    std::vector<std::string> shown() const
    {
        std::vector<std::string> lines;
        for (int i = 0; i < page_->list()->count(); ++i)
            lines.push_back(page_->list()->item(i)->text().toStdString());
        return lines;
    }

    std::unique_ptr<TabSummary> page_;
};

TEST_F(TabSummaryTest, ListsCategoriesWithIndentedLinesOnce)
{
    open(dropsonde());
    createPage();
    EXPECT_EQ(page_->list()->count(), 0);   // filled only by the refresh
    page_->refresh();
    ProcessingRun* run = doc_->processingRun();
    std::vector<std::string> expected;
    for (const std::string& category : run->logCategories()) {
        expected.push_back(category);
        for (const std::string& line : run->logLines(category)) expected.push_back("\t" + line);
    }
    // With more than one category, the expected order across categories is actually tested.
    ASSERT_GT(run->logCategories().size(), 1u);
    EXPECT_EQ(shown(), expected);
    EXPECT_EQ(shown().front(), run->logCategories().front());
    EXPECT_EQ(shown()[1].substr(0, 1), "\t");
    EXPECT_EQ(page_->titleLabel()->text().toStdString(), run->title());

    // Refreshing again must replace the items, not append a second copy.
    page_->refresh();
    EXPECT_EQ(shown(), expected);
}

TEST_F(TabSummaryTest, RefreshFollowsTheNewLog)
{
    open(upsonde());
    createPage();
    page_->refresh();
    const std::vector<std::string> first = shown();
    ASSERT_FALSE(first.empty());
    // Reprocessing rebuilds the run's log, so the expected lines are taken from the run
    // afterwards.
    doc_->process();
    page_->refresh();
    std::vector<std::string> expected;
    ProcessingRun* run = doc_->processingRun();
    for (const std::string& category : run->logCategories()) {
        expected.push_back(category);
        for (const std::string& line : run->logLines(category)) expected.push_back("\t" + line);
    }
    EXPECT_EQ(shown(), expected);
}

TEST_F(TabSummaryTest, BeforeQCResultsTheListStaysEmpty)
{
    doc_ = std::make_unique<CLoftaEdDoc>();
    createPage();
    page_->refresh();
    EXPECT_EQ(page_->list()->count(), 0);
    EXPECT_EQ(page_->titleLabel()->text().toStdString(), "   ");
}
