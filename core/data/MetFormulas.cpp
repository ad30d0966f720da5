/*
 * Computes saturation vapour pressure, potential temperature, mixing ratio and equivalent
 * potential temperature, all as static functions with no state. saturationVaporPressure
 * interpolates the table inside 210 to 310 K and uses the closed formula outside it. mixingRatio
 * is built on that vapour pressure, and equivalentPotentialTemperature combines mixingRatio at the
 * dew point with potentialTemperature.
 */
#include "data/MetFormulas.h"

#include <cmath>

#include "data/DataConstants.h"

namespace {

// Saturation vapour pressure over water (hPa) at 210.0, 210.5 ... 310.0 K:
// the formula of saturationVaporPressure below (Magnus-type fit in the form
// es = 6.1078 (T0/T)^5.0065 exp(24.84573 (1 - T0/T)), T0 = 273.15 K),
// rounded to five decimals.
const double EsTable[MetFormulas::TableSize] = {
    0.01296, 0.01383, 0.01475, 0.01573, 0.01677, 0.01787, 0.01904, 0.02027,
    0.02158, 0.02296, 0.02443, 0.02598, 0.02763, 0.02936, 0.03120, 0.03314,
    0.03520, 0.03736, 0.03965, 0.04207, 0.04462, 0.04731, 0.05015, 0.05315,
    0.05631, 0.05963, 0.06314, 0.06684, 0.07073, 0.07483, 0.07914, 0.08368,
    0.08845, 0.09347, 0.09876, 0.10431, 0.11014, 0.11627, 0.12271, 0.12947,
    0.13657, 0.14403, 0.15185, 0.16006, 0.16866, 0.17769, 0.18715, 0.19707,
    0.20746, 0.21835, 0.22975, 0.24170, 0.25420, 0.26729, 0.28098, 0.29531,
    0.31030, 0.32597, 0.34235, 0.35948, 0.37738, 0.39608, 0.41562, 0.43603,
    0.45733, 0.47957, 0.50279, 0.52701, 0.55229, 0.57865, 0.60615, 0.63481,
    0.66470, 0.69584, 0.72830, 0.76211, 0.79733, 0.83402, 0.87221, 0.91197,
    0.95335, 0.99642, 1.04122, 1.08783, 1.13631, 1.18671, 1.23912, 1.29360,
    1.35021, 1.40904, 1.47016, 1.53364, 1.59957, 1.66803, 1.73910, 1.81288,
    1.88944, 1.96888, 2.05130, 2.13680, 2.22546, 2.31740, 2.41272, 2.51152,
    2.61393, 2.72005, 2.82999, 2.94388, 3.06184, 3.18400, 3.31049, 3.44144,
    3.57697, 3.71725, 3.86240, 4.01257, 4.16791, 4.32858, 4.49474, 4.66654,
    4.84415, 5.02773, 5.21748, 5.41355, 5.61613, 5.82541, 6.04158, 6.26483,
    6.49536, 6.73337, 6.97908, 7.23269, 7.49443, 7.76451, 8.04316, 8.33062,
    8.62713, 8.93292, 9.24825, 9.57337, 9.90853, 10.25401, 10.61007, 10.97699,
    11.35505, 11.74454, 12.14575, 12.55898, 12.98454, 13.42274, 13.87390, 14.33834,
    14.81640, 15.30841, 15.81471, 16.33567, 16.87163, 17.42296, 17.99004, 18.57325,
    19.17296, 19.78958, 20.42351, 21.07515, 21.74492, 22.43326, 23.14058, 23.86733,
    24.61396, 25.38092, 26.16869, 26.97773, 27.80852, 28.66155, 29.53732, 30.43635,
    31.35914, 32.30622, 33.27813, 34.27540, 35.29859, 36.34827, 37.42500, 38.52936,
    39.66194, 40.82335, 42.01419, 43.23508, 44.48666, 45.76955, 47.08442, 48.43193,
    49.81273, 51.22752, 52.67699, 54.16184, 55.68278, 57.24053, 58.83584, 60.46945,
    62.14212,
};

const double T0 = kZeroCelsiusInKelvin;   // reference temperature (K)

// At tK = T0 the ratio is 1, both factors become 1, and the result is exactly 6.1078 hPa.
double esFormula(double tK)
{
    const double r = T0 / tK;
    return 6.1078 * std::pow(r, 5.0065) * std::exp(24.84573 * (1.0 - r));
}

}  // namespace

