#pragma once
// The points of one unbroken polyline thinned for drawing: consecutive
// points in one pixel row (the same floor of y) collapse to the first, the
// leftmost, the rightmost and the last of them, in their order along the
// line. The row's pixels are the same, and a long sounding drawn into a
// few hundred rows keeps a few points a row. Coordinates in pixels; cost
// linear in the number of points.

#include <QPolygonF>

class PixelRowDecimation {
public:
    static QPolygonF decimate(const QPolygonF& points);
};
