// The skew-T diagram of a dropsonde in the shown window, as a forecaster
// reads it: no label drawn over another or over the title, the pressure
// axis labelled, both before and after a zoom dragged with the mouse (and
// then no isobar label above the plot).

#include <QMouseEvent>
#include <QPushButton>
#include <QPointingDevice>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ShownSounding.h"
#include "../support/MouseDrag.h"
#include "graphctl/GraphWidget.h"
#include "skewt/SkewT.h"
#include "skewt/TabSkewT.h"

namespace {

using GraphLabelsTest = ShownSounding;

// The drag, then the events it leaves queued.
void dragAndSettle(QWidget* w, QPoint from, QPoint to)
{
    drag(w, from, to);
    QCoreApplication::processEvents();
}

// Every pair of drawn texts, and every text against the titles: none
// overlaps. wanted: texts that must be among them.
void checkLabels(GraphWidget* graph, const std::vector<std::string>& wanted)
{
    const QRectF area(graph->rect());
    const std::vector<GraphWidget::FrameText> texts = graph->frameTexts(area);
    ASSERT_GT(texts.size(), 10u);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_TRUE(area.contains(texts[i].rect)) << texts[i].text.toStdString();
        for (const GraphWidget::TitleLine& title : graph->titleLines(area))
            EXPECT_FALSE(texts[i].rect.intersects(title.rect))
                << "\"" << texts[i].text.toStdString() << "\" over the title";
        for (std::size_t j = i + 1; j < texts.size(); ++j)
            EXPECT_FALSE(texts[i].rect.intersects(texts[j].rect))
                << "\"" << texts[i].text.toStdString() << "\" and \""
                << texts[j].text.toStdString() << "\" overlap";
    }
    for (const std::string& w : wanted) {
        bool found = false;
        for (const GraphWidget::FrameText& t : texts) found = found || t.text.trimmed().toStdString() == w;
        EXPECT_TRUE(found) << "no label " << w;
    }
}

TEST_F(GraphLabelsTest, SkewTLabelsNeitherOverlapNorCoverTheTitle)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    for (const QSize size : {QSize(1280, 1024), QSize(1024, 768)}) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        frame()->resize(size);
        chooseTab(view, CLoftaEdView::SkewT);
        GraphWidget* graph = view->skewTPage().graph();
        ASSERT_NE(graph, nullptr);
        QCoreApplication::processEvents();
        checkLabels(graph, {"100", "500", "1000"});

        // A zoom onto the upper middle of the diagram.
        const QRectF plot = graph->plotArea();
        dragAndSettle(graph,
                      (plot.topLeft() + QPointF(plot.width() * 0.2, plot.height() * 0.12)).toPoint(),
                      (plot.topLeft() + QPointF(plot.width() * 0.6, plot.height() * 0.5)).toPoint());
        checkLabels(graph, {});
        // Each isobar's label stands beside its line in the zoomed diagram;
        // the hundreds above its top have no line and no label.
        const SkewT* diagram = view->skewTPage().skewT();
        ASSERT_NE(diagram, nullptr);
        const double top = diagram->topPressure();
        ASSERT_GT(top, 100.0);
        // The isobar labels are right-aligned to the left of the box: those
        // whose right edge is that of the label of the lowest isobar.
        std::vector<std::pair<int, QRectF>> hundreds;
        for (const GraphWidget::FrameText& t : graph->frameTexts(QRectF(graph->rect()))) {
            bool number = false;
            const int p = t.text.trimmed().toInt(&number);
            if (number && p >= 100 && p <= 1000 && p % 100 == 0) hundreds.emplace_back(p, t.rect);
        }
        ASSERT_FALSE(hundreds.empty());
        const auto lowest = std::max_element(
            hundreds.begin(), hundreds.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
        int isobars = 0;
        for (const auto& [p, rect] : hundreds) {
            if (std::abs(rect.right() - lowest->second.right()) > 1.0) continue;
            ++isobars;
            EXPECT_GE(p, top) << p << " mb is labelled above the zoomed top at " << top << " mb";
        }
        EXPECT_GT(isobars, 0);
        for (QPushButton* b : view->skewTPage().findChildren<QPushButton*>())
            if (b->text() == "UnZm") clickButton(b);
        QCoreApplication::processEvents();
    }
}

}  // namespace
