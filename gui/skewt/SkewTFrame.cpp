#include "skewt/SkewTFrame.h"

#include "skewt/SkewTPlotter.h"

namespace {

// Outcode bits of the clipping.
constexpr int kTop = 1;
constexpr int kBottom = 2;
constexpr int kRight = 4;
constexpr int kLeft = 8;

int outcode(double x, double y)
{
    int code = 0;
    if (y > 1.0)
        code |= kTop;
    else if (y < 0.0)
        code |= kBottom;
    if (x > 1.0)
        code |= kRight;
    else if (x < 0.0)
        code |= kLeft;
    return code;
}

} // namespace

SkewTFrame::SkewTFrame(SkewTPlotter& plotter, double left, double right, double bottom,
                       double top)
    : plotter_(plotter), left_(left), right_(right), bottom_(bottom), top_(top)
{
}

SkewTFrame::~SkewTFrame() = default;

// Cohen-Sutherland line clipping against the unit box 0..1 x 0..1. An end
// outside the box is moved onto the edge named by its outcode, the
// top/bottom bits before the right/left bits, until both ends are inside
// (accept) or both lie beyond one edge (reject). The ends are never
// swapped, so the clipped segment keeps its direction.
bool SkewTFrame::clip(double& x1, double& y1, double& x2, double& y2)
{
    int c1 = outcode(x1, y1);
    int c2 = outcode(x2, y2);
    // Every pass puts one end onto an edge; four edges bound the passes.
    for (int pass = 0; pass < 8; ++pass) {
        if ((c1 | c2) == 0)
            return true;
        if (c1 & c2)
            return false;
        const int code = c1 ? c1 : c2;
        double x = 0.0, y = 0.0;
        if (code & kTop) {
            x = x1 + (x2 - x1) * (1.0 - y1) / (y2 - y1);
            y = 1.0;
        } else if (code & kBottom) {
            x = x1 + (x2 - x1) * (0.0 - y1) / (y2 - y1);
            y = 0.0;
        } else if (code & kRight) {
            y = y1 + (y2 - y1) * (1.0 - x1) / (x2 - x1);
            x = 1.0;
        } else {
            y = y1 + (y2 - y1) * (0.0 - x1) / (x2 - x1);
            x = 0.0;
        }
        if (code == c1) {
            x1 = x;
            y1 = y;
            c1 = outcode(x1, y1);
        } else {
            x2 = x;
            y2 = y;
            c2 = outcode(x2, y2);
        }
    }
    return (c1 | c2) == 0;
}

void SkewTFrame::drawUnitSegment(double x1, double y1, double x2, double y2, int colourCode,
                                 bool dashed, bool clipIt)
{
    if (clipIt && !clip(x1, y1, x2, y2))
        return;
    if (!hasFirst_) {
        hasFirst_ = true;
        firstX_ = x1;
        firstY_ = y1;
    }
    hasLast_ = true;
    lastX_ = x2;
    lastY_ = y2;
    plotter_.addSegment(plotX(x1), plotY(y1), plotX(x2), plotY(y2), colourCode, dashed);
}

void SkewTFrame::addUnitText(const std::string& text, double x, double y, int colourCode)
{
    plotter_.addText(text, plotX(x), plotY(y), colourCode);
}

void SkewTFrame::addUnitMarker(double x, double y, int colourCode)
{
    if (x < xmin_ || x > xmax_ || y < ymin_ || y > ymax_)
        return;
    plotter_.addMarker(plotX(x), plotY(y), colourCode);
}

void SkewTFrame::plotTracePoint(double x, double y, bool temperatureTrace)
{
    double x1 = x, y1 = y, x2 = x, y2 = y;
    if (!clip(x1, y1, x2, y2))
        return;
    if (temperatureTrace)
        plotter_.addPoint2(plotX(x), plotY(y));
    else
        plotter_.addPoint1(plotX(x), plotY(y));
}

double SkewTFrame::aspectCorrection() const
{
    return ((top_ - bottom_) / (right_ - left_)) * plotter_.aspectRatio();
}
