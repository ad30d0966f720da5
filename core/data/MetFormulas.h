#pragma once

// Thermodynamic formulas. Temperatures in kelvin, pressures in hPa, mixing
// ratios in g/kg. The reference temperature of the vapour-pressure formula
// is 273.15 K, kZeroCelsiusInKelvin (the free helper functions convert
// degrees Celsius with 273.16, kHelperCelsiusToKelvin; keep the two apart;
// both in data/DataConstants.h).
//
// The formula catalogue. The system computes the saturation vapour
// pressure over water es(T) in five ways, each where one kind of result
// is made; every output rests on its own one, so they stay apart. Each
// entry names the file that computes it, and that file (or its header)
// says "formula N of the catalogue"; tests/data/FormulaCatalogueTest.cpp
// holds the list and the files to each other. The accuracies are against
// published values over liquid water (Murphy and Koop 2005, Q. J. R.
// Meteorol. Soc. 131, 1539-1565; Hyland and Wexler 1983 agree to about
// 0.1 % here), as the tests in tests/data/PublishedValuesTest.cpp and
// tests/skewt check them.
//   1. MetFormulas::saturationVaporPressure in core/data/MetFormulas.cpp:
//      the Clausius-Clapeyron equation integrated with a latent heat linear
//      in T (Kirchhoff's law),
//      es = 6.1078 (T0/T)^5.0065 exp(24.84573 (1 - T0/T)) hPa,
//      T0 = 273.15 K, 24.84573 = L0 / (Rv T0) + 5.0065; looked up in a
//      table of it from 210 to 310 K. Within 0.3 % from -40 to 40 degC.
//      Used for the mixing ratio and the equivalent potential temperature
//      (netCDF output, skew-T moist adiabats).
//   2. esDew in core/data/MetHelpers.cpp: the Clausius-Clapeyron equation
//      with a constant latent heat, es = 10^(9.4051 - 2353 / T) hPa
//      (L / Rv = 2353 ln 10 = 5418 K). es itself is 1 to 8 % high, but as
//      a ratio it gives dew points within 0.7 K from -40 to 40 degC. Used
//      for every dew point (dewPoint, dewPointDepression: the data outputs,
//      the message's dew-point depressions, the skew-T's dew-point trace).
//   3. saturationMixingRatio in core/data/MetHelpers.cpp: Goff and Gratch
//      (1946), log10 es = -7.90298 (Ts/T - 1) + 5.02808 log10(Ts/T)
//      - 1.3816e-7 (10^(11.344 (1 - T/Ts)) - 1)
//      + 8.1328e-3 (10^(-3.49149 (Ts/T - 1)) - 1) + log10(1013.246),
//      Ts = 373.16 K. Within 0.2 % from -20 to 40 degC, 1 % at -40 degC.
//      Used for the virtual temperature: layer thicknesses, heights and
//      the pressure at a height (QC altitudes, surface extrapolation,
//      levels).
//   4. mixingRatioLineTemperature in gui/skewt/SkewTFormulas.cpp: the fit
//      ln(es / 6.1078 hPa) = a - b / T - c / T^2 solved for T. Within
//      0.1 K of the temperature of a published es from -40 to 40 degC.
//      Used only to draw the skew-T's mixing-ratio lines.
//   5. QCOpEquilibration::humidity in core/qc/QCOpEquilibration.cpp:
//      Bolton (1980, Mon. Wea. Rev. 108, 1046-1053, eq. 10),
//      es = 6.112 exp(17.67 t / (t + 243.5)) hPa, t in degC; within 0.1 %
//      from -30 to 35 degC. Only its logarithmic slope is computed,
//      d ln es / dt = 17.67 * 243.5 / (t + 243.5)^2 = 4302.645 / (t + 243.5)^2
//      per K (kBoltonSaturationOffset, kBoltonSaturationLogSlope of
//      qc/PhysicalConstants.h): the relative change of RH with temperature
//      at a constant vapour pressure. Used for the RH sensor's initial
//      error at launch, which decides how long the ambient equilibration
//      trims the humidity.
// The other formulas: the potential temperature (Poisson's equation,
// kappa = kPoissonExponent; the skew-T's dry adiabats use
// kDryAdiabatLineExponent), the equivalent potential temperature (Bolton
// 1980), the virtual temperature Tv = T (1 + 0.609 w) and the hypsometric
// equation (MetHelpers.h, with kHypsometricGOverR and
// kPressureAtHeightGOverR of data/DataConstants.h).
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
    // elsewhere (formula 1 of the catalogue above).
    static double saturationVaporPressure(double tK);
    // Potential temperature (K) of air at T (K) and p (hPa): Poisson's
    // equation theta = T (1000 / p)^kappa, kappa = kPoissonExponent, its
    // power replaced by polynomials above 125 hPa (within 0.01 % of it).
    static double potentialTemperature(double tK, double p);
    // 622 es(T) / (p - es(T)) in g/kg (622 = 1000 epsilon,
    // kGasConstantRatioGramsPerKilogram): the actual mixing ratio given the dew
    // point (K), the saturation mixing ratio given the air temperature.
    static double mixingRatio(double tK, double p);
    // Equivalent potential temperature (K) from T (K), dew point Td (K) and
    // p (hPa): Bolton (1980, Mon. Wea. Rev. 108, 1046-1053), eq. 15 for the
    // temperature at the lifting condensation level and eq. 38 for theta_e.
    static double equivalentPotentialTemperature(double tK, double tdK, double p);

    // Table entry i (0 .. TableSize - 1), es in hPa at 210 + i / 2 K.
    static double tableEntry(int i);
};
