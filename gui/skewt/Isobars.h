#pragma once
// Isobars every 100 mb (red, solid), labelled left of the box.

#include "skewt/SkewTLineFamily.h"

class Isobars : public SkewTLineFamily {
public:
    Isobars(SkewTPlotter& plotter, double left, double right, double bottom, double top,
            double pt, double pb, double tmin, double tmax, double skew);
    ~Isobars() override;

    void draw();
};
