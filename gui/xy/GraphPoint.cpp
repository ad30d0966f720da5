#include "xy/GraphPoint.h"

GraphPoint::GraphPoint(double x, double y, const std::string& label)
    : x_(x), y_(y), label_(label)
{
}

GraphPoint::~GraphPoint() = default;
