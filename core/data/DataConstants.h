#pragma once

#include "data/MetHelpers.h"

// The values the whole data model shares, and the one rule built on them
// that every writer applies.

// A missing value: in arrays, table cells, reader and writer columns, the
// results of the helpers and the launch fields of the header (same unit as
// the value it stands for). Series store only present values.
constexpr double kMissingValue = -999.0;

// Degrees Celsius to kelvin (K) as the free helper functions convert
// (MetHelpers, ArrayHelpers). MetFormulas keeps 273.15 K as the reference
// temperature of its vapour-pressure formula; keep the two apart.
constexpr double kCelsiusToKelvin = 273.16;

// Dew point (°C) of a written row from T (°C) and RH (%): missing when
// either input is exactly the missing value, otherwise dewPoint(T, RH)
// (itself missing when RH <= 0).
inline double dewPointOrMissing(double t, double rh)
{
    return (t == kMissingValue || rh == kMissingValue) ? kMissingValue : dewPoint(t, rh);
}
