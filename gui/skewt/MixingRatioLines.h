#pragma once
// Saturation mixing-ratio lines of 0.1 .. 60 g/kg (grey, dashed), from
// 200 mb (or the top pressure when lower down) to the bottom pressure,
// labelled at their lower end.

#include "data/MetFormulas.h"
#include "skewt/SkewTLineFamily.h"

class MixingRatioLines : public SkewTLineFamily {
public:
    MixingRatioLines(SkewTPlotter& plotter, double left, double right, double bottom,
                     double top, double pt, double pb, double tmin, double tmax, double skew);
    ~MixingRatioLines() override;

    void draw();

    // The ratios drawn (g/kg), 15 of them.
    static const double kRatios[15];

private:
    MetFormulas formulas_;
};
