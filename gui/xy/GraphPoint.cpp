/*
 * Stores a labelled point; setLayer turns it into a layer.
 */
#include "xy/GraphPoint.h"

GraphPoint::GraphPoint(double x, double y, const std::string& label)
    : x_(x), y_(y), label_(label)
{
}

GraphPoint::~GraphPoint() = default;

void GraphPoint::setLayer(double top, double bottom)
{
    layer_ = true;
    top_ = top;
    bottom_ = bottom;
    // Overwrites y with the middle: top 700, bottom 850 gives 775.
    y_ = 0.5 * (top + bottom);
}
