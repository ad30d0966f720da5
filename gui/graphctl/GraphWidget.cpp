/*
 * Draws the graph from the values the store keeps: fullRanges turns the data arrays and range
 * modes into axis ranges, cached until changed() clears rangesValid_, visibleRanges narrows them
 * to the zoom window, and layoutFor places the plot and fonts inside the area. paintGraph runs the
 * steps in order (background, axes, subsets, annotations, titles, legend) for the widget, image
 * export and printing alike. In frame mode (vertical range mode 3) the plot fills the whole area
 * and no axes or legend are drawn. Mouse drags set the zoom window, hotSpotAt finds the annotation
 * under a point, and changed() carries out the kAction actions and holds off repaints between the
 * begin and end annotation actions.
 */
#include "graphctl/GraphWidget.h"

#include "controls/Colorref.h"
#include "data/DataConstants.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MsgBox.h"
#include "export/PagePrinter.h"
#include "graphctl/GraphProperty.h"
#include "graphctl/LabelLayout.h"
#include "graphctl/PixelRowDecimation.h"

#include <QFont>
#include <QGuiApplication>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygonF>
#include <QPrintDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

using namespace GraphProperty;

// Scaled by the layout unit in hotSpotAt, e.g. unit 1.4 accepts annotations within 7 pixels.
constexpr double kHitRadius = 5.0;   // pixels
// A drag box narrower or shorter than this, after clipping to the plot, does not zoom.
constexpr double kMinZoomDrag = 4.0; // pixels
// Largest image written (pixels): about 400 MB of image memory.
constexpr double kMaxImagePixels = 100.0e6;
// Pixel coordinates are kept within this distance of the plot so that a
// deep zoom does not overflow the rasterizer.
constexpr double kPixelLimit = 1.0e7;

QColor contrastTo(const QColor& c)
{
    // Lightness below 128 counts as dark and gets white, anything else black; used for texts on
    // the desk colour and the frame on the graph background.
    return c.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

// A tick step of 1, 2 or 5 times a power of ten giving about count steps.
double niceStep(double span, double count)
{
    // A zero, negative, NaN or infinite span gets a step of 1.
    if (!(span > 0) || !std::isfinite(span)) {
        return 1.0;
    }
    // Example: span 37 and count 5 give raw 7.4, mag 1, f 7.4 and so a step of 10; span 0.83 gives
    // raw 0.166, mag 0.1, f 1.66 and so a step of 0.2. A count below 1 is raised to 1.
    double raw = span / std::max(count, 1.0);
    double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double f = raw / mag;
    double nice = f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10;
    return nice * mag;
}

QString tickText(double v, double step)
{
    // Decimals follow the step: 0.2 gives ceil(0.699) = 1 and 0.05 gives 2; the small subtraction
    // keeps a step of exactly 0.1 at 1 decimal. Capped at 10, and 0 for steps of 1 or more.
    int decimals = step >= 1 ? 0 : std::min(10, static_cast<int>(std::ceil(-std::log10(step) - 1e-9)));
    // A tick that lands a hair off zero through rounding is shown as 0 instead of a signed tiny
    // number.
    if (std::fabs(v) < step * 1e-6) {
        v = 0;
    }
    return QString::number(v, 'f', decimals);
}

std::vector<double> ticksOf(double lo, double hi, double step)
{
    std::vector<double> out;
    if (!(hi > lo) || !(step > 0)) {
        return out;
    }
    // First multiple of the step at or above lo; the tolerance keeps a tick on a lo that is a
    // multiple only up to rounding. At most 1000 ticks are made.
    double first = std::ceil(lo / step - 1e-9) * step;
    for (int i = 0; i < 1000; ++i) {
        double v = first + i * step;
        if (v > hi + step * 1e-9) {
            break;
        }
        out.push_back(v);
    }
    return out;
}

// The pixel of a point of the plot area (clamped to what the painter takes)
// from the ranges of its primary and vertical axes.
struct PlotPixels {
    const QRectF& plot;
    double xMin, xMax, yMin, yMax;
    // Pixel y grows downward, so a value's height is subtracted from the plot bottom.
    QPointF operator()(double x, double y) const
    {
        return QPointF(
            std::clamp(plot.left() + (x - xMin) / (xMax - xMin) * plot.width(),
                       -kPixelLimit, kPixelLimit),
            std::clamp(plot.bottom() - (y - yMin) / (yMax - yMin) * plot.height(),
                       -kPixelLimit, kPixelLimit));
    }
};

// Where a text w wide, anchored at a point with an alignment of
// anchoredText, begins: its left end and its baseline (centred on the
// point's height).
std::pair<double, double> textOrigin(const QFontMetricsF& fm, const QPointF& at, double w, int align)
{
    // The baseline is lowered by half of ascent minus descent, which centres the text's height on
    // the point.
    const double x = align < 0 ? at.x() : align == 0 ? at.x() - w / 2 : at.x() - w;
    return {x, at.y() + (fm.ascent() - fm.descent()) / 2};
}

// Text anchored at a point: "|l" begins there, "|c" is centred on it,
// "|r" ends there; any other text begins there. Returns the text to show
// and the alignment (-1 left, 0 centre, 1 right).
std::pair<QString, int> anchoredText(const std::string& s)
{
    // Only the three known prefixes are stripped; any other text, a lone "|" included, is shown
    // whole and left-aligned.
    if (s.size() >= 2 && s[0] == '|') {
        if (s[1] == 'l') {
            return {QString::fromStdString(s.substr(2)), -1};
        }
        if (s[1] == 'c') {
            return {QString::fromStdString(s.substr(2)), 0};
        }
        if (s[1] == 'r') {
            return {QString::fromStdString(s.substr(2)), 1};
        }
    }
    return {QString::fromStdString(s), -1};
}

// index is the annotation's index in the indexed properties or its position in the arrays;
// hotSpotAt reports it.
struct Annotation {
    double x;
    double y;
    int kind;   // symbol (indexed form) or type (array form)
    int colour;
    std::string text;
    int index;
};

// Symbols are filled in their colour with a thin outline in outline, so
// that they stand out on a line of the same colour.
void drawSymbol(QPainter& p, const QPointF& c, int symbol, const QColor& colour, const QColor& outline,
                double unit)
{
    // Pen width and sizes scale with unit; the marker drops the outline, and the brush is reset at
    // the end so later rectangles such as the plot frame are not filled.
    p.setPen(QPen(outline, 0.8 * unit));
    p.setBrush(colour);
    switch (symbol) {
    case kSymbolDot:
        p.drawEllipse(c, 3.0 * unit, 3.0 * unit);
        break;
    case kSymbolMarker:
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 3.0 * unit, 3.0 * unit);
        break;
    case kSymbolUpTriangle: {
        double s = 5.0 * unit;
        QPolygonF t;
        t << QPointF(c.x(), c.y() - s) << QPointF(c.x() - s, c.y() + s * 0.7)
          << QPointF(c.x() + s, c.y() + s * 0.7);
        p.drawPolygon(t);
        break;
    }
    case kSymbolDownTriangle: {
        double s = 5.0 * unit;
        QPolygonF t;
        t << QPointF(c.x(), c.y() + s) << QPointF(c.x() - s, c.y() - s * 0.7)
          << QPointF(c.x() + s, c.y() - s * 0.7);
        p.drawPolygon(t);
        break;
    }
    default:
        // Any other positive symbol draws a square of 5 units; zero or a negative symbol draws
        // nothing.
        if (symbol > 0) {
            p.drawRect(QRectF(c.x() - 2.5 * unit, c.y() - 2.5 * unit, 5 * unit, 5 * unit));
        }
        break;
    }
    p.setBrush(Qt::NoBrush);
}

} // namespace

