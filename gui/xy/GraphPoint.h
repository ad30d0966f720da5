#pragma once
// A labelled point of a profile graph: x is a value of the plotted
// variable, y the vertical coordinate (time s, pressure hPa or altitude m,
// in the units of the series it annotates). A point may stand for a layer
// (a mean over it): y is then the layer's middle and layerTop, layerBottom
// its ends, in the same units.

#include <string>

class GraphPoint {
public:
    GraphPoint() = default;
    GraphPoint(double x, double y, const std::string& label);
    virtual ~GraphPoint();

    double x() const { return x_; }
    double y() const { return y_; }
    const std::string& label() const { return label_; }

    void setLayer(double top, double bottom);
    bool isLayer() const { return layer_; }
    double layerTop() const { return top_; }
    double layerBottom() const { return bottom_; }

private:
    double x_ = 0.0;
    double y_ = 0.0;
    std::string label_;
    bool layer_ = false;
    double top_ = 0.0;
    double bottom_ = 0.0;
};
