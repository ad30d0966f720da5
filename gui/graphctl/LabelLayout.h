#pragma once
// Which texts of a drawing are drawn, so that none is drawn over another or
// over a title: the texts are taken in turn, and a text whose rectangle
// overlaps a reserved rectangle (a title) or the rectangle of a text kept
// before it is left out. Rectangles in pixels; rectangles that only touch
// do not overlap. Cost: quadratic in the count of texts (a diagram has a
// few hundred), linear in the reserved rectangles.

#include <QRectF>

#include <vector>

class LabelLayout {
public:
    // One flag per text, in the order given: true where it is drawn.
    static std::vector<bool> shown(const std::vector<QRectF>& texts,
                                   const std::vector<QRectF>& reserved);
};
