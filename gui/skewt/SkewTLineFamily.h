#pragma once
// The base of the five background line families of the skew-T diagram.

#include "skewt/SkewTAxes.h"

class SkewTLineFamily : public SkewTAxes {
public:
    SkewTLineFamily(SkewTPlotter& plotter, double left, double right, double bottom,
                    double top, double pt, double pb, double tmin, double tmax, double skew);
    ~SkewTLineFamily() override;

protected:
    // The pressure (mb) one log step up (lower pressure) or down from p.
    static double stepUp(double p, double logStep);
    static double stepDown(double p, double logStep);
};
