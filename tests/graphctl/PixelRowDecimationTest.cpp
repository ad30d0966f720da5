// The thinning of a polyline to a few points a pixel row, on runs made by
// hand.

#include <gtest/gtest.h>

#include <QPolygonF>

#include <string>
#include <vector>

#include "graphctl/PixelRowDecimation.h"

namespace {

std::string text(const QPolygonF& points)
{
    std::string out;
    for (const QPointF& p : points) out += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return out;
}

TEST(PixelRowDecimation, KeepsFirstLeftmostRightmostAndLastOfEachRow)
{
    struct Case {
        const char* name;
        QPolygonF in;
        QPolygonF out;
    };
    const QPointF a(5, 10.2), b(1, 10.5), c(9, 10.7), d(4, 10.9);
    const Case cases[] = {
        {"empty", {}, {}},
        {"one point", {QPointF(3, 4.5)}, {QPointF(3, 4.5)}},
        {"a point a row", {QPointF(1, 1.5), QPointF(2, 2.5), QPointF(3, 3.5)},
         {QPointF(1, 1.5), QPointF(2, 2.5), QPointF(3, 3.5)}},
        // One row: the first, the leftmost, the rightmost and the last, in
        // their order along the line; the points between them go.
        {"one row", {a, QPointF(3, 10.3), b, QPointF(6, 10.6), c, QPointF(7, 10.8), d},
         {a, b, c, d}},
        // The rightmost before the leftmost keeps that order.
        {"rightmost first", {a, c, QPointF(6, 10.6), b, d}, {a, c, b, d}},
        // The first is the leftmost and the last the rightmost: two points.
        {"ends are the extremes", {QPointF(1, 10.1), QPointF(2, 10.2), QPointF(3, 10.3)},
         {QPointF(1, 10.1), QPointF(3, 10.3)}},
        // Each row on its own; a row below 0 by the floor of y.
        {"two rows", {QPointF(1, -0.9), QPointF(0, -0.5), QPointF(2, -0.1), QPointF(1, 0.0), QPointF(5, 0.5)},
         {QPointF(1, -0.9), QPointF(0, -0.5), QPointF(2, -0.1), QPointF(1, 0.0), QPointF(5, 0.5)}},
        {"row left and come back", {QPointF(1, 3.1), QPointF(1, 4.1), QPointF(2, 3.2), QPointF(3, 3.3)},
         {QPointF(1, 3.1), QPointF(1, 4.1), QPointF(2, 3.2), QPointF(3, 3.3)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text(PixelRowDecimation::decimate(c.in)), text(c.out)) << c.name;
}

// A long run into a few rows keeps at most four points a row.
TEST(PixelRowDecimation, LongRunKeepsAFewPointsARow)
{
    QPolygonF in;
    for (int i = 0; i < 100000; ++i) in.append(QPointF((i * 37) % 101, i / 10000.0));
    const QPolygonF out = PixelRowDecimation::decimate(in);
    EXPECT_LE(out.size(), 4 * 10);
    EXPECT_GE(out.size(), 2 * 10);
    EXPECT_EQ(out.front(), in.front());
    EXPECT_EQ(out.back(), in.back());
}

}  // namespace
