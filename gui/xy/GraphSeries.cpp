/*
 * Records a series' array pointers and count, plus optional fixed axis bounds, colour and
 * annotations; each has-flag is raised only by its own setter and never lowered.
 */
#include "xy/GraphSeries.h"

GraphSeries::GraphSeries(const std::string& name, const double* values, const double* vertical,
                         int count)
    : name_(name), values_(values), vertical_(vertical), count_(count > 0 ? count : 0)
{
}

GraphSeries::~GraphSeries() = default;

void GraphSeries::setFixedMinimum(double value)
{
    hasMinimum_ = true;
    minimum_ = value;
}

void GraphSeries::setFixedMaximum(double value)
{
    hasMaximum_ = true;
    maximum_ = value;
}

void GraphSeries::setFixedRange(double minimum, double maximum)
{
    setFixedMinimum(minimum);
    setFixedMaximum(maximum);
}

void GraphSeries::setAnnotations(const std::vector<GraphPoint>& points)
{
    annotations_ = points;
}

void GraphSeries::setColour(int colorref)
{
    hasColour_ = true;
    colour_ = colorref;
}