// Rebuilt from the area on each paint, hit test or print, never stored.
struct GraphWidget::Layout {
    QRectF area;
    QRectF plot;
    bool frame = false;
    double fontPx = 10;
    double unit = 1;        // line width and symbol scale
    bool secondAxis = false;
    bool legend = false;
    QFont font;
};

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent)
{
    // Tracking makes mouseMoveEvent fire with no button held; the opaque attribute holds because
    // paintGraph fills the whole area.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(50, 50);
}

GraphWidget::~GraphWidget() = default;

double GraphWidget::nullValue() const
{
    // Reads the store directly, skipping the doubleValue override; kNullData wins over
    // kNullDataAlt, and with neither set kMissingValue marks the gaps.
    if (hasValue(kNullData)) {
        return GraphPropertyStore::doubleValue(kNullData);
    }
    if (hasValue(kNullDataAlt)) {
        return GraphPropertyStore::doubleValue(kNullDataAlt);
    }
    return kMissingValue;
}

int GraphWidget::subsetCount() const
{
    // A negative count is treated as 0 subsets.
    return std::max(0, intValue(kSubsets));
}

int GraphWidget::pointsPerSubset() const
{
    return std::max(0, intValue(kPoints));
}

int GraphWidget::secondAxisSubsets() const
{
    // Frame mode has no second axis; otherwise the last kSecondSubsets subsets, clamped to
    // 0..subsetCount, use it.
    if (frameMode()) {
        return 0;
    }
    return std::clamp(intValue(kSecondSubsets), 0, subsetCount());
}

bool GraphWidget::frameMode() const
{
    // Both vertical bounds fixed is what selects frame mode.
    return intValue(kVerticalMode) == kRangeFixed;
}

namespace {

// Axis range from its mode (0 auto, 1 fixed minimum, 2 fixed maximum,
// 3 both fixed), the fixed bounds and the data extremes; automatic bounds
// are rounded outward to the tick step.
void resolveRange(int mode, double fixedMin, double fixedMax, bool hasData, double dataMin,
                  double dataMax, double& outMin, double& outMax)
{
    // A bound counts as fixed only if its mode fixes it and its value is finite. Example with mode
    // 0 and data 3..47: step niceStep(44, 5) = 10, giving 0..50.
    bool minFixed = (mode == kRangeFixedMin || mode == kRangeFixed) && std::isfinite(fixedMin);
    bool maxFixed = (mode == kRangeFixedMax || mode == kRangeFixed) && std::isfinite(fixedMax);
    double lo = minFixed ? fixedMin : dataMin;
    double hi = maxFixed ? fixedMax : dataMax;
    // With no data: both free gives 0..1, only max fixed gives max-1..max, only min fixed gives
    // min..min+1.
    if (!hasData) {
        if (!minFixed && !maxFixed) {
            lo = 0;
            hi = 1;
        } else if (!minFixed) {
            lo = hi - 1;
        } else if (!maxFixed) {
            hi = lo + 1;
        }
    }
    // Two fixed bounds are used as given, only swapped if reversed or widened by 0.5 each way if
    // equal; no rounding.
    if (minFixed && maxFixed) {
        if (hi < lo) {
            std::swap(lo, hi);
        }
        if (hi == lo) {
            lo -= 0.5;
            hi += 0.5;
        }
        outMin = lo;
        outMax = hi;
        return;
    }
    // An empty span is padded by the larger of 1 and a tenth of the fixed (or upper) bound.
    // Example: all data at 50 gives 45..55, step 2, rounded out to 44..56.
    if (!(hi > lo)) {
        double pad = std::max(1.0, std::fabs(minFixed ? lo : hi) * 0.1);
        if (minFixed) {
            hi = lo + pad;
        } else if (maxFixed) {
            lo = hi - pad;
        } else {
            lo -= pad;
            hi += pad;
        }
    }
    double step = niceStep(hi - lo, 5);
    // Only a free bound is rounded outward; the tolerance leaves a bound that is already a
    // multiple of the step in place.
    if (!minFixed) {
        lo = std::floor(lo / step + 1e-9) * step;
    }
    if (!maxFixed) {
        hi = std::ceil(hi / step - 1e-9) * step;
    }
    if (!(hi > lo)) {
        hi = lo + step;
    }
    outMin = lo;
    outMax = hi;
}

} // namespace

