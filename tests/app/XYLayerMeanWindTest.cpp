// The XY Graph page of the shown dropsonde, Spd-Dir with Levels: the 62626
// deep-layer mean wind is the mean of the winds over a deep layer, so the
// graph draws it as a dashed line over that layer (with its tip in the
// layer's middle), not as a point at the surface, where it would read as a
// surface wind.

#include <QAbstractButton>

#include <cmath>

#include "ShownSounding.h"
#include "graphctl/GraphProperty.h"
#include "graphctl/GraphWidget.h"
#include "levels/Level.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "run/ProcessingRun.h"
#include "xy/TabXYGraph.h"
#include "xy/XYGraph.h"

namespace {

using XYLayerMeanWindTest = ShownSounding;

QAbstractButton* button(QWidget& page, const char* text)
{
    for (QAbstractButton* b : page.findChildren<QAbstractButton*>())
        if (b->text() == QString::fromUtf8(text)) return b;
    return nullptr;
}

TEST_F(XYLayerMeanWindTest, TheDeepLayerMeanWindSpansItsLayer)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const Levels* levels = view->document()->processingRun()->levels();
    ASSERT_NE(levels, nullptr);
    double top = 0.0, bottom = 0.0, direction = 0.0;
    bool found = false;
    for (const Level& l : levels->levels())
        if (l.kind() == LevelKind::DeepLayerMeanWind62626)
            found = l.value(LevelVariable::LayerFirstPressure, top) &&
                    l.value(LevelVariable::LayerLastPressure, bottom) &&
                    l.value(LevelVariable::WindDirection, direction);
    ASSERT_TRUE(found);
    ASSERT_GT(bottom - top, 300.0);

    chooseTab(view, CLoftaEdView::XYGraph);
    TabXYGraph& page = view->xyPage();
    for (const char* control : {"Spd-Dir", "Pres"}) {
        QAbstractButton* b = button(page, control);
        ASSERT_NE(b, nullptr) << control;
        clickButton(b);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(button(page, "Levels")->isChecked());
    ASSERT_EQ(page.graph()->verticalLabel(), "Pressure (mb)");

    auto* control = dynamic_cast<GraphWidget*>(page.graphControl());
    ASSERT_NE(control, nullptr);
    // The tip of the mean wind names its layer; its symbol is in the
    // layer's middle (the pressure axis is drawn inverted: y = -p).
    const std::vector<std::string>& labels = page.graph()->annotationLabels();
    int shown = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
        if (labels[i].rfind(LevelKind::text(LevelKind::DeepLayerMeanWind62626), 0) != 0) continue;
        ++shown;
        EXPECT_NE(labels[i].find(" from "), std::string::npos) << labels[i];
        const double y = control->indexedDouble(GraphProperty::kAnnY, static_cast<int>(i));
        EXPECT_NEAR(-y, 0.5 * (top + bottom), 0.01) << labels[i];
    }
    EXPECT_EQ(shown, 2);   // on the speed and on the direction curve

    // A dashed line over the layer on each curve; the direction's at the
    // mean direction (the speed's is moved onto the direction's axis).
    const std::vector<double>& xs = control->array(GraphProperty::kArrX);
    const std::vector<double>& ys = control->array(GraphProperty::kArrY);
    const std::vector<double>& types = control->array(GraphProperty::kArrType);
    ASSERT_EQ(xs.size(), ys.size());
    ASSERT_EQ(types.size(), xs.size());
    int lines = 0;
    bool atDirection = false;
    for (size_t i = 0; i + 1 < xs.size(); ++i)
        if (types[i] == GraphProperty::kTypeDashedStart &&
            types[i + 1] == GraphProperty::kTypeContinuation && xs[i] == xs[i + 1] &&
            ys[i] == -top && ys[i + 1] == -bottom) {
            ++lines;
            atDirection = atDirection || xs[i] == direction;
        }
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(atDirection);

    // Levels off: no line is left behind.
    clickButton(button(page, "Levels"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(control->array(GraphProperty::kArrX).empty());
}

}  // namespace
