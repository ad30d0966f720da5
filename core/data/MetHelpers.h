#pragma once

// Scalar meteorological helper functions. Temperatures in degrees Celsius
// unless the name says kelvin (converted with + 273.16,
// kHelperCelsiusToKelvin of data/DataConstants.h), pressures in hPa,
// relative humidity in percent, wind speed in m/s (any unit, kept), wind
// direction in degrees (direction the wind blows from), heights in metres.
// Degrees and radians are converted with pi = 3.14159 (kConversionPi).
// Results that cannot be computed are -999.

// floor(x + 0.5)
double roundHalfUp(double x);

// Speed and meteorological direction (degrees, 0 <= d < 360) from the
// eastward u and northward v components.
void windSpeedDirection(double u, double v, double& speed, double& direction);

// Eastward u and northward v components from speed and direction (degrees).
void windComponents(double speed, double direction, double& u, double& v);

// Dew point (°C) from T (°C) and RH (%); never above T. -999 when RH <= 0
// or the iteration does not settle. Newton's method on the vapour pressure
// es = 10^(9.4051 - 2353 / T) hPa (Clausius-Clapeyron with a constant
// latent heat): within 0.7 K of the dew point of published vapour
// pressures from -40 to 40 °C (formula 2 of the catalogue in
// data/MetFormulas.h).
double dewPoint(double t, double rh);

// T - dewPoint(T, RH), in K.
double dewPointDepression(double t, double rh);

// Saturation mixing ratio over water (kg/kg) at T (kelvin) and p (hPa),
// w = 0.62197 es / (p - es) (kGasConstantRatioFiveFigures) with the
// Goff-Gratch (1946) vapour pressure:
// es within 0.2 % of published values from -20 to 40 °C, 1 % at -40 °C
// (formula 3 of the catalogue in data/MetFormulas.h).
double saturationMixingRatio(double tK, double p);

// Virtual temperature (kelvin) from p (hPa), T (°C) and RH (%):
// Tv = T (1 + 0.609 w), w = RH / 100 times the saturation mixing ratio.
double virtualTemperature(double p, double t, double rh);

// Thickness (m) of the layer from p1 to p2 (hPa; positive when p1 > p2)
// with T1, T2 (°C) and RH1, RH2 (%) at its bounds: the hypsometric
// equation dz = (R / g) Tm ln(p1 / p2), R / g = kHypsometricROverG, Tm the
// log-pressure weighted mean of the bounds' virtual temperatures. Within
// 0.3 % of the U.S. Standard Atmosphere (1976) for its standard layers
// below the tropopause, 1 % for the layer that holds it. -999 for a pressure
// at or below 0, ln p1 + ln p2 = 0, or a result that is not finite.
double layerThickness(double p1, double p2, double t1, double t2, double rh1, double rh2);

// The same from the bounds' pressures p1, p2 (hPa), their natural logarithms
// and their virtual temperatures (kelvin, virtualTemperature): for a walk
// through many layers, each bound computed once. -999 as above.
double layerThicknessOfBounds(double p1, double logP1, double tv1, double p2, double logP2,
                              double tv2);

// Pressure (hPa) at height z2 (m) given pressure p at height z1 and the
// temperatures (°C) and humidities (%) at the two heights; p when z1 = z2.
// The hypsometric equation solved for the pressure with g / R =
// kPressureAtHeightGOverR: within 0.3 hPa of the U.S. Standard Atmosphere
// (1976) over its lowest standard layer, 1000 to 850 hPa.
// -999 for p at or below 0, a zero log-pressure sum, or a result that is
// not finite.
double pressureAtHeight(double p, double t1, double t2, double rh1, double rh2,
                        double z1, double z2);

// Length (km) of one degree of latitude / longitude at a latitude (degrees).
double kmPerDegreeLatitude(double latitude);
double kmPerDegreeLongitude(double latitude);