const GraphWidget::Ranges& GraphWidget::fullRanges() const
{
    // Served from the cache until changed() clears rangesValid_.
    if (rangesValid_) {
        return ranges_;
    }
    const std::vector<double>& xs = array(kDataX);
    const std::vector<double>& ys = array(kDataY);
    const int n = subsetCount();
    const int m = pointsPerSubset();
    // Data are laid out subset by subset: subset s uses elements s*m to s*m+m-1 of both arrays.
    // Example: 3 subsets with kSecondSubsets 1 puts subsets 0 and 1 on the primary axis and subset
    // 2 on the second.
    const int firstSecond = n - secondAxisSubsets();
    const double nul = nullValue();
    const double inf = std::numeric_limits<double>::infinity();
    double pmin = inf, pmax = -inf, smin = inf, smax = -inf, vmin = inf, vmax = -inf;
    // Arrays of unequal length are read only as far as the shorter one.
    const size_t total = std::min(xs.size(), ys.size());
    for (int s = 0; s < n && m > 0; ++s) {
        size_t begin = static_cast<size_t>(s) * static_cast<size_t>(m);
        if (begin >= total) {
            break;
        }
        size_t end = std::min(total, begin + static_cast<size_t>(m));
        bool second = s >= firstSecond;
        double& lo = second ? smin : pmin;
        double& hi = second ? smax : pmax;
        for (size_t i = begin; i < end; ++i) {
            double x = xs[i];
            double y = ys[i];
            // Points with a null or non-finite x or y take no part in the extremes; x extremes are
            // kept per axis, y extremes are shared.
            if (x == nul || y == nul || !std::isfinite(x) || !std::isfinite(y)) {
                continue;
            }
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            vmin = std::min(vmin, y);
            vmax = std::max(vmax, y);
        }
    }
    // The stored bounds are read directly; the doubleValue override would return the resolved
    // ranges and so call back into fullRanges before the cache is valid.
    auto d = [this](int id) { return GraphPropertyStore::doubleValue(id); };
    resolveRange(intValue(kPrimaryMode), d(kPrimaryMin), d(kPrimaryMax), pmin <= pmax, pmin, pmax,
                 ranges_.primary.min, ranges_.primary.max);
    if (frameMode()) {
        // In frame mode the second axis simply repeats the primary range.
        ranges_.second = ranges_.primary;
    } else {
        resolveRange(intValue(kSecondMode), d(kSecondMin), d(kSecondMax), smin <= smax, smin, smax,
                     ranges_.second.min, ranges_.second.max);
    }
    resolveRange(intValue(kVerticalMode), d(kVerticalMin), d(kVerticalMax), vmin <= vmax, vmin, vmax,
                 ranges_.vertical.min, ranges_.vertical.max);
    rangesValid_ = true;
    return ranges_;
}

GraphWidget::Ranges GraphWidget::visibleRanges() const
{
    Ranges r = fullRanges();
    if (!zoomedIn_) {
        return r;
    }
    // The second axis keeps its proportion to the primary. Example: primary 0..100, second 0..10
    // and zoom 20..40 give second 2..4.
    const Range full = r.primary;
    const double span = full.max - full.min;
    const double sspan = r.second.max - r.second.min;
    Range second;
    second.min = r.second.min + (zoomX_.min - full.min) / span * sspan;
    second.max = r.second.min + (zoomX_.max - full.min) / span * sspan;
    r.primary = zoomX_;
    r.second = second;
    r.vertical = zoomY_;
    return r;
}

// The range ids return resolved bounds instead of stored ones, so a caller reading kPrimaryMin
// under automatic mode gets the bound drawn; the visible ids follow the zoom.
double GraphWidget::doubleValue(int id) const
{
    switch (id) {
    case kPrimaryMin: return fullRanges().primary.min;
    case kPrimaryMax: return fullRanges().primary.max;
    case kSecondMin: return fullRanges().second.min;
    case kSecondMax: return fullRanges().second.max;
    case kVerticalMin: return fullRanges().vertical.min;
    case kVerticalMax: return fullRanges().vertical.max;
    case kVisibleXMin: return visibleRanges().primary.min;
    case kVisibleXMax: return visibleRanges().primary.max;
    case kVisibleYMin: return visibleRanges().vertical.min;
    case kVisibleYMax: return visibleRanges().vertical.max;
    default: return GraphPropertyStore::doubleValue(id);
    }
}

GraphWidget::Layout GraphWidget::layoutFor(const QRectF& area) const
{
    Layout l;
    l.area = area;
    l.frame = frameMode();
    const double h = std::max(1.0, area.height());
    const double w = std::max(1.0, area.width());
    // Unit is the shorter side over 500, at least 1, e.g. 1000x700 gives 1.4. Font pixels are the
    // height over 40 (over 50 in frame mode), clamped to 7..40, e.g. height 600 gives 15.
    l.unit = std::max(1.0, std::min(w, h) / 500.0);
    l.fontPx = std::clamp(h / (l.frame ? 50.0 : 40.0), 7.0, 40.0);
    std::string face = textValue(kFontFace);
    l.font = QFont(face.empty() ? QString("Sans Serif") : QString::fromStdString(face));
    l.font.setPixelSize(static_cast<int>(std::lround(l.fontPx)));
    if (l.frame) {
        // Frame mode leaves no margins for titles, axes or legend.
        l.plot = area;
        return l;
    }
    QFontMetricsF fm(l.font);
    const double line = fm.height();
    const double margin = line * 0.5;
    // The title takes 1.3 lines and the subtitle one, matching the spacing in titleLines; a second
    // axis takes 2.8 lines for its ticks and label.
    double top = area.top() + margin;
    if (!textValue(kTitle).empty()) {
        top += line * 1.3;
    }
    if (!textValue(kSubtitle).empty()) {
        top += line;
    }
    l.secondAxis = secondAxisSubsets() > 0;
    if (l.secondAxis) {
        top += line * 2.8;
    } else {
        top += margin;
    }
    // The legend row is reserved only if some subset within the subset count has a non-empty
    // label.
    for (int s : indexes(kSubsetLabel)) {
        if (s >= 0 && s < subsetCount() && !indexedText(kSubsetLabel, s).empty()) {
            l.legend = true;
            break;
        }
    }
    // Bottom room covers the tick texts and axis label (2.2 lines) and, with a legend, one more
    // row.
    double bottom = area.bottom() - margin - line * 2.2 - (l.legend ? line * 1.3 : 0);
    // Left room covers the rotated vertical label and a tick text about as wide as "-00000.0".
    double left = area.left() + margin + line * 1.2 + fm.horizontalAdvance("-00000.0");
    double right = area.right() - std::max(margin, line * 1.5);
    // When the margins would leave under 10 pixels, the plot takes the whole area along that
    // direction.
    if (right - left < 10) {
        left = area.left();
        right = area.right();
    }
    if (bottom - top < 10) {
        top = area.top();
        bottom = area.bottom();
    }
    l.plot = QRectF(QPointF(left, top), QPointF(right, bottom));
    return l;
}

