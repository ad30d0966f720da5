#pragma once
// Dry adiabats for potential temperatures -50 .. 180 deg C every 10 (black,
// solid), labelled at their upper end.

#include "skewt/SkewTLineFamily.h"

class DryAdiabats : public SkewTLineFamily {
public:
    DryAdiabats(SkewTPlotter& plotter, double left, double right, double bottom, double top,
                double pt, double pb, double tmin, double tmax, double skew);
    ~DryAdiabats() override;

    void draw();
};
