#include "xy/XYGraph.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

#include "data/DataConstants.h"
#include "dialogs/Tip.h"
#include "export/ImageExport.h"
#include "graphctl/GraphControl.h"
#include "graphctl/GraphProperty.h"

namespace {

const double kMissing = kMissingValue;

// Annotation symbols: a level annotation on a "Standard" level stands out
// from the other levels.
const int kSymbolStandardGroup1 = GraphProperty::kSymbolUpTriangle;
const int kSymbolStandardGroup0 = GraphProperty::kSymbolDownTriangle;
const int kSymbolOther = GraphProperty::kSymbolDot;

// How far below the cursor the tip is put (pixels).
const int kTipOffset = 150;

bool isStandard(const std::string& label)
{
    return label.find("Standard") != std::string::npos;
}

} // namespace

XYGraph::XYGraph(GraphControl& control, QWidget* owner) : control_(control), owner_(owner) {}

XYGraph::~XYGraph()
{
    destroyTip();
}

void XYGraph::clear()
{
    destroyTip();
    Graph::clear();
}

void XYGraph::destroyTip()
{
    delete tip_.data();
    tip_ = nullptr;
}

void XYGraph::draw(bool invertVertical, const std::string& subtitle)
{
    GraphControl& c = control_;
    handle_ = c.intValue(GraphProperty::kHandle);
    // A tip of the graph before this draw points at nothing any more.
    destroyTip();

    // Step 1: sizes.
    const double sign = invertVertical ? -1.0 : 1.0;
    const int a = static_cast<int>(group0_.size());
    const int b = static_cast<int>(group1_.size());
    const int n = a + b;
    int m = 0;
    for (const auto* g : {&group0_, &group1_}) {
        for (const GraphSeries& s : *g) {
            m = std::max(m, s.count());
        }
    }

    // Step 2: appearance, titles and styles (the settings that only the
    // control interprets keep their numbers).
    c.setShort(GraphProperty::kSecondSubsets, static_cast<short>(a));
    c.setBool(GraphProperty::kPopupMenu, false);
    c.setDouble(GraphProperty::kNullDataAlt, kMissing);
    c.setDouble(GraphProperty::kNullData, kMissing);
    c.setInt(GraphProperty::kDeskColour, 0);
    c.setInt(GraphProperty::kGraphBack, 0xFFFFFF);
    c.setInt(GraphProperty::kGraphFore, c.intValue(GraphProperty::kGraphBack));
    c.setBool(GraphProperty::kShowAnnotations, true);
    c.setBool(271, true);
    c.setInt(GraphProperty::kSubsets, n);
    c.setText(GraphProperty::kVerticalLabel, verticalLabel_);
    c.setText(GraphProperty::kPrimaryLabel, group1Label_);
    c.setText(GraphProperty::kSecondLabel, group0Label_);
    c.setText(GraphProperty::kTitle, title_);
    c.setText(GraphProperty::kSubtitle, subtitle + "       (" + stamp_ + ")");
    c.setInt(42, 0);
    for (int i = 0; i < n; ++i) {
        c.setIndexedInt(GraphProperty::kSubsetLine, i, 3);
        c.setIndexedInt(GraphProperty::kSubsetPoint, i, 0);
    }
    c.setInt(98, 3);
    c.setBool(74, false);
    c.setBool(223, true);
    c.setBool(280, true);
    c.setInt(184, 0);
    c.setInt(40, 1);
    c.setInt(41, 1);
    c.setInt(GraphProperty::kVerticalMode, GraphProperty::kRangeAuto);
    c.setInt(83, 0);
    c.setInt(48, 0);
    c.setInt(86, 0);
    c.setBool(GraphProperty::kInvert, invertVertical);
    c.setBool(144, true);
    c.setBool(165, true);
    c.setBool(143, true);
    c.setBool(153, true);
    c.setInt(GraphProperty::kFontSize, 2);
    c.setInt(210, 2);
    c.setShort(54, 0);
    c.setBool(GraphProperty::kMarkPoints, markPoints_);
    c.setInt(GraphProperty::kGrid, GraphProperty::kGridNone - gridIndex_);

    // Step 3: the data, group 1 first, each subset padded to m points.
    const size_t total = static_cast<size_t>(n) * static_cast<size_t>(m);
    std::vector<float> xs(total, static_cast<float>(kMissing));
    std::vector<float> ys(total, static_cast<float>(kMissing));
    int k = 0;
    for (const auto* g : {&group1_, &group0_}) {
        for (const GraphSeries& s : *g) {
            c.setIndexedText(GraphProperty::kSubsetLabel, k, s.name());
            if (s.hasColour()) {
                c.setIndexedInt(GraphProperty::kSubsetColour, k, s.colour());
            }
            const size_t base = static_cast<size_t>(k) * static_cast<size_t>(m);
            for (int j = 0; j < s.count(); ++j) {
                // A series without an array is all missing.
                const double x = s.values() ? s.values()[j] : kMissing;
                const double y = s.vertical() ? s.vertical()[j] : kMissing;
                xs[base + j] = static_cast<float>(x);
                ys[base + j] = static_cast<float>(y == kMissing ? kMissing : y * sign);
            }
            ++k;
        }
    }
    c.setInt(GraphProperty::kPoints, m);
    c.setFloatArray(GraphProperty::kDataX, xs.data(), static_cast<int>(total));
    c.setFloatArray(GraphProperty::kDataY, ys.data(), static_cast<int>(total));

    // Step 4: fixed ranges from the first series of each group.
    auto range = [&c](const std::vector<GraphSeries>& g, int modeId, int minId, int maxId) {
        if (g.empty()) {
            return;
        }
        const GraphSeries& s = g.front();
        if (s.hasFixedMinimum() && s.hasFixedMaximum()) {
            c.setInt(modeId, GraphProperty::kRangeFixed);
            c.setDouble(minId, s.fixedMinimum());
            c.setDouble(maxId, s.fixedMaximum());
        } else if (s.hasFixedMinimum()) {
            c.setInt(modeId, GraphProperty::kRangeFixedMin);
            c.setDouble(minId, s.fixedMinimum());
        } else if (s.hasFixedMaximum()) {
            c.setInt(modeId, GraphProperty::kRangeFixedMax);
            c.setDouble(maxId, s.fixedMaximum());
        } else {
            c.setInt(modeId, GraphProperty::kRangeAuto);
        }
    };
    range(group1_, GraphProperty::kPrimaryMode, GraphProperty::kPrimaryMin,
          GraphProperty::kPrimaryMax);
    range(group0_, GraphProperty::kSecondMode, GraphProperty::kSecondMin,
          GraphProperty::kSecondMax);

    // Step 5: annotations.
    c.setInt(GraphProperty::kAction, GraphProperty::kActionBeginAnnotations);
    drawAnnotations(invertVertical);
    c.setInt(GraphProperty::kAction, GraphProperty::kActionEndAnnotations);
}