QRectF GraphWidget::plotArea() const
{
    return layoutFor(QRectF(rect())).plot;
}

// Unlike PlotPixels this does not clamp, so points far outside the zoom window map far outside the
// plot.
QPointF GraphWidget::mapToPixel(double x, double y, bool secondAxis) const
{
    QRectF plot = plotArea();
    Ranges r = visibleRanges();
    const Range& xr = secondAxis ? r.second : r.primary;
    return QPointF(plot.left() + (x - xr.min) / (xr.max - xr.min) * plot.width(),
                   plot.bottom() - (y - r.vertical.min) / (r.vertical.max - r.vertical.min) * plot.height());
}

void GraphWidget::drawAxes(QPainter& p, const Layout& l, const Ranges& r) const
{
    const QColor desk = deskColour();
    const QColor text = contrastTo(desk);
    const QColor back = fromColorref(intValue(kGraphBack));
    const QColor frame = contrastTo(back);
    // Dark grey grid on a dark graph background, light grey on a light one.
    const QColor gridColour = back.lightness() < 128 ? QColor(0x60, 0x60, 0x60) : QColor(0xC8, 0xC8, 0xC8);
    QFontMetricsF fm(l.font);
    const double line = fm.height();
    const QRectF& plot = l.plot;
    const int grid = intValue(kGrid);
    const bool verticalLines = grid == kGridBoth || grid == kGridVertical;
    const bool horizontalLines = grid == kGridBoth || grid == kGridHorizontal;
    const bool invert = intValue(kInvert) != 0;
    const double tick = line * 0.3;

    p.setFont(l.font);
    auto xAt = [&](const Range& xr, double v) {
        return plot.left() + (v - xr.min) / (xr.max - xr.min) * plot.width();
    };
    auto yAt = [&](double v) {
        return plot.bottom() - (v - r.vertical.min) / (r.vertical.max - r.vertical.min) * plot.height();
    };

    // Primary value axis along the bottom.
    double step = niceStep(r.primary.max - r.primary.min, std::max(2.0, plot.width() / (l.fontPx * 7)));
    for (double v : ticksOf(r.primary.min, r.primary.max, step)) {
        double x = xAt(r.primary, v);
        if (verticalLines) {
            p.setPen(QPen(gridColour, 0));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        }
        p.setPen(QPen(text, 0));
        p.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + tick));
        QString t = tickText(v, step);
        p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, plot.bottom() + tick + fm.ascent()), t);
    }
    QString label = QString::fromStdString(textValue(kPrimaryLabel));
    p.setPen(text);
    p.drawText(QPointF(plot.center().x() - fm.horizontalAdvance(label) / 2,
                       plot.bottom() + tick + line + fm.ascent()),
               label);

    // Second value axis along the top.
    if (l.secondAxis) {
        double sstep = niceStep(r.second.max - r.second.min, std::max(2.0, plot.width() / (l.fontPx * 7)));
        for (double v : ticksOf(r.second.min, r.second.max, sstep)) {
            double x = xAt(r.second, v);
            p.setPen(QPen(text, 0));
            p.drawLine(QPointF(x, plot.top()), QPointF(x, plot.top() - tick));
            QString t = tickText(v, sstep);
            p.drawText(QPointF(x - fm.horizontalAdvance(t) / 2, plot.top() - tick - fm.descent()), t);
        }
        QString slabel = QString::fromStdString(textValue(kSecondLabel));
        p.drawText(QPointF(plot.center().x() - fm.horizontalAdvance(slabel) / 2,
                           plot.top() - tick - line - fm.descent()),
                   slabel);
    }

    // Vertical axis on the left, labelled with the true values.
    double vstep = niceStep(r.vertical.max - r.vertical.min, std::max(2.0, plot.height() / (line * 2.5)));
    for (double v : ticksOf(r.vertical.min, r.vertical.max, vstep)) {
        double y = yAt(v);
        if (horizontalLines) {
            p.setPen(QPen(gridColour, 0));
            p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        }
        p.setPen(QPen(text, 0));
        p.drawLine(QPointF(plot.left() - tick, y), QPointF(plot.left(), y));
        // With kInvert non-zero each tick shows the negation of its position, e.g. position -20 is
        // labelled 20.
        QString t = tickText(invert ? -v : v, vstep);
        p.drawText(QPointF(plot.left() - tick * 1.5 - fm.horizontalAdvance(t), y + (fm.ascent() - fm.descent()) / 2), t);
    }
    QString vlabel = QString::fromStdString(textValue(kVerticalLabel));
    // The save and restore keep the rotation from reaching the frame drawn after it.
    p.save();
    p.translate(l.area.left() + line * 0.5 + fm.ascent(), plot.center().y());
    p.rotate(-90);
    p.setPen(text);
    p.drawText(QPointF(-fm.horizontalAdvance(vlabel) / 2, 0), vlabel);
    p.restore();

    // The frame is drawn after the grid lines so it lies over their ends.
    p.setPen(QPen(frame, l.unit));
    p.setBrush(Qt::NoBrush);
    p.drawRect(plot);
}

