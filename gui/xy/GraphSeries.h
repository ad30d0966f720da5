#pragma once
// One plotted series of a profile graph: a name, count horizontal values
// and count vertical coordinates (arrays not owned; -999 marks a missing
// value), an optional fixed range of its value axis and the labelled
// annotation points drawn on it (owned, copied with the series).

#include <string>
#include <vector>

#include "xy/GraphPoint.h"

class GraphSeries {
public:
    GraphSeries() = default;
    // values and vertical may be null (the series is then all missing).
    GraphSeries(const std::string& name, const double* values, const double* vertical, int count);
    virtual ~GraphSeries();

    const std::string& name() const { return name_; }
    const double* values() const { return values_; }
    const double* vertical() const { return vertical_; }
    int count() const { return count_; }

    // Fixed bounds of the value axis, in the units of the values.
    void setFixedMinimum(double value);
    void setFixedMaximum(double value);
    void setFixedRange(double minimum, double maximum);
    bool hasFixedMinimum() const { return hasMinimum_; }
    bool hasFixedMaximum() const { return hasMaximum_; }
    double fixedMinimum() const { return minimum_; }
    double fixedMaximum() const { return maximum_; }

    // The colour its curve is drawn in (COLORREF, 0x00BBGGRR); without one
    // the curve takes the control's colour of its place among the curves.
    void setColour(int colorref);
    bool hasColour() const { return hasColour_; }
    int colour() const { return colour_; }

    void setAnnotations(const std::vector<GraphPoint>& points);
    const std::vector<GraphPoint>& annotations() const { return annotations_; }

private:
    std::string name_;
    const double* values_ = nullptr;
    const double* vertical_ = nullptr;
    int count_ = 0;
    bool hasMinimum_ = false;
    double minimum_ = 0.0;
    bool hasMaximum_ = false;
    double maximum_ = 0.0;
    bool hasColour_ = false;
    int colour_ = 0;
    std::vector<GraphPoint> annotations_;
};
