#pragma once

// Thermodynamic formulas. Temperatures in kelvin, pressures in hPa, mixing
// ratios in g/kg. The reference temperature of the vapour-pressure formula
// is 273.15 K (the free helper functions convert degrees Celsius with
// 273.16; keep the two apart).
//
// The class holds no data; its operations are static and may be called as
// plain functions or through an instance.
class MetFormulas {
public:
    static constexpr int TableSize = 201;   // 210.0, 210.5 ... 310.0 K

    MetFormulas() = default;
    virtual ~MetFormulas() = default;

    // Saturation vapour pressure over water (hPa) at T (K): linear
    // interpolation in the 201-entry table for 210 < T < 310, the formula
    // elsewhere.
    static double saturationVaporPressure(double tK);
    // Potential temperature (K) of air at T (K) and p (hPa).
    static double potentialTemperature(double tK, double p);
    // 622 es(T) / (p - es(T)) in g/kg: the actual mixing ratio given the dew
    // point (K), the saturation mixing ratio given the air temperature.
    static double mixingRatio(double tK, double p);
    // Equivalent potential temperature (K) from T (K), dew point Td (K) and
    // p (hPa).
    static double equivalentPotentialTemperature(double tK, double tdK, double p);

    // Table entry i (0 .. TableSize - 1), es in hPa at 210 + i / 2 K.
    static double tableEntry(int i);
};