QPen GraphWidget::subsetPen(int s, const Layout& l) const
{
    const QColor colour = fromColorref(indexedInt(kSubsetColour, s));
    int lineType = indexedInt(kSubsetLine, s);
    // Line types: 1 dashed, 2 dotted, 3 double width, 4 triple width; any other value is a solid
    // line one unit wide.
    QPen pen(colour, l.unit * (lineType == 3 ? 2.0 : lineType == 4 ? 3.0 : 1.0));
    if (lineType == 1) {
        pen.setStyle(Qt::DashLine);
    } else if (lineType == 2) {
        pen.setStyle(Qt::DotLine);
    }
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void GraphWidget::drawSubsets(QPainter& p, const Layout& l, const Ranges& r) const
{
    const std::vector<double>& xs = array(kDataX);
    const std::vector<double>& ys = array(kDataY);
    const int n = subsetCount();
    const int m = pointsPerSubset();
    if (n == 0 || m == 0) {
        return;
    }
    const int firstSecond = n - secondAxisSubsets();
    const double nul = nullValue();
    const bool mark = intValue(kMarkPoints) != 0;
    const size_t total = std::min(xs.size(), ys.size());
    const QRectF& plot = l.plot;
    // The vertical scale is shared; the x scale is worked out per subset because a subset may use
    // the second axis.
    const double vscale = plot.height() / (r.vertical.max - r.vertical.min);
    QPolygonF run;
    QPolygonF marks;
    // The reserve is capped at 65536 points; longer runs still grow as needed.
    run.reserve(std::min(m, 1 << 16));

    for (int s = 0; s < n; ++s) {
        size_t begin = static_cast<size_t>(s) * static_cast<size_t>(m);
        if (begin >= total) {
            break;
        }
        size_t end = std::min(total, begin + static_cast<size_t>(m));
        const Range& xr = s >= firstSecond ? r.second : r.primary;
        const double xscale = plot.width() / (xr.max - xr.min);
        const QPen pen = subsetPen(s, l);
        p.setPen(pen);
        marks.clear();
        run.clear();
        // Each unbroken run of the subset, thinned to a few points a pixel
        // row; a null value breaks the line.
        auto flush = [&]() {
            // A run of one point is drawn as a point so a value between two nulls still shows;
            // marks are taken from the thinned points.
            const QPolygonF shown = PixelRowDecimation::decimate(run);
            if (shown.size() > 1) {
                p.drawPolyline(shown);
            } else if (shown.size() == 1) {
                p.drawPoint(shown.front());
            }
            if (mark) {
                marks += shown;
            }
            run.clear();
        };
        for (size_t i = begin; i < end; ++i) {
            double x = xs[i];
            double y = ys[i];
            // A null or non-finite value ends the current run, so the line has a gap there.
            if (x == nul || y == nul || !std::isfinite(x) || !std::isfinite(y)) {
                flush();
                continue;
            }
            double px = std::clamp(plot.left() + (x - xr.min) * xscale, -kPixelLimit, kPixelLimit);
            double py = std::clamp(plot.bottom() - (y - r.vertical.min) * vscale, -kPixelLimit, kPixelLimit);
            run.append(QPointF(px, py));
        }
        flush();
        // Each subset's marks are drawn after its lines, as round dots 4 units wide.
        if (mark && !marks.isEmpty()) {
            QPen dot(pen.color(), 4.0 * l.unit);
            dot.setCapStyle(Qt::RoundCap);
            p.setPen(dot);
            p.drawPoints(marks);
        }
    }
}

namespace {

// Reads kAnnX, kAnnY, kAnnSymbol, kAnnColour and kAnnText at each index; parts never set read as 0
// or empty.
std::vector<Annotation> collectIndexed(const GraphPropertyStore& g, const std::vector<int>& idx)
{
    std::vector<Annotation> out;
    out.reserve(idx.size());
    for (int i : idx) {
        // Negative indexes are skipped, so the entry left at -1 by a clear is never drawn.
        if (i < 0) {
            continue; // index -1 holds the defaults and the clear request
        }
        out.push_back(Annotation{g.indexedDouble(146, i), g.indexedDouble(147, i), g.indexedInt(179, i),
                                 g.indexedInt(174, i), g.indexedText(148, i), i});
    }
    return out;
}

std::vector<Annotation> collectArrays(const GraphPropertyStore& g)
{
    const std::vector<double>& xs = g.array(3291);
    const std::vector<double>& ys = g.array(3292);
    const std::vector<double>& types = g.array(3246);
    const std::vector<double>& colours = g.array(3236);
    const std::vector<std::string>& texts = g.texts(3293);
    // The number of annotations is set by the shortest of the x, y and type arrays; colours and
    // texts may be shorter and then default to 0 and empty.
    size_t n = std::min({xs.size(), ys.size(), types.size()});
    std::vector<Annotation> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        out.push_back(Annotation{xs[i], ys[i], static_cast<int>(types[i]),
                                 i < colours.size() ? static_cast<int>(colours[i]) : 0,
                                 i < texts.size() ? texts[i] : std::string(), static_cast<int>(i)});
    }
    return out;
}

} // namespace

void GraphWidget::drawAnnotations(QPainter& p, const Layout& l, const Ranges& r) const
{
    // Annotations show unless kShowAnnotations has been set to 0.
    if (hasValue(kShowAnnotations) && intValue(kShowAnnotations) == 0) {
        return;
    }
    const PlotPixels toPx{l.plot, r.primary.min, r.primary.max, r.vertical.min, r.vertical.max};
    QFontMetricsF fm(l.font);
    p.setFont(l.font);
    auto drawText = [&](const QPointF& at, const std::string& raw, const QColor& colour) {
        // A frame's texts are drawn last, those that fit (frameTexts).
        if (l.frame) {
            return;
        }
        auto [text, align] = anchoredText(raw);
        if (text.isEmpty()) {
            return;
        }
        double w = fm.horizontalAdvance(text);
        auto [x, baseline] = textOrigin(fm, at, w, align);
        p.setPen(colour);
        p.drawText(QPointF(x, baseline), text);
    };

    // Symbol outlines contrast with the graph background rather than with the symbol colour.
    const QColor outline = contrastTo(fromColorref(intValue(kGraphBack)));
    // Indexed annotations: a symbol and an optional text.
    for (const Annotation& a : collectIndexed(*this, indexes(kAnnX))) {
        QPointF c = toPx(a.x, a.y);
        QColor colour = fromColorref(a.colour);
        drawSymbol(p, c, a.kind, colour, outline, l.unit);
        drawText(c, a.text, colour);
    }

    // Annotation arrays: polylines, markers and texts.
    std::vector<Annotation> arr = collectArrays(*this);
    QPolygonF poly;
    QPen linePen;
    auto flush = [&]() {
        // A line needs at least two points; a single start point is dropped.
        if (poly.size() > 1) {
            p.setPen(linePen);
            p.drawPolyline(poly);
        }
        poly.clear();
    };
    // Start types end any current line and begin a new one in their colour and style;
    // continuations extend it, and a continuation with no line begun starts a solid one. Markers
    // and any other type end the current line. Example: types 38, 45, 45, 16 draw a three-point
    // solid line, then a marker.
    for (const Annotation& a : arr) {
        QPointF c = toPx(a.x, a.y);
        QColor colour = fromColorref(a.colour);
        switch (a.kind) {
        case kTypeSolidStart:
        case kTypeDashedStart:
            flush();
            linePen = QPen(colour, l.unit);
            linePen.setStyle(a.kind == kTypeDashedStart ? Qt::DashLine : Qt::SolidLine);
            poly.append(c);
            break;
        case kTypeContinuation:
            if (poly.isEmpty()) {
                linePen = QPen(colour, l.unit);
            }
            poly.append(c);
            break;
        case kSymbolMarker:
            flush();
            drawSymbol(p, c, kSymbolMarker, colour, outline, l.unit);
            drawText(c, a.text, colour);
            break;
        default:
            flush();
            drawText(c, a.text, colour);
            break;
        }
    }
    flush();
    if (l.frame) {
        // Only the texts frameTexts keeps are drawn, clipped to the area by paintGraph.
        for (const FrameText& t : frameTexts(l, r)) {
            p.setPen(t.colour);
            p.drawText(QPointF(t.rect.left(), t.rect.top() + fm.ascent()), t.text);
        }
    }
}