void XYGraph::drawAnnotations(bool invertVertical)
{
    destroyTip(); // its label may be gone
    GraphControl& c = control_;
    const double sign = invertVertical ? -1.0 : 1.0;
    labels_.clear();
    annotationsPresent_ = false;
    c.setIndexedDouble(GraphProperty::kAnnX, -1, 0.0);

    const double min1 = c.doubleValue(GraphProperty::kPrimaryMin);
    const double max1 = c.doubleValue(GraphProperty::kPrimaryMax);
    const double min0 = c.doubleValue(GraphProperty::kSecondMin);
    const double max0 = c.doubleValue(GraphProperty::kSecondMax);

    // A layer's line: from its top to its bottom at the point's value.
    std::vector<double> layerX, layerY;
    std::vector<int> layerType, layerColour;
    auto addLayer = [&](double x, const GraphPoint& p, int colour) {
        if (!p.isLayer()) return;
        layerX.insert(layerX.end(), {x, x});
        layerY.insert(layerY.end(), {p.layerTop() * sign, p.layerBottom() * sign});
        layerType.insert(layerType.end(),
                         {GraphProperty::kTypeDashedStart, GraphProperty::kTypeContinuation});
        layerColour.insert(layerColour.end(), {colour, colour});
    };

    int i = 0;
    int k = 0;
    for (const GraphSeries& s : group1_) {
        const int colour = c.indexedInt(GraphProperty::kSubsetColour, k);
        ++k;
        c.setIndexedDouble(GraphProperty::kAnnX, -1, 0.0);
        for (const GraphPoint& p : s.annotations()) {
            c.setIndexedDouble(GraphProperty::kAnnX, i, p.x());
            c.setIndexedDouble(GraphProperty::kAnnY, i, p.y() * sign);
            c.setIndexedInt(GraphProperty::kAnnSymbol, i,
                            isStandard(p.label()) ? kSymbolStandardGroup1 : kSymbolOther);
            c.setIndexedInt(GraphProperty::kAnnColour, i, colour);
            c.setIndexedText(GraphProperty::kAnnText, i, "");
            labels_.push_back(p.label());
            addLayer(p.x(), p, colour);
            ++i;
        }
    }
    for (const GraphSeries& s : group0_) {
        // The point moves from the scale of the group-0 axis to that of
        // the group-1 axis, on which annotations are placed. An empty
        // group-0 range cannot be rescaled: its points keep their x.
        const double span0 = max0 - min0;
        const bool scalable = span0 != 0.0 && std::isfinite(span0);
        const double r = scalable ? (max1 - min1) / span0 : 1.0;
        const int colour = c.indexedInt(GraphProperty::kSubsetColour, k);
        ++k;
        for (const GraphPoint& p : s.annotations()) {
            const double x = scalable ? (p.x() - min0) * r + min1 : p.x();
            c.setIndexedDouble(GraphProperty::kAnnX, i, x);
            c.setIndexedDouble(GraphProperty::kAnnY, i, p.y() * sign);
            c.setIndexedInt(GraphProperty::kAnnSymbol, i,
                            isStandard(p.label()) ? kSymbolStandardGroup0 : kSymbolOther);
            c.setIndexedInt(GraphProperty::kAnnColour, i, colour);
            c.setIndexedText(GraphProperty::kAnnText, i, "");
            labels_.push_back(p.label());
            addLayer(x, p, colour);
            ++i;
        }
    }
    const int n = static_cast<int>(layerX.size());
    c.setDoubleArray(GraphProperty::kArrX, layerX.data(), n);
    c.setDoubleArray(GraphProperty::kArrY, layerY.data(), n);
    c.setIntArray(GraphProperty::kArrType, layerType.data(), n);
    c.setIntArray(GraphProperty::kArrColour, layerColour.data(), n);
    annotationsPresent_ = i > 0;
}

