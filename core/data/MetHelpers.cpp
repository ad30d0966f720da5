#include "data/MetHelpers.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "data/DataConstants.h"
#include "data/MetFormulas.h"

namespace {

const double RadToDeg = kRadiansToDegrees;   // 180 / kConversionPi
const double DegToRad = kDegreesToRadians;   // kConversionPi / 180

// Dew point iteration: e_s(T) = 10^(9.4051 - 2353 / T) hPa (a Clausius-
// Clapeyron fit), its derivative e_s * 2353 ln 10 / T^2 = e_s * 5417.98 / T^2.
double esDew(double tK)
{
    return std::pow(10.0, 9.4051 - 2353.0 / tK);
}

const int MaxDewPointIterations = 100;

// Tv = T (1 + 0.609 w): the factor Rv / Rd - 1 of the virtual temperature
// (0.608 with Rd / Rv = kGasConstantRatio), as the helpers take it.
const double VirtualTemperatureFactor = 0.609;

}  // namespace

double roundHalfUp(double x)
{
    return std::floor(x + 0.5);
}

void windSpeedDirection(double u, double v, double& speed, double& direction)
{
    speed = std::sqrt(u * u + v * v);
    direction = 450.0 - std::atan2(-v, -u) * RadToDeg;
    if (direction < 0.0)
        direction += 360.0;
    else if (direction >= 360.0)
        direction -= 360.0;
}

void windComponents(double speed, double direction, double& u, double& v)
{
    const double a = (450.0 - direction) * DegToRad;
    u = -speed * std::cos(a);
    v = -speed * std::sin(a);
}

double dewPoint(double t, double rh)
{
    // No vapour (or a corrupt negative humidity) has no dew point; the
    // Newton iteration below would run away.
    if (!(rh > 0.0) || !std::isfinite(t) || !std::isfinite(rh)) return kMissingValue;

    const double tk = t + kHelperCelsiusToKelvin;
    const double e = esDew(tk) * rh * 0.01;
    // Newton's method on e_s(g) = e, starting at the air temperature; the
    // first estimate is compared with 0.
    double previous = 0.0;
    double g = tk;
    int rounds = 0;
    while (!(std::fabs(g - previous) < 0.005)) {
        if (++rounds > MaxDewPointIterations || !std::isfinite(g) || g <= 0.0) return kMissingValue;
        previous = g;
        const double es = esDew(g);
        g = g + (e - es) / (es * 5417.98 / (g * g));
    }
    return std::min(g - kHelperCelsiusToKelvin, t);
}

double dewPointDepression(double t, double rh)
{
    const double td = dewPoint(t, rh);
    if (td == kMissingValue) return kMissingValue;
    return t - td;
}

// Goff-Gratch (1946) saturation vapour pressure over water, steam point
// Ts = 373.16 K and es(Ts) = 1013.246 hPa; w = 0.62197 e / (p - e).
double saturationMixingRatio(double tK, double p)
{
    // The vapour pressure depends on the temperature alone, and neighbouring
    // samples of a series often have the same one: the last temperature
    // (matched bit for bit) and its es are kept per thread.
    struct Known {
        std::uint64_t bits = 0;
        double es = 0.0;
        bool set = false;
    };
    thread_local Known last;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(tK);
    if (!last.set || last.bits != bits) {
        const double ts = 373.16;
        const double ratio = ts / tK;
        const double log10es = -7.90298 * (ratio - 1.0) + 5.02808 * std::log10(ratio) -
                               1.3816e-7 * (std::pow(10.0, 11.344 * (1.0 - tK / ts)) - 1.0) +
                               8.1328e-3 * (std::pow(10.0, -3.49149 * (ratio - 1.0)) - 1.0) +
                               std::log10(1013.246);
        last = {bits, std::pow(10.0, log10es), true};
    }
    return kGasConstantRatioFiveFigures * last.es / (p - last.es);
}

// Tv = T (1 + 0.609 w), w the actual mixing ratio (kg/kg) taken as
// RH / 100 times the saturation mixing ratio.
double virtualTemperature(double p, double t, double rh)
{
    const double tk = t + kHelperCelsiusToKelvin;
    return tk * (1.0 + VirtualTemperatureFactor * rh / 100.0 * saturationMixingRatio(tk, p));
}

// Hypsometric equation: dz = (R / g) Tm ln(p1 / p2), R / g = 29.270577 m/K
// (kHypsometricROverG), Tm the log-pressure weighted mean virtual
// temperature.
double layerThickness(double p1, double p2, double t1, double t2, double rh1, double rh2)
{
    if (!(p1 > 0.0) || !(p2 > 0.0)) return kMissingValue;
    return layerThicknessOfBounds(p1, std::log(p1), virtualTemperature(p1, t1, rh1), p2,
                                  std::log(p2), virtualTemperature(p2, t2, rh2));
}

double layerThicknessOfBounds(double p1, double logP1, double tv1, double p2, double logP2,
                              double tv2)
{
    if (!(p1 > 0.0) || !(p2 > 0.0)) return kMissingValue;
    if (logP1 + logP2 == 0.0) return kMissingValue;
    const double tm = (tv1 * logP1 + tv2 * logP2) / (logP1 + logP2);
    const double dz = kHypsometricROverG * tm * std::log(p1 / p2);
    return std::isfinite(dz) ? dz : kMissingValue;
}

// Hypsometric equation solved for the pressure: p2 = p exp((g / R)(z1 - z2)
// / Tm), g / R = 0.03414 K/m (kPressureAtHeightGOverR); first guess with
// the harmonic mean of the dry temperatures, then the log-pressure weighted
// mean virtual temperature.
double pressureAtHeight(double p, double t1, double t2, double rh1, double rh2, double z1,
                        double z2)
{
    if (z1 == z2) return p;
    if (!(p > 0.0)) return kMissingValue;
    const double h1 = t1 + kHelperCelsiusToKelvin;
    const double h2 = t2 + kHelperCelsiusToKelvin;
    const double p2 =
        p * std::exp(kPressureAtHeightGOverR * (z1 - z2) / (2.0 * h1 * h2 / (h1 + h2)));
    if (!(p2 > 0.0) || !std::isfinite(p2)) return kMissingValue;
    const double tv1 =
        h1 * (1.0 + VirtualTemperatureFactor * rh1 / 100.0 * saturationMixingRatio(h1, p));
    const double tv2 =
        h2 * (1.0 + VirtualTemperatureFactor * rh2 / 100.0 * saturationMixingRatio(h2, p2));
    const double l1 = std::log(p);
    const double l2 = std::log(p2);
    if (l1 + l2 == 0.0) return kMissingValue;
    const double tm = (tv1 * l1 + tv2 * l2) / (l1 + l2);
    const double result = p * std::exp(kPressureAtHeightGOverR * (z1 - z2) / tm);
    return std::isfinite(result) ? result : kMissingValue;
}

// Length of a degree on the WGS 84 ellipsoid (series in the latitude).
double kmPerDegreeLatitude(double latitude)
{
    const double f = latitude * DegToRad;
    return 111.13209 - 0.56605 * std::cos(2.0 * f) + 0.00012 * std::cos(4.0 * f) -
           0.000002 * std::cos(6.0 * f);
}

double kmPerDegreeLongitude(double latitude)
{
    const double f = latitude * DegToRad;
    return 111.41513 * std::cos(f) - 0.09455 * std::cos(3.0 * f) + 0.00012 * std::cos(5.0 * f);
}