// Outside frame mode there are no frame texts.
std::vector<GraphWidget::FrameText> GraphWidget::frameTexts(const QRectF& area) const
{
    const Layout l = layoutFor(area);
    if (!l.frame) {
        return {};
    }
    return frameTexts(l, visibleRanges());
}

std::vector<GraphWidget::FrameText> GraphWidget::frameTexts(const Layout& l, const Ranges& r) const
{
    if (hasValue(kShowAnnotations) && intValue(kShowAnnotations) == 0) {
        return {};
    }
    const PlotPixels toPx{l.plot, r.primary.min, r.primary.max, r.vertical.min, r.vertical.max};
    QFontMetricsF fm(l.font);
    std::vector<FrameText> all;
    // Every annotation with a non-empty text gets a rectangle; array line points carry none and
    // are skipped below.
    auto place = [&](const Annotation& a) {
        auto [text, align] = anchoredText(a.text);
        if (text.isEmpty()) {
            return;
        }
        const QPointF at = toPx(a.x, a.y);
        double w = fm.horizontalAdvance(text);
        auto [x, baseline] = textOrigin(fm, at, w, align);
        // Texts at the edge of a frame stay inside the control.
        x = std::clamp(x, l.area.left(), std::max(l.area.left(), l.area.right() - w));
        baseline = std::clamp(baseline, l.area.top() + fm.ascent(),
                              std::max(l.area.top() + fm.ascent(), l.area.bottom() - fm.descent()));
        all.push_back(FrameText{text, QRectF(x, baseline - fm.ascent(), w, fm.ascent() + fm.descent()),
                                fromColorref(a.colour)});
    };
    for (const Annotation& a : collectIndexed(*this, indexes(kAnnX))) {
        place(a);
    }
    for (const Annotation& a : collectArrays(*this)) {
        if (a.kind != kTypeSolidStart && a.kind != kTypeDashedStart && a.kind != kTypeContinuation) {
            place(a);
        }
    }
    std::vector<QRectF> rects;
    rects.reserve(all.size());
    for (const FrameText& t : all) {
        rects.push_back(t.rect);
    }
    std::vector<QRectF> titles;
    for (const TitleLine& t : titleLines(l.area)) {
        titles.push_back(t.rect);
    }
    // The texts kept are those LabelLayout::shown marks, given every text rectangle and the title
    // rectangles.
    const std::vector<bool> keep = LabelLayout::shown(rects, titles);
    std::vector<FrameText> out;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (keep[i]) {
            out.push_back(all[i]);
        }
    }
    return out;
}

void GraphWidget::drawLegend(QPainter& p, const Layout& l) const
{
    if (!l.legend) {
        return;
    }
    const QColor desk = deskColour();
    QFontMetricsF fm(l.font);
    const double line = fm.height();
    // One row, one line above the area's bottom, starting at the plot's left edge.
    double y = l.area.bottom() - line * 0.5 - line * 0.5;
    double x = l.plot.left();
    const double sample = line * 1.5;
    p.setFont(l.font);
    for (int s : indexes(kSubsetLabel)) {
        if (s < 0 || s >= subsetCount()) {
            continue;
        }
        QString name = QString::fromStdString(indexedText(kSubsetLabel, s));
        if (name.isEmpty()) {
            continue;
        }
        double w = sample + line * 0.3 + fm.horizontalAdvance(name) + line;
        // Entries stop at the first that would pass the right edge, but the first entry is always
        // drawn.
        if (x + w > l.area.right() && x > l.plot.left()) {
            break;
        }
        p.setPen(QPen(fromColorref(indexedInt(kSubsetColour, s)), 2 * l.unit));
        p.drawLine(QPointF(x, y), QPointF(x + sample, y));
        p.setPen(contrastTo(desk));
        p.drawText(QPointF(x + sample + line * 0.3, y + (fm.ascent() - fm.descent()) / 2), name);
        x += w;
    }
}

QColor GraphWidget::deskColour() const
{
    // Paper is white: a printout shows the graph as the screen does, with
    // the desk's texts and legend in the colours that read on white.
    if (onPaper_ || !hasValue(kDeskColour)) return QColor(Qt::white);
    return fromColorref(intValue(kDeskColour));
}

