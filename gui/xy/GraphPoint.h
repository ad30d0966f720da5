#pragma once
// A labelled point of a profile graph: x is a value of the plotted
// variable, y the vertical coordinate (time s, pressure hPa or altitude m,
// in the units of the series it annotates).

#include <string>

class GraphPoint {
public:
    GraphPoint() = default;
    GraphPoint(double x, double y, const std::string& label);
    virtual ~GraphPoint();

    double x() const { return x_; }
    double y() const { return y_; }
    const std::string& label() const { return label_; }

private:
    double x_ = 0.0;
    double y_ = 0.0;
    std::string label_;
};