double MetFormulas::tableEntry(int i)
{
    // Indices outside 0 .. TableSize - 1 give kMissingValue instead of reading past the table.
    if (i < 0 || i >= TableSize) return kMissingValue;
    return EsTable[i];
}

double MetFormulas::saturationVaporPressure(double tK)
{
    // Exactly 210 or 310 K, and NaN, fail the strict test and go to the formula.
    if (210.0 < tK && tK < 310.0) {
        // (tK - 210) is exact here, so the row and the weight agree.
        int i = static_cast<int>((tK - 210.0) * 2.0);
        // Below 310 K the index stays under 200, so this clamp only guards rounding and keeps i +
        // 1 inside the table.
        if (i > TableSize - 2) i = TableSize - 2;
        // 210 is a multiple of 0.5, so fmod of tK equals fmod of tK - 210. For 250.3 K, i = 80
        // (250.0 K) and w = 0.6, giving 0.4 EsTable[80] + 0.6 EsTable[81].
        const double w = 2.0 * std::fmod(tK, 0.5);
        return (1.0 - w) * EsTable[i] + w * EsTable[i + 1];
    }
    return esFormula(tK);
}

// Poisson's equation theta = T (1000 / p)^(R/cp), R/cp = 0.28537338, with
// the power approximated by polynomials in 1000/p around 700, 350 and
// 175 hPa.
double MetFormulas::potentialTemperature(double tK, double p)
{
    const double r = 1000.0 / p;
    // Each band's polynomial, up to x^6, is in the offset of 1000 / p from the band centre (1000 /
    // 700 here). Pressures above 500 hPa use this one.
    if (p > 500.0) {
        const double x = r - 1.4285714285714286;
        return tK * (1.10714599 + 0.22116497 * x - 0.05531763 * x * x +
                     x * x * x *
                         (0.02213146 - 0.01051376 * x + 0.00546766 * x * x -
                          0.00300743 * x * x * x));
    }
    if (p > 250.0) {
        const double x = r - 2.857142857142857;
        return tK * (1.34930719 + 0.13476972 * x - 0.01685425 * x * x +
                     x * x * x *
                         (0.00337152 - 0.00080084 * x + 0.00020824 * x * x -
                          0.00005727 * x * x * x));
    }
    if (p > 125.0) {
        const double x = r - 5.714285714285714;
        return tK * (1.64443524 + 0.08212365 * x - 0.00513518 * x * x +
                     x * x * x *
                         (0.00051362 - 0.000061 * x + 0.00000793 * x * x -
                          0.00000109 * x * x * x));
    }
    // At or below 125 hPa the exact power is used; p = 0 makes r, and so the result, infinite.
    return tK * std::pow(r, kPoissonExponent);
}

// Mixing ratio w = 1000 epsilon e / (p - e) in g/kg (epsilon =
// kGasConstantRatio).
double MetFormulas::mixingRatio(double tK, double p)
{
    const double es = saturationVaporPressure(tK);
    // p equal to es divides by zero, and p below es gives a negative ratio.
    return kGasConstantRatioGramsPerKilogram * es / (p - es);
}

// Bolton 1980: temperature at the lifting condensation level (eq. 15) and
// equivalent potential temperature (eq. 38 in its shortened form).
double MetFormulas::equivalentPotentialTemperature(double tK, double tdK, double p)
{
    // Evaluated at the dew point, this is the air's actual mixing ratio, in the g/kg that the
    // exponent below expects.
    const double w = mixingRatio(tdK, p);
    const double theta = potentialTemperature(tK, p);
    // When tdK equals tK the log term vanishes and tl = tdK: saturated air is already at its
    // condensation level.
    const double tl = 56.0 + 1.0 / (1.0 / (tdK - 56.0) + std::log(tK / tdK) * 0.00125);
    // With w = 0 the exponent is zero and theta_e equals theta.
    return theta * std::exp((3.376 / tl - 0.00254) * w * (1.0 + 0.00081 * w));
}
