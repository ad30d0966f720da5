#pragma once

#include <numbers>

#include "data/MetHelpers.h"

// The values the whole data model shares, and the one rule built on them
// that every writer applies.

// A missing value: in arrays, table cells, reader and writer columns, the
// results of the helpers and the launch fields of the header (same unit as
// the value it stands for). Series store only present values.
constexpr double kMissingValue = -999.0;
// The same missing value in the integer fields (date and clock words of a
// reader, the launch date of a file).
constexpr int kMissingInteger = -999;
static_assert(kMissingInteger == kMissingValue, "one missing value");
// The same missing value as a word of a text: the header lines of the
// writers, and the word a reader takes as written missing.
constexpr char kMissingText[] = "-999";

// Gap limit of a look-up of a series at a time (DataSeries::yAt), s: the
// longest stretch without a point that interpolation bridges in the QC
// steps, the levels and the tropopause search.
constexpr double kSeriesGapLimit = 60.0;

// Knots per m/s, as the system converts wind speeds (message groups, the
// levels' wind thresholds, the skew-T wind barbs). 1 kt = 1852 m / 3600 s
// gives 1.943844; the system rounds to 1.94, and its messages rest on it.
constexpr double kKnotsPerMetrePerSecond = 1.94;

// Standard gravity, m/s2 (the conventional value of the third CGPM,
// 1901), as the QC's fall rate and wind correction and the height of a
// pressure step in the off-flight rule take it.
constexpr double kStandardGravity = 9.80665;
// Gas constant of dry air, J/(kg K): the universal gas constant over the
// molar mass of dry air, 287.053 in the U.S. Standard Atmosphere (1976),
// taken as 287.04 by the QC's fall rate and the off-flight rule's pressure
// step. The sensor physics use 287 (PhysicalConstants::
// dryAirGasConstantRounded) and the hypsometric constants below 287.05;
// each formula keeps the value its results rest on.
constexpr double kDryAirGasConstant = 287.04;

// g / R of the hypsometric equation, K/m: standard gravity 9.80665 m/s2
// over the gas constant of dry air 287.05 J/(kg K) (the standard
// atmosphere's), to five figures.
// The layer thickness uses its inverse, R / g (m/K).
constexpr double kHypsometricGOverR = 0.034164;
constexpr double kHypsometricROverG = 1.0 / kHypsometricGOverR;
static_assert(kHypsometricROverG == 29.270577215782694, "R / g of the layer thickness");
// g / R as the pressure-at-height solution (pressureAtHeight) has it,
// K/m: 0.03414, a digit short of kHypsometricGOverR. The extrapolated
// surface pressure and the heights it anchors rest on this value, so it
// stays apart from the layer thickness's.
constexpr double kPressureAtHeightGOverR = 0.03414;

// Poisson exponent kappa = R / cp of dry air (287 J/(kg K) over
// cp = 1005.7 J/(kg K), to seven figures), as the potential temperature
// (MetFormulas) computes it.
constexpr double kPoissonExponent = 0.28537338;
// kappa rounded to 0.288 as the skew-T diagram draws its dry adiabats (a
// background line, not a computed value); kept so the diagram stays as
// drawn.
constexpr double kDryAdiabatLineExponent = 0.288;

// Pi as the system converts angles, 3.14159 (five decimals); pi itself is
// std::numbers::pi. The two stay apart: the wind components, the lengths of
// a degree, the message's winds and the skew-T's wind barbs rest on this
// one, and a turn comes back within a few ten-thousandths of a degree.
constexpr double kConversionPi = 3.14159;
// Degrees to radians and back with kConversionPi (kConversionPi / 180 and
// 180 / kConversionPi, to sixteen figures).
constexpr double kDegreesToRadians = 0.01745327777777778;
constexpr double kRadiansToDegrees = 57.29582790879778;
// Degrees to radians with pi itself, for the position steps on the sphere
// (QCOpPosition): they convert both ways around the inverse trigonometric
// functions, where kConversionPi would put the pole at 90.00002 degrees.
constexpr double kExactDegreesToRadians = std::numbers::pi / 180.0;

// 0 degC in kelvin, K (the definition of the Celsius scale): the reference
// temperature of the vapour-pressure formula (MetFormulas), the sensor
// physics (PhysicalConstants::kelvinOffset) and the start of the skew-T's
// moist-adiabat search.
constexpr double kZeroCelsiusInKelvin = 273.15;
// Degrees Celsius to kelvin as the free helper functions convert
// (MetHelpers, ArrayHelpers) and the skew-T diagram draws, K: 273.16, the
// triple point of water, 0.01 K above kZeroCelsiusInKelvin. The dew points,
// virtual temperatures, heights and the netCDF file's derived columns rest
// on it, so it stays apart from the Celsius scale's zero.
constexpr double kHelperCelsiusToKelvin = 273.16;

// The ratio of the gas constants of dry air and water vapour, epsilon =
// Rd / Rv (287.05 over 461.5 J/(kg K)), dimensionless, as the meteorological
// texts round it, 0.622: the mixing ratio (MetFormulas::mixingRatio) and the
// skew-T's mixing-ratio lines take it in g/kg, 1000 epsilon = 622.
constexpr double kGasConstantRatio = 0.622;
constexpr double kGasConstantRatioGramsPerKilogram = 1000.0 * kGasConstantRatio;
static_assert(kGasConstantRatioGramsPerKilogram == 622.0, "1000 epsilon in g/kg");
// Epsilon to five figures, 0.62197, as the Goff-Gratch (1946) saturation
// mixing ratio of the Smithsonian Meteorological Tables takes it
// (saturationMixingRatio, kg/kg). The virtual temperature, and so every
// height, rests on it: it stays apart from kGasConstantRatio.
constexpr double kGasConstantRatioFiveFigures = 0.62197;

// Dew point (°C) of a written row from T (°C) and RH (%): missing when
// either input is exactly the missing value, otherwise dewPoint(T, RH)
// (itself missing when RH <= 0).
inline double dewPointOrMissing(double t, double rh)
{
    return (t == kMissingValue || rh == kMissingValue) ? kMissingValue : dewPoint(t, rh);
}
