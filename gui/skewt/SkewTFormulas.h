#pragma once
// Thermodynamic helpers of the skew-T background lines.

// Temperature (K) at which the saturation mixing ratio over water is w
// (g/kg) at pressure p (mb).
double mixingRatioLineTemperature(double p, double w);

// Temperature (K) on the saturated adiabat of equivalent potential
// temperature thetaE (K) at pressure p (mb).
double moistAdiabatTemperature(double thetaE, double p);
