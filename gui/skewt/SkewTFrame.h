#pragma once
// The base of every skew-T drawing element: a plot box (plot coordinates)
// that holds the element's unit box (x 0..1, y 0..1), and the first start
// and last end (unit coordinates) of the segments drawn since they were
// last cleared.

#include <string>

class SkewTPlotter;

class SkewTFrame {
public:
    SkewTFrame(SkewTPlotter& plotter, double left, double right, double bottom, double top);
    virtual ~SkewTFrame();

    // Draws the unit segment (x1, y1)-(x2, y2); with clip set it is first
    // clipped to the unit box and nothing happens when nothing is left.
    void drawUnitSegment(double x1, double y1, double x2, double y2, int colourCode,
                         bool dashed, bool clip);
    // A text at a unit point.
    void addUnitText(const std::string& text, double x, double y, int colourCode);
    // A marker at a unit point, only when the point lies inside the unit box
    // (bounds included).
    void addUnitMarker(double x, double y, int colourCode);
    // A trace point at a unit point, dropped outside the unit box: to the
    // temperature subset (addPoint2) or the dew-point subset (addPoint1).
    void plotTracePoint(double x, double y, bool temperatureTrace);

    // Cohen-Sutherland line clipping against the unit box; false when the
    // segment lies wholly outside. The start stays the start.
    static bool clip(double& x1, double& y1, double& x2, double& y2);

    // (top - bottom) / (right - left) times the plotter's aspect ratio: a
    // length along unit y divided by this looks as long as the same length
    // along unit x.
    double aspectCorrection() const;

    // Plot coordinates of unit coordinates.
    double plotX(double unitX) const { return left_ + (right_ - left_) * unitX; }
    double plotY(double unitY) const { return bottom_ + (top_ - bottom_) * unitY; }

    void clearFirst() { hasFirst_ = false; }
    void clearLast() { hasLast_ = false; }
    bool hasFirst() const { return hasFirst_; }
    bool hasLast() const { return hasLast_; }
    double firstX() const { return firstX_; }
    double firstY() const { return firstY_; }
    double lastX() const { return lastX_; }
    double lastY() const { return lastY_; }

    double left() const { return left_; }
    double right() const { return right_; }
    double bottom() const { return bottom_; }
    double top() const { return top_; }
    SkewTPlotter& plotter() const { return plotter_; }

protected:
    SkewTPlotter& plotter_;  // not owned
    double left_, right_, bottom_, top_;
    // The unit box.
    double xmin_ = 0.0, xmax_ = 1.0, ymin_ = 0.0, ymax_ = 1.0;
    bool hasFirst_ = false;
    double firstX_ = 0.0, firstY_ = 0.0;
    bool hasLast_ = false;
    double lastX_ = 0.0, lastY_ = 0.0;
};