void GraphWidget::paintGraph(QPainter& p, const QRectF& area) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    // The layout and ranges are worked out once and handed to every drawing step, so each part
    // uses the same plot and scales.
    const Layout l = layoutFor(area);
    const Ranges r = visibleRanges();
    const QColor desk = deskColour();
    p.fillRect(area, desk);
    p.fillRect(l.plot, fromColorref(intValue(kGraphBack)));
    if (!l.frame) {
        drawAxes(p, l, r);
    }
    p.save();
    // Subsets, and outside frame mode annotations, are clipped to the plot.
    p.setClipRect(l.plot, Qt::IntersectClip);
    drawSubsets(p, l, r);
    if (!l.frame) {
        drawAnnotations(p, l, r);
    }
    p.restore();
    // In frame mode annotations are drawn after the plot clip is removed, clipped only to the
    // area.
    if (l.frame) {
        p.save();
        p.setClipRect(area, Qt::IntersectClip);
        drawAnnotations(p, l, r);
        p.restore();
    }

    // Titles along the top.
    const QColor text = contrastTo(desk);
    // Titles come last, over everything else.
    for (const TitleLine& line : titleLines(area)) {
        p.setFont(line.font);
        p.setPen(text);
        p.drawText(QPointF(line.rect.left(), line.rect.top() + QFontMetricsF(line.font).ascent()),
                   line.text);
    }
    if (!l.frame) {
        drawLegend(p, l);
    }
    p.restore();
}

std::vector<GraphWidget::TitleLine> GraphWidget::titleLines(const QRectF& area) const
{
    std::vector<TitleLine> lines;
    const Layout l = layoutFor(area);
    QFontMetricsF fm(l.font);
    // A text too wide for the graph is shortened in the middle, so that its
    // beginning and its end (the time stamp of a subtitle) stay in sight.
    const double room = std::max(1.0, area.width() - fm.height());
    double y = area.top() + fm.height() * 0.5;
    QString title = QString::fromStdString(textValue(kTitle));
    if (!title.isEmpty()) {
        QFont bold = l.font;
        bold.setBold(true);
        // The title is bold at 1.2 times the font size.
        bold.setPixelSize(static_cast<int>(std::lround(l.fontPx * 1.2)));
        QFontMetricsF bm(bold);
        title = bm.elidedText(title, Qt::ElideMiddle, room);
        const double w = bm.horizontalAdvance(title);
        lines.push_back({title, QRectF(area.center().x() - w / 2, y, w, bm.height()), bold});
        // The subtitle sits 1.3 lines below the title's top, matching the room layoutFor keeps.
        y += fm.height() * 1.3;
    }
    QString subtitle = QString::fromStdString(textValue(kSubtitle));
    if (!subtitle.isEmpty()) {
        subtitle = fm.elidedText(subtitle, Qt::ElideMiddle, room);
        const double w = fm.horizontalAdvance(subtitle);
        lines.push_back({subtitle, QRectF(area.center().x() - w / 2, y, w, fm.height()), l.font});
    }
    return lines;
}

QImage GraphWidget::renderImage(int width, int height) const
{
    // Rejects empty or negative sizes and more than 100 million pixels, e.g. 10000x10001.
    if (width <= 0 || height <= 0 || static_cast<double>(width) * height > kMaxImagePixels) {
        return QImage();
    }
    QImage image(width, height, QImage::Format_RGB32);
    // A failed allocation yields a null image, which doExport treats as failure.
    if (image.isNull()) {
        return image;
    }
    image.fill(Qt::white);
    QPainter p(&image);
    paintGraph(p, QRectF(0, 0, width, height));
    p.end();
    return image;
}

void GraphWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    paintGraph(p, QRectF(rect()));
    // A dashed rubber band shows the drag box while the left button is held.
    if (dragging_) {
        QPen pen(Qt::black, 1, Qt::DashLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(dragStart_, dragEnd_).normalized());
    }
}

void GraphWidget::changed(int id)
{
    switch (id) {
    case kSubsets: case kPoints: case kVerticalMode: case kVerticalMin: case kVerticalMax:
    case kPrimaryMode: case kPrimaryMin: case kPrimaryMax: case kNullData: case kNullDataAlt:
    case kSecondSubsets: case kSecondMode: case kSecondMin: case kSecondMax:
        // Any property that enters the ranges forces fullRanges to recompute on next use.
        rangesValid_ = false;
        break;
    case kDataX: case kDataY:
        rangesValid_ = false;
        // New data also drops the zoom window, whose values belong to the old data.
        zoomedIn_ = false;
        break;
    default:
        break;
    }
    if (id != kAction) {
        // Between the begin and end annotation actions, changes do not repaint; ending the batch
        // repaints once.
        if (!annotating_) {
            update();
        }
        return;
    }
    // The action taken is the value just stored in kAction.
    switch (intValue(kAction)) {
    case kActionRedraw:
        update();
        break;
    case kActionBeginAnnotations:
        annotating_ = true;
        break;
    case kActionEndAnnotations:
        annotating_ = false;
        update();
        break;
    case kActionMaximize:
        showMaximizedCopy();
        break;
    case kActionPrint:
        doPrint(true);
        break;
    case kActionUnzoom:
        zoomedIn_ = false;
        update();
        break;
    default:
        break;
    }
}

void GraphWidget::copyStateTo(GraphWidget& other) const
{
    // The zoom state and every stored value map except the read-back pairs are copied; the ranges
    // are recomputed for the copy.
    other.numbers_ = numbers_;
    other.textsScalar_ = textsScalar_;
    other.indexedNumbers_ = indexedNumbers_;
    other.indexedTexts_ = indexedTexts_;
    other.arrays_ = arrays_;
    other.textArrays_ = textArrays_;
    other.zoomedIn_ = zoomedIn_;
    other.zoomX_ = zoomX_;
    other.zoomY_ = zoomY_;
    other.rangesValid_ = false;
    other.update();
}

void GraphWidget::showMaximizedCopy()
{
    if (!maximized_) {
        // A separate top-level window, owned by this control.
        maximized_ = new GraphWidget(this);
        maximized_->setWindowFlags(Qt::Window);
        maximized_->setAttribute(Qt::WA_DeleteOnClose);
    }
    copyStateTo(*maximized_);
    std::string title = textValue(kTitle);
    maximized_->setWindowTitle(title.empty() ? QString("Graph") : QString::fromStdString(title));
    maximized_->showMaximized();
    // Raising is skipped on the offscreen platform.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        maximized_->raise();
    }
}

