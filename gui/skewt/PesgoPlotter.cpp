/*
 * Turns skew-T drawing calls into graph-control properties. reset configures the control and
 * empties the local buffers. The add calls collect trace points and annotations locally, and
 * render sends every buffer to the control in one batch, then asks for a redraw. addSegment chains
 * segments into polylines by comparing each one with the last end point, colour and dash style; a
 * marker, a text or a reset ends the chain. Most of the other calls forward straight to the
 * control.
 */
#include "skewt/PesgoPlotter.h"

#include "data/DataConstants.h"
#include "export/ImageExport.h"
#include "graphctl/GraphControl.h"
#include "graphctl/GraphProperty.h"

#include <algorithm>

namespace {

constexpr float kNull = static_cast<float>(kMissingValue);

} // namespace

PesgoPlotter::PesgoPlotter(GraphControl& control) : control_(control) {}

PesgoPlotter::~PesgoPlotter() = default;

int PesgoPlotter::colourOf(int colourCode)
{
    // Red sits in the low byte, so 0x0000FF is red and 0xFF0000 is blue.
    switch (colourCode) {
    case 1:
        return 0x0000FF;  // red
    case 2:
        return 0x00FF00;  // green
    case 3:
        return 0xFF0000;  // blue
    case 4:
        return 0x808080;  // grey
    default:
        return 0;  // black
    }
}

void PesgoPlotter::reset()
{
    GraphControl& c = control_;
    // The settings that only the control interprets keep their numbers.
    c.setBool(GraphProperty::kPopupMenu, false);
    c.setBool(GraphProperty::kShowAnnotations, true);
    c.setBool(271, true);
    c.setText(GraphProperty::kTitle, "");
    c.setText(GraphProperty::kSubtitle, "");
    c.setText(GraphProperty::kFontFace, "Arial");
    c.setText(GraphProperty::kSecondFontFace, "Arial");
    c.setInt(GraphProperty::kFontSize, 2);
    // Fixed ranges, together with the 0..1 bounds below, make the plot's x and y the same unit
    // coordinates that the elements compute.
    c.setInt(GraphProperty::kPrimaryMode, GraphProperty::kRangeFixed);
    c.setInt(GraphProperty::kVerticalMode, GraphProperty::kRangeFixed);
    // Both axes fixed to 0..1.
    c.setDouble(GraphProperty::kPrimaryMin, 0.0);
    c.setDouble(GraphProperty::kPrimaryMax, 1.0);
    c.setDouble(GraphProperty::kVerticalMin, 0.0);
    c.setDouble(GraphProperty::kVerticalMax, 1.0);
    c.setBool(143, false);
    c.setBool(165, true);
    c.setInt(209, 5);
    c.setInt(207, 5);
    c.setInt(GraphProperty::kGrid, GraphProperty::kGridNone);
    c.setDouble(GraphProperty::kNullDataAlt, kMissingValue);
    c.setDouble(GraphProperty::kNullData, kMissingValue);
    c.setInt(98, 3);
    c.setInt(48, 0);
    c.setInt(GraphProperty::kDeskColour, 0xFFFFFF);
    c.setInt(GraphProperty::kGraphBack, 0xFFFFFF);
    c.setInt(GraphProperty::kGraphFore, c.intValue(GraphProperty::kGraphBack));
    c.setInt(86, 0);
    c.setBool(64, false);
    c.setInt(83, 3);
    // In render, subset 0 receives x1_/y1_ and subset 1 receives x2_/y2_; the subset colours below
    // follow that order.
    c.setInt(GraphProperty::kSubsets, 2);  // two subsets
    c.setIndexedShort(GraphProperty::kSubsetReserved, 0, -1);
    c.setIndexedInt(GraphProperty::kSubsetLine, 0, 3);
    c.setIndexedInt(GraphProperty::kSubsetLine, 1, 3);
    c.setInt(42, 1);
    c.setInt(42, 0);
    c.setIndexedInt(GraphProperty::kSubsetColour, 0, 0x0000FF);  // temperature red
    c.setIndexedInt(GraphProperty::kSubsetColour, 1, 0xFF0000);  // dew point blue
    c.setBool(GraphProperty::kMarkPoints, markPoints_);
    c.setShort(145, 100);
    // Clear the annotations.
    c.setIndexedText(GraphProperty::kAnnText, -1, "");
    c.setIndexedDouble(GraphProperty::kAnnX, -1, 0.0);
    c.setIndexedDouble(GraphProperty::kAnnY, -1, 0.0);
    c.setIndexedInt(GraphProperty::kAnnSymbol, -1, 0);
    c.setIndexedInt(GraphProperty::kAnnColour, -1, 0);

    // The local buffers are emptied along with the control's annotations, so a render after reset
    // sends nothing old.
    x1_.clear();
    y1_.clear();
    x2_.clear();
    y2_.clear();
    annX_.clear();
    annY_.clear();
    annType_.clear();
    annColour_.clear();
    annText_.clear();
    annotationCount_ = 0;
    // The annotations are gone, so no polyline can be continued.
    continuing_ = false;
}

