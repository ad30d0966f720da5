#pragma once
// Isotherms every 10 deg C (blue, solid), labelled at the middle of their
// visible part.

#include "skewt/SkewTLineFamily.h"

class Isotherms : public SkewTLineFamily {
public:
    Isotherms(SkewTPlotter& plotter, double left, double right, double bottom, double top,
              double pt, double pb, double tmin, double tmax, double skew);
    ~Isotherms() override;

    void draw();
};
