// The XY Graph page of the shown window after RECOMPUTE with an earlier end
// of the drop typed on the Main page: its QC curves end where the new QC
// data end, its raw curves keep the whole file; a later RECOMPUTE without
// the override gives the whole drop again.

#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "ShownSounding.h"
#include "doc/CLoftaEdDoc.h"
#include "pages/TabMain.h"
#include "run/ProcessingRun.h"
#include "xy/TabXYGraph.h"
#include "xy/XYGraph.h"
#include "xy/XYPlot.h"

namespace {

class XYGraphAfterRecomputeTest : public ShownSounding {
protected:
    template <class T>
    static T* child(QWidget& page, const char* text)
    {
        for (T* w : page.findChildren<T*>())
            if (w->text() == QString::fromUtf8(text)) return w;
        return nullptr;
    }

    // The latest time (s) with a value on the curve of that name as the
    // page shows it now; -1 when the page shows no such curve.
    static double lastTimeOf(CLoftaEdView* view, const std::string& name)
    {
        const XYGraph* graph = view->xyPage().graph();
        for (int g : {0, 1})
            for (const GraphSeries& s : graph->group(g)) {
                if (s.name() != name) continue;
                double last = -1.0;
                for (int i = 0; i < s.count(); ++i)
                    if (s.values() && s.vertical() && s.values()[i] != -999 &&
                        s.vertical()[i] != -999)
                        last = std::max(last, s.vertical()[i]);
                return last;
            }
        return -1.0;
    }
};

TEST_F(XYGraphAfterRecomputeTest, QCCurvesFollowTheNewQCData)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::XYGraph);
    TabXYGraph& page = view->xyPage();
    // Raw and QC against time.
    for (const char* control : {"Time", "Raw"}) {
        QAbstractButton* b = child<QAbstractButton>(page, control);
        ASSERT_NE(b, nullptr) << control;
        clickButton(b);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(child<QAbstractButton>(page, "Raw")->isChecked());
    ASSERT_EQ(page.graph()->verticalLabel(), "Time (s)");
    const double rawEnd = lastTimeOf(view, "Raw Temperature");
    const double qcEnd = lastTimeOf(view, "QC Temperature");
    ASSERT_GT(rawEnd, 600.0);
    ASSERT_GT(qcEnd, 600.0);

    const ProcessingRun* run = view->document()->processingRun();
    const int generation = run->qcGeneration();
    recomputeWithEndOfDrop(view, "500");
    chooseTab(view, CLoftaEdView::XYGraph);
    ASSERT_NE(run->qcGeneration(), generation);
    EXPECT_LT(lastTimeOf(view, "QC Temperature"), 501.0);
    EXPECT_LT(lastTimeOf(view, "QC RH"), 501.0);
    EXPECT_EQ(page.plot()->qcGeneration(), run->qcGeneration());
    EXPECT_EQ(lastTimeOf(view, "Raw Temperature"), rawEnd);

    // The override emptied: the whole drop again.
    recomputeWithEndOfDrop(view, "");
    chooseTab(view, CLoftaEdView::XYGraph);
    EXPECT_EQ(lastTimeOf(view, "QC Temperature"), qcEnd);
    EXPECT_EQ(lastTimeOf(view, "Raw Temperature"), rawEnd);
    EXPECT_TRUE(DialogScript::messages().empty()) << DialogScript::messages()[0];
}

}  // namespace
