#pragma once
// Saturated (pseudo-) adiabats through 1000 mb at -40 .. 35 deg C every 5
// (green, solid), from the bottom pressure up to 200 mb (or the top
// pressure when lower down), labelled at their upper end.

#include "data/MetFormulas.h"
#include "skewt/SkewTLineFamily.h"

class MoistAdiabats : public SkewTLineFamily {
public:
    MoistAdiabats(SkewTPlotter& plotter, double left, double right, double bottom, double top,
                  double pt, double pb, double tmin, double tmax, double skew);
    ~MoistAdiabats() override;

    void draw();

private:
    MetFormulas formulas_;
};
