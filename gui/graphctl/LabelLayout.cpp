/*
 * Decides greedily, in the given order, which text rectangles get drawn, so an earlier text always
 * wins over a later one it overlaps.
 */
#include "graphctl/LabelLayout.h"

std::vector<bool> LabelLayout::shown(const std::vector<QRectF>& texts,
                                     const std::vector<QRectF>& reserved)
{
    std::vector<bool> out(texts.size(), false);
    std::vector<QRectF> kept;
    kept.reserve(texts.size());
    auto overlaps = [](const QRectF& a, const std::vector<QRectF>& others) {
        for (const QRectF& b : others)
            if (a.intersects(b)) return true;
        return false;
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // Only kept texts are checked against later ones, so a text already left out never hides
        // another.
        if (overlaps(texts[i], reserved) || overlaps(texts[i], kept)) continue;
        out[i] = true;
        kept.push_back(texts[i]);
    }
    return out;
}
