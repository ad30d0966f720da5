#pragma once
// The graph control the program shows: a GraphPropertyStore that draws
// what it stores with QPainter, zooms with a dragged rectangle, reports
// mouse moves and annotation hot spots, prints and writes images.
//
// Two drawing modes, chosen from what the caller set:
//  - Frame mode, when the vertical range is fixed (property 55 == 3, with
//    56/57 as its bounds and 58 == 3 with 59/60 for the horizontal range;
//    the skew-T plotter fixes both to 0..1): the plot area fills the whole
//    control, no axes, ticks, grid or legend are drawn; titles go into the
//    top band. Every coordinate (subsets and annotations) is a plot
//    coordinate of these fixed ranges.
//  - Profile mode otherwise (the XY graph): values run horizontally, the
//    vertical coordinate vertically. The last `232` subsets belong to the
//    second value axis (top; range 236/237/238, label 233), the others to
//    the primary value axis (bottom; range 58/59/60, label 32); the
//    vertical axis (left; label 33) is always automatic. Range mode 0 auto,
//    1 fixed minimum, 2 fixed maximum, 3 both fixed; automatic bounds are
//    rounded outward to a 1-2-5 tick step. With 211 set the caller hands
//    negated vertical values (so larger true values lie lower) and the
//    vertical axis is labelled with the negated tick values.
//    Annotations are in the primary axis' data coordinates.
//
// Null data (93, else 226, else -999) leaves a gap in a subset's line.
// Reading 59/60/237/238 gives the axis' full current range (fixed or
// automatic, not the zoomed one); 100..103 give the visible extents of the
// primary/vertical plot coordinates (xmin, xmax, ymin, ymax).
// Zoom: a rectangle dragged with the left button (at least 4 pixels each
// way) becomes the visible extents and raises `zoomed`; action 19 and
// every hand-over of new x or y data (2135/2140) restore the full range.
// Grid lines (43): 0 both, 1 horizontal lines at the vertical-axis ticks
// (Y), 2 vertical lines at the value-axis ticks (X), 3 none.
// Annotation symbols (179) and types (3246): 15 small dot, 16 marker,
// 22 up triangle, 24 down triangle; in the arrays 0 text, 16 marker,
// 38/40 start of a solid/dashed line, 45 line continues to this point.
// Texts starting "|l", "|c", "|r" begin at, are centred on, or end at the
// point (vertically centred on it); other texts begin at the point.
// Hot spot (2610 after hitTest): (6, annotation index) for the nearest
// shown annotation symbol or marker within 5 pixels, else (0, -1).
// Action 4 shows a maximized top-level copy of the current graph (owned
// by this control; shown again with fresh contents on the next action 4).

#include "graphctl/GraphPropertyStore.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <string>
#include <utility>
#include <vector>

class QPainter;

class GraphWidget : public QWidget, public GraphPropertyStore {
    Q_OBJECT
public:
    explicit GraphWidget(QWidget* parent = nullptr);
    ~GraphWidget() override;

    double doubleValue(int id) const override;
    int windowWidth() const override { return width(); }
    int windowHeight() const override { return height(); }

    // Draws the current graph (zoom included) into area of painter.
    void paintGraph(QPainter& painter, const QRectF& area) const;
    // The current graph drawn at width x height pixels (null on failure).
    QImage renderImage(int width, int height) const;
    // The title and the subtitle as drawn into area: each text (shortened
    // in the middle where the area is too narrow for it), the rectangle it
    // takes (pixels) and its font.
    struct TitleLine {
        QString text;
        QRectF rect;
        QFont font;
    };
    std::vector<TitleLine> titleLines(const QRectF& area) const;
    // In frame mode, the annotation texts as drawn into area: each kept
    // inside the area, and left out where it would overlap a title or a
    // text kept before it (LabelLayout). Empty in profile mode.
    struct FrameText {
        QString text;
        QRectF rect;
        QColor colour;
    };
    std::vector<FrameText> frameTexts(const QRectF& area) const;
    // Pixel in the control of the plot point (x, y); x on the second value
    // axis when secondAxis is set. Uses the control's current size.
    QPointF mapToPixel(double x, double y, bool secondAxis = false) const;
    // The plot area in the control's current size (pixels).
    QRectF plotArea() const;
    // True when the control draws in frame mode (see above).
    bool frameMode() const;
    // The maximized copy while one exists (action 4), else nullptr.
    GraphWidget* maximizedCopy() const { return maximized_.data(); }

protected:
    void changed(int id) override;
    std::pair<int, int> hotSpotAt(int x, int y) const override;
    void doPrint(bool withDialog) override;
    bool doExport(bool jpeg, int width, int height, const std::string& path) override;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Range {
        double min = 0;
        double max = 1;
    };
    struct Ranges {
        Range primary;   // value axis of the first subsets
        Range second;    // value axis of the last `232` subsets
        Range vertical;  // vertical axis
    };
    struct Layout;

    const Ranges& fullRanges() const;
    Ranges visibleRanges() const;
    Layout layoutFor(const QRectF& area) const;
    double nullValue() const;
    int subsetCount() const;
    int pointsPerSubset() const;
    int secondAxisSubsets() const;
    void drawAxes(QPainter& p, const Layout& l, const Ranges& r) const;
    // The pen of subset s: its colour, and its line type's width and style.
    QPen subsetPen(int s, const Layout& l) const;
    void drawSubsets(QPainter& p, const Layout& l, const Ranges& r) const;
    void drawAnnotations(QPainter& p, const Layout& l, const Ranges& r) const;
    void drawLegend(QPainter& p, const Layout& l) const;
    std::vector<FrameText> frameTexts(const Layout& l, const Ranges& r) const;
    void showMaximizedCopy();
    void copyStateTo(GraphWidget& other) const;

    // The desk colour (kDeskColour), white while a printout is drawn.
    QColor deskColour() const;
    // A printout is being drawn.
    mutable bool onPaper_ = false;
    mutable bool rangesValid_ = false;
    mutable Ranges ranges_;
    bool zoomedIn_ = false;
    Range zoomX_;
    Range zoomY_;
    bool annotating_ = false;  // between actions 1 and 2
    bool dragging_ = false;
    QPointF dragStart_;
    QPointF dragEnd_;
    QPointer<GraphWidget> maximized_;
};
