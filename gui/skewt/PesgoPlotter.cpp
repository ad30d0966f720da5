#include "PesgoPlotter.h"

#include "GraphControl.h"
#include "ImageExport.h"

#include <algorithm>

namespace {

// Annotation types of the graph control.
constexpr int kText = 0;
constexpr int kMarker = 16;
constexpr int kSolidStart = 38;
constexpr int kDashedStart = 40;
constexpr int kContinuation = 45;

constexpr float kNull = -999.0f;

} // namespace

PesgoPlotter::PesgoPlotter(GraphControl& control) : control_(control) {}

PesgoPlotter::~PesgoPlotter() = default;

int PesgoPlotter::colourOf(int colourCode)
{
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
    c.setBool(14, false);
    c.setBool(3, true);
    c.setBool(271, true);
    c.setText(9, "");
    c.setText(10, "");
    c.setText(20, "Arial");
    c.setText(24, "Arial");
    c.setInt(19, 2);
    c.setInt(58, 3);
    c.setInt(55, 3);
    // Both axes fixed to 0..1.
    c.setDouble(59, 0.0);
    c.setDouble(60, 1.0);
    c.setDouble(56, 0.0);
    c.setDouble(57, 1.0);
    c.setBool(143, false);
    c.setBool(165, true);
    c.setInt(209, 5);
    c.setInt(207, 5);
    c.setInt(43, 3);  // no grid lines
    c.setDouble(226, -999.0);
    c.setDouble(93, -999.0);  // null data
    c.setInt(98, 3);
    c.setInt(48, 0);
    c.setInt(4, 0xFFFFFF);
    c.setInt(5, 0xFFFFFF);
    c.setInt(8, c.intValue(5));
    c.setInt(86, 0);
    c.setBool(64, false);
    c.setInt(83, 3);
    c.setInt(11, 2);  // two subsets
    c.setIndexedShort(180, 0, -1);
    c.setIndexedInt(133, 0, 3);
    c.setIndexedInt(133, 1, 3);
    c.setInt(42, 1);
    c.setInt(42, 0);
    c.setIndexedInt(132, 0, 0x0000FF);  // temperature red
    c.setIndexedInt(132, 1, 0xFF0000);  // dew point blue
    c.setBool(66, markPoints_);
    c.setShort(145, 100);
    // Clear the annotations.
    c.setIndexedText(148, -1, "");
    c.setIndexedDouble(146, -1, 0.0);
    c.setIndexedDouble(147, -1, 0.0);
    c.setIndexedInt(179, -1, 0);
    c.setIndexedInt(174, -1, 0);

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
    (void)c.intValue(1);  // the control handle
    c.setTextArray(3293, annText_, annotationCount_);
    c.setDoubleArray(3291, annX_.data(), annotationCount_);
    c.setDoubleArray(3292, annY_.data(), annotationCount_);
    c.setIntArray(3246, annType_.data(), annotationCount_);
    c.setIntArray(3236, annColour_.data(), annotationCount_);

    const std::size_t n = std::max(x1_.size(), x2_.size());
    c.setInt(12, static_cast<int>(n));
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
        c.setFloatArray(2135, xs.data(), static_cast<int>(2 * n));
        c.setFloatArray(2140, ys.data(), static_cast<int>(2 * n));
    }
    c.setInt(108, 0);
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
    annText_ += text;
    annText_ += '\t';
    ++annotationCount_;
}

void PesgoPlotter::addMarker(double x, double y, int colourCode)
{
    addAnnotation(x, y, kMarker, colourOf(colourCode), "|c");
    continuing_ = false;
}

void PesgoPlotter::addText(const std::string& text, double x, double y, int colourCode)
{
    addAnnotation(x, y, kText, colourOf(colourCode), text);
    continuing_ = false;
}

void PesgoPlotter::addSegment(double x1, double y1, double x2, double y2, int colourCode,
                              bool dashed)
{
    const int colour = colourOf(colourCode);
    bool start = true;
    if (fresh_) {
        fresh_ = false;
    } else if (continuing_ && x1 == lastX_ && y1 == lastY_ && colour == lastColour_ &&
               dashed == lastDashed_) {
        start = false;
    }
    if (start)
        addAnnotation(x1, y1, dashed ? kDashedStart : kSolidStart, colour, "|l");
    addAnnotation(x2, y2, kContinuation, colour, "|l");
    lastX_ = x2;
    lastY_ = y2;
    lastColour_ = colour;
    lastDashed_ = dashed;
    continuing_ = true;
}

void PesgoPlotter::axisExtents(double& xmin, double& xmax, double& ymin, double& ymax)
{
    xmin = control_.doubleValue(100);
    xmax = control_.doubleValue(101);
    ymin = control_.doubleValue(102);
    ymax = control_.doubleValue(103);
}

void PesgoPlotter::setTitle(const std::string& text)
{
    control_.setText(9, text);
}

void PesgoPlotter::setSubtitle(const std::string& text)
{
    control_.setText(10, text);
}

void PesgoPlotter::setMarkPoints(bool mark)
{
    markPoints_ = mark;
    control_.setBool(66, mark);
}

double PesgoPlotter::aspectRatio()
{
    const int width = control_.windowWidth();
    const int height = control_.windowHeight();
    // A window without size (not shown yet) counts as square.
    if (width <= 0 || height <= 0)
        return 1.0;
    return static_cast<double>(height) / width;
}

void PesgoPlotter::print()
{
    control_.setInt(108, 8);
}

void PesgoPlotter::unzoom()
{
    control_.setInt(108, 19);
}

void PesgoPlotter::maximize()
{
    control_.setInt(108, 4);
}

bool PesgoPlotter::exportImage(const std::string& path, int width, int height, ImageKind kind)
{
    const short w = static_cast<short>(ImageExport::clampPixels(width));
    const short h = static_cast<short>(ImageExport::clampPixels(height));
    if (kind == ImageKind::Jpeg)
        return control_.exportJpeg(w, h, path);
    return control_.exportPng(w, h, path);
}