void XYGraph::print()
{
    control_.printGraph(true, 0, 0);
}

void XYGraph::unzoom()
{
    control_.setInt(GraphProperty::kAction, GraphProperty::kActionUnzoom);
}

void XYGraph::maximize()
{
    control_.setInt(GraphProperty::kAction, GraphProperty::kActionMaximize);
}

void XYGraph::setMarkPoints(bool mark)
{
    control_.setBool(GraphProperty::kMarkPoints, mark);
    markPoints_ = mark;
}

void XYGraph::setGridLines(int index)
{
    control_.setInt(GraphProperty::kGrid, GraphProperty::kGridNone - index);
    gridIndex_ = index;
}

bool XYGraph::exportImage(const std::string& path, int width, int height, ImageKind kind)
{
    const short w = static_cast<short>(ImageExport::clampPixels(width));
    const short h = static_cast<short>(ImageExport::clampPixels(height));
    if (kind == ImageKind::Jpeg) {
        return control_.exportJpeg(w, h, path);
    }
    return control_.exportPng(w, h, path);
}

void XYGraph::mouseMove(short /*button*/, short /*shift*/, int /*x*/, int /*y*/)
{
    if (tip_ && !tip_->isVisible()) {
        destroyTip(); // dismissed by itself (tab switch, focus loss)
    }
    if (!annotationsPresent_) {
        return;
    }
    // The cursor position comes from the control, not from the event.
    int px = 0;
    int py = 0;
    control_.readIntPair(GraphProperty::kCursorPoint, px, py);
    control_.hitTest(px, py);
    int type = 0;
    int index = -1;
    control_.readIntPair(GraphProperty::kHotSpot, type, index);

    if (type != GraphProperty::kHotSpotAnnotation) {
        if (tip_) {
            destroyTip();
        }
        return;
    }
    if (tip_ && index == tipIndex_) {
        return; // the tip stays while the cursor is on its annotation
    }
    // Straight from one annotation to another: the first one's tip goes
    // and the new one's comes at the cursor.
    if (tip_) {
        destroyTip();
    }
    if (index < 0 || index >= static_cast<int>(labels_.size())) {
        return; // not one of the annotations this graph placed
    }
    tipIndex_ = index;
    Tip* tip = new Tip(labels_[index], owner_);
    if (!tip->Create()) {
        delete tip;
        return;
    }
    tip_ = tip;
    // The point is in control pixels; the tip is placed on the screen.
    QPoint global(px, py);
    if (auto* w = dynamic_cast<QWidget*>(&control_)) {
        global = w->mapToGlobal(QPoint(px, py));
        // No mouse move comes once the cursor is off the graph.
        tip->hideOnLeave(w);
    } else if (owner_) {
        global = owner_->mapToGlobal(QPoint(px, py));
    }
    tip->moveTo(global.x(), global.y() + kTipOffset);
}