void PesgoPlotter::render()
{
    GraphControl& c = control_;
    (void)c.intValue(GraphProperty::kHandle);  // the control handle
    // Each array is cut to annotationCount_, which addAnnotation keeps equal to each buffer's
    // length; the texts travel as one tab-separated string.
    c.setTextArray(GraphProperty::kArrText, annText_, annotationCount_);
    c.setDoubleArray(GraphProperty::kArrX, annX_.data(), annotationCount_);
    c.setDoubleArray(GraphProperty::kArrY, annY_.data(), annotationCount_);
    c.setIntArray(GraphProperty::kArrType, annType_.data(), annotationCount_);
    c.setIntArray(GraphProperty::kArrColour, annColour_.data(), annotationCount_);

    // Both subsets are sent with the same point count, the length of the longer trace.
    const std::size_t n = std::max(x1_.size(), x2_.size());
    c.setInt(GraphProperty::kPoints, static_cast<int>(n));
    // With no points the data arrays are not sent at all; only the zero count is.
    if (n > 0) {
        // Subset after subset, each padded with the null value to n points.
        std::vector<float> xs(2 * n, kNull), ys(2 * n, kNull);
        for (std::size_t i = 0; i < x1_.size(); ++i) {
            xs[i] = static_cast<float>(x1_[i]);
            ys[i] = static_cast<float>(y1_[i]);
        }
        for (std::size_t i = 0; i < x2_.size(); ++i) {
            xs[n + i] = static_cast<float>(x2_[i]);
            ys[n + i] = static_cast<float>(y2_[i]);
        }
        c.setFloatArray(GraphProperty::kDataX, xs.data(), static_cast<int>(2 * n));
        c.setFloatArray(GraphProperty::kDataY, ys.data(), static_cast<int>(2 * n));
    }
    c.setInt(GraphProperty::kAction, GraphProperty::kActionRedraw);
}

void PesgoPlotter::addPoint1(double x, double y)
{
    x2_.push_back(x);
    y2_.push_back(y);
}

void PesgoPlotter::addPoint2(double x, double y)
{
    x1_.push_back(x);
    y1_.push_back(y);
}

void PesgoPlotter::addAnnotation(double x, double y, int type, int colour,
                                 const std::string& text)
{
    annX_.push_back(x);
    annY_.push_back(y);
    annType_.push_back(type);
    annColour_.push_back(colour);
    // Each text is followed by a tab, so n annotations give n tab-terminated fields that match the
    // n array entries.
    annText_ += text;
    annText_ += '\t';
    ++annotationCount_;
}

void PesgoPlotter::addMarker(double x, double y, int colourCode)
{
    addAnnotation(x, y, GraphProperty::kSymbolMarker, colourOf(colourCode), "|c");
    // A marker ends the current polyline, so the next segment opens a new one even if it starts at
    // the last end point.
    continuing_ = false;
}

void PesgoPlotter::addText(const std::string& text, double x, double y, int colourCode)
{
    addAnnotation(x, y, GraphProperty::kTypeText, colourOf(colourCode), text);
    continuing_ = false;
}

void PesgoPlotter::addSegment(double x1, double y1, double x2, double y2, int colourCode,
                              bool dashed)
{
    // Colours are compared after mapping, so codes 0 and 5, which are both black, can join one
    // polyline.
    const int colour = colourOf(colourCode);
    bool start = true;
    if (fresh_) {
        fresh_ = false;
    } else if (continuing_ && x1 == lastX_ && y1 == lastY_ && colour == lastColour_ &&
               dashed == lastDashed_) {
        start = false;
    }
    if (start)
        addAnnotation(x1, y1,
                      dashed ? GraphProperty::kTypeDashedStart : GraphProperty::kTypeSolidStart,
                      colour, "|l");
    addAnnotation(x2, y2, GraphProperty::kTypeContinuation, colour, "|l");
    lastX_ = x2;
    lastY_ = y2;
    lastColour_ = colour;
    lastDashed_ = dashed;
    continuing_ = true;
}

void PesgoPlotter::axisExtents(double& xmin, double& xmax, double& ymin, double& ymax)
{
    // SkewT::zoomToExtents turns these visible ranges into new pressure and temperature ranges.
    xmin = control_.doubleValue(GraphProperty::kVisibleXMin);
    xmax = control_.doubleValue(GraphProperty::kVisibleXMax);
    ymin = control_.doubleValue(GraphProperty::kVisibleYMin);
    ymax = control_.doubleValue(GraphProperty::kVisibleYMax);
}

void PesgoPlotter::setTitle(const std::string& text)
{
    control_.setText(GraphProperty::kTitle, text);
}

void PesgoPlotter::setSubtitle(const std::string& text)
{
    control_.setText(GraphProperty::kSubtitle, text);
}

void PesgoPlotter::setMarkPoints(bool mark)
{
    markPoints_ = mark;
    control_.setBool(GraphProperty::kMarkPoints, mark);
}

double PesgoPlotter::aspectRatio()
{
    const int width = control_.windowWidth();
    const int height = control_.windowHeight();
    // A window without size (not shown yet) counts as square.
    if (width <= 0 || height <= 0)
        return 1.0;
    // Height over width: a window 600 wide and 400 high gives 0.667.
    return static_cast<double>(height) / width;
}

void PesgoPlotter::print()
{
    control_.setInt(GraphProperty::kAction, GraphProperty::kActionPrint);
}

void PesgoPlotter::unzoom()
{
    control_.setInt(GraphProperty::kAction, GraphProperty::kActionUnzoom);
}

void PesgoPlotter::maximize()
{
    control_.setInt(GraphProperty::kAction, GraphProperty::kActionMaximize);
}

bool PesgoPlotter::exportImage(const std::string& path, int width, int height, ImageKind kind)
{
    // Sizes are clamped by ImageExport before they are narrowed to short. Any kind other than Jpeg
    // is written as PNG.
    const short w = static_cast<short>(ImageExport::clampPixels(width));
    const short h = static_cast<short>(ImageExport::clampPixels(height));
    if (kind == ImageKind::Jpeg)
        return control_.exportJpeg(w, h, path);
    return control_.exportPng(w, h, path);
}
