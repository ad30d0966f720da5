/*
 * Walks the points once, keeping the indices of the first, leftmost, rightmost and last point of
 * the current run of equal floor(y), and flushes that run through emitRow whenever the row changes
 * and once more at the end.
 */
#include "graphctl/PixelRowDecimation.h"

#include <cmath>
#include <cstddef>

QPolygonF PixelRowDecimation::decimate(const QPolygonF& points)
{
    QPolygonF out;
    // The points of the row being collected, by their index in points.
    bool open = false;
    long row = 0;
    std::size_t iFirst = 0, iLo = 0, iHi = 0, iLast = 0;
    auto emitRow = [&]() {
        if (!open) {
            return;
        }
        out.append(points[iFirst]);
        // Lo and hi are put in index order so the kept points follow the line: a row with x 5, 2,
        // 9, 4 at indices 0 to 3 keeps all four, in that order.
        const std::size_t i1 = iLo <= iHi ? iLo : iHi;
        const std::size_t i2 = iLo <= iHi ? iHi : iLo;
        if (i1 != iFirst && i1 != iLast) {
            out.append(points[i1]);
        }
        if (i2 != iFirst && i2 != iLast && i2 != i1) {
            out.append(points[i2]);
        }
        if (iLast != iFirst) {
            out.append(points[iLast]);
        }
        open = false;
    };
    for (std::size_t i = 0; i < static_cast<std::size_t>(points.size()); ++i) {
        const QPointF& pt = points[i];
        const long r = static_cast<long>(std::floor(pt.y()));
        if (!open || r != row) {
            emitRow();
            open = true;
            row = r;
            iFirst = iLo = iHi = iLast = i;
            continue;
        }
        if (pt.x() < points[iLo].x()) {
            iLo = i;
        }
        if (pt.x() > points[iHi].x()) {
            iHi = i;
        }
        iLast = i;
    }
    emitRow();
    return out;
}
