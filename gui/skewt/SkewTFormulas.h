#pragma once
// Thermodynamic helpers of the skew-T background lines.

// Temperature (K) at which the saturation mixing ratio over water is w
// (g/kg) at pressure p (mb): the vapour pressure e = p w / (w + 622) put
// into the fit ln(e / 6.1078 mb) = a - b / T - c / T^2, solved for T.
// Within 0.1 K of the temperature of a published saturation vapour
// pressure from -40 to 40 degC (formula 4 of the catalogue in
// data/MetFormulas.h). Draws the mixing-ratio lines only.
double mixingRatioLineTemperature(double p, double w);

// Temperature (K) on the saturated adiabat of equivalent potential
// temperature thetaE (K) at pressure p (mb).
double moistAdiabatTemperature(double thetaE, double p);
