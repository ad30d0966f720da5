// A level switched off on the Levels page of the shown window codes the
// message again when the page is left; the pages that show the message
// hear of it: the Comm page writes the operator's identifiers into the
// new message as it does after a recompute.

#include <QLineEdit>

#include "ShownSounding.h"
#include "doc/CLoftaEdDoc.h"
#include "levels/Levels.h"
#include "message/TabComm.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"

namespace {

class LevelsRecodeShownTest : public ShownSounding {
protected:
    // The message line that starts with 61616; empty when there is none.
    static std::string remarksLine(const ProcessingRun* run)
    {
        if (!run->wmoMessage()) return std::string();
        for (const std::string& line : run->wmoMessage()->lines())
            if (line.rfind("61616", 0) == 0) return line;
        return std::string();
    }
};

TEST_F(LevelsRecodeShownTest, TheNewMessageGetsTheCommPagesIdentifiersAgain)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    ProcessingRun* run = view->document()->processingRun();

    // The operator's observation number, typed on the Comm page.
    chooseTab(view, CLoftaEdView::Comm);
    QLineEdit* observation = view->commPage().edit(TabComm::IdObservation);
    ASSERT_NE(observation, nullptr);
    observation->setFocus();
    QTest::keyClick(observation, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(observation, "7");
    QTest::keyClick(observation, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_NE(remarksLine(run).find("OB 07"), std::string::npos) << remarksLine(run);

    chooseTab(view, CLoftaEdView::LevelsTab);
    GridControl* grid = view->levelsPage().grid();
    const int row = grid->rows() / 2;
    const int level = std::stoi(grid->textMatrix(row, 0));
    const int generation = run->wmoGeneration();
    clickCell(grid, row, 1);
    ASSERT_TRUE(run->levels()->level(level).isFlagged());

    chooseTab(view, CLoftaEdView::WMO);
    // Coded again from the levels as they are now ...
    ASSERT_EQ(run->wmoGeneration(), generation + 1);
    // ... and the identifiers written into the new message.
    EXPECT_NE(remarksLine(run).find("OB 07"), std::string::npos) << remarksLine(run);
    EXPECT_TRUE(DialogScript::messages().empty()) << DialogScript::messages()[0];
}

} // namespace