std::pair<int, int> GraphWidget::hotSpotAt(int x, int y) const
{
    if (hasValue(kShowAnnotations) && intValue(kShowAnnotations) == 0) {
        return {0, -1};
    }
    const Layout l = layoutFor(QRectF(rect()));
    const Ranges r = visibleRanges();
    const QRectF& plot = l.plot;
    const QPointF at(x, y);
    // Finds the nearest annotation within the hit radius; with equal distances the later one wins
    // because the test is <=.
    double best = kHitRadius * l.unit;
    std::pair<int, int> found{0, -1};
    auto consider = [&](const Annotation& a) {
        QPointF c(plot.left() + (a.x - r.primary.min) / (r.primary.max - r.primary.min) * plot.width(),
                  plot.bottom() - (a.y - r.vertical.min) / (r.vertical.max - r.vertical.min) * plot.height());
        // Annotations outside the plot, with one pixel of slack, cannot be hit; positions use the
        // primary axis only.
        if (!plot.adjusted(-1, -1, 1, 1).contains(c)) {
            return;
        }
        double d = std::hypot(c.x() - at.x(), c.y() - at.y());
        if (d <= best) {
            best = d;
            found = {kHotSpotAnnotation, a.index};
        }
    };
    for (const Annotation& a : collectIndexed(*this, indexes(kAnnX))) {
        // Only indexed annotations with a positive symbol count, and array markers are tried only
        // when no indexed one was hit.
        if (a.kind > 0) {
            consider(a);
        }
    }
    if (found.first == 0) {
        for (const Annotation& a : collectArrays(*this)) {
            if (a.kind == kSymbolMarker) {
                consider(a);
            }
        }
    }
    return found;
}

void GraphWidget::doPrint(bool withDialog)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    // While a dialog script runs, the page goes to the PDF file it names with no dialog, and a
    // missing or empty name cancels.
    if (DialogScript::active()) {
        std::string pdf;
        if (!DialogScript::takePrintFile(pdf) || pdf.empty()) {
            return; // cancelled
        }
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString::fromStdString(pdf));
    } else if (withDialog) {
        QPrintDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted) {
            return;
        }
    }
    const std::string failure = PagePrinter::printJob(printer, [this, &printer] {
        QPainter p;
        if (!p.begin(&printer)) {
            return false;
        }
        // Drawn at a screen-like size and scaled to the page, so line widths
        // and fonts keep their proportions.
        QRectF page = printer.pageRect(QPrinter::DevicePixel);
        page.moveTo(0, 0);
        // Example: a page 9000 device pixels wide gives scale 9, and the graph is laid out 1000
        // wide and the page height over 9 tall.
        const double logicalWidth = 1000.0;
        const double scale = page.width() / logicalWidth;
        if (scale > 0) {
            p.scale(scale, scale);
            // onPaper_ is set only for this paint, so deskColour gives white on paper.
            onPaper_ = true;
            paintGraph(p, QRectF(0, 0, logicalWidth, page.height() / scale));
            onPaper_ = false;
        }
        return p.end();
    });
    if (!failure.empty()) {
        // A job the printer would not take is said, not dropped.
        MsgBox(failure, nullptr).DoModal();
    }
}

bool GraphWidget::doExport(bool jpeg, int width, int height, const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    QImage image = renderImage(width, height);
    if (image.isNull()) {
        return false;
    }
    // JPEG is written at quality 90; PNG uses the default compression.
    return image.save(QString::fromStdString(path), jpeg ? "JPG" : "PNG", jpeg ? 90 : -1);
}

void GraphWidget::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    // The press position is stored as the kCursorPoint pair that callers read back through
    // readIntPair.
    setIntPair(kCursorPoint, pos.x(), pos.y());
    if (event->button() == Qt::LeftButton) {
        dragging_ = true;
        dragStart_ = dragEnd_ = event->position();
    }
    event->accept();
}

void GraphWidget::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    setIntPair(kCursorPoint, pos.x(), pos.y());
    if (dragging_) {
        dragEnd_ = event->position();
        update();
    }
    // Buttons are reported as bits 1 left, 2 right, 4 middle and keys as 1 Shift, 2 Ctrl, 4 Alt,
    // e.g. left button with Ctrl gives button 1 and shift 2.
    short button = 0;
    Qt::MouseButtons b = event->buttons();
    if (b & Qt::LeftButton) button |= 1;
    if (b & Qt::RightButton) button |= 2;
    if (b & Qt::MiddleButton) button |= 4;
    short shift = 0;
    Qt::KeyboardModifiers k = event->modifiers();
    if (k & Qt::ShiftModifier) shift |= 1;
    if (k & Qt::ControlModifier) shift |= 2;
    if (k & Qt::AltModifier) shift |= 4;
    if (mouseMoved) {
        mouseMoved(button, shift, pos.x(), pos.y());
    }
    event->accept();
}

void GraphWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !dragging_) {
        return;
    }
    dragging_ = false;
    dragEnd_ = event->position();
    update();
    const QRectF plot = plotArea();
    // Only the part of the drag box inside the plot counts.
    QRectF box = QRectF(dragStart_, dragEnd_).normalized().intersected(plot);
    if (box.width() < kMinZoomDrag || box.height() < kMinZoomDrag) {
        return;
    }
    // Pixels are mapped through the visible ranges, so a zoom inside a zoom narrows further; the
    // box bottom gives the lower vertical bound.
    const Ranges r = visibleRanges();
    auto xOf = [&](double px) {
        return r.primary.min + (px - plot.left()) / plot.width() * (r.primary.max - r.primary.min);
    };
    auto yOf = [&](double py) {
        return r.vertical.min + (plot.bottom() - py) / plot.height() * (r.vertical.max - r.vertical.min);
    };
    Range zx{xOf(box.left()), xOf(box.right())};
    Range zy{yOf(box.bottom()), yOf(box.top())};
    const Ranges& full = fullRanges();
    // A window narrower than a billionth of the full range on either axis is refused.
    const double tiny = 1e-9;
    if (!(zx.max - zx.min > (full.primary.max - full.primary.min) * tiny) ||
        !(zy.max - zy.min > (full.vertical.max - full.vertical.min) * tiny)) {
        return; // zoomed as deep as the numbers allow
    }
    zoomX_ = zx;
    zoomY_ = zy;
    zoomedIn_ = true;
    update();
    event->accept();
    // The zoomed callback runs only after the new window is stored and a repaint is queued.
    if (zoomed) {
        zoomed();
    }
}
