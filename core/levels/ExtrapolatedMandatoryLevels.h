#pragma once

#include "levels/LevelStep.h"

// Step "extrapolate mandatory altitude": the mandatory levels just beyond
// either end of the data, with extrapolated altitudes ("Extrapolated
// Altitude").
//
// Rule:
// - Upper end: at the top pressure point (t, p) (the last point of an
//   ascent, the first of a descent), the first mandatory pressure pm with
//   -25 <= pm - p <= -0.01 hPa, and only that one; a pm within the pressure
//   code's 0.1 hPa of p is reached there (a standard level), not
//   extrapolated.
// - Lower end, descending sounding without a surface point only: at the
//   last pressure point, the first pm with 1 < pm - p <= 25 hPa.
// A level at pm gets the time t and the altitude z + dz, with T, z and RH at
// t (RH 70 % when missing), Tm at pm from Levels::extrapolationStep and dz
// the hypsometric thickness layerThickness(p, pm, T, Tm, RH, RH)
// (MetHelpers.h).
//
// Source: the hypsometric equation (layerThickness, MetHelpers.h) over the
// temperature continued by TemperatureExtrapolation.
class ExtrapolatedMandatoryLevels : public LevelStep {
public:
    using LevelStep::LevelStep;
    void run();

private:
    // The level at the mandatory pressure of that index, from the point
    // (t, p).
    void extrapolatedMandatoryLevel(int index, double t, double p);
};
