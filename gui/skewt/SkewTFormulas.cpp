#include "skewt/SkewTFormulas.h"

#include "data/DataConstants.h"
#include "data/MetFormulas.h"

#include <cmath>

// The saturation vapour pressure over water as the fit
// ln(es / 6.1078 mb) = a - b / T - c / T^2 (a quadratic in 1 / T), solved
// for T with the quadratic formula; e is the vapour pressure of the mixing
// ratio w at p: e = p w / (w + 622) (622 = 1000 Rd / Rv in g/kg,
// kGasConstantRatioGramsPerKilogram).
double mixingRatioLineTemperature(double p, double w)
{
    const double e = p * w / (w + kGasConstantRatioGramsPerKilogram);
    return 1367.525475 / (std::sqrt(10.013 * std::log(6.1078 / e) + 393.5950469929) - 14.83273);
}

// Bisection on the saturated adiabat: the temperature T at which a
// saturated parcel (dew point = T) at p has the equivalent potential
// temperature thetaE, to 0.01 K. The step starts at 60 K and halves; it
// starts again at 60 K should it ever run out.
double moistAdiabatTemperature(double thetaE, double p)
{
    double t = kZeroCelsiusInKelvin;
    double step = 60.0;
    // A parcel that never settles (a value that is not a number) stops
    // after this many trials with the last temperature tried.
    for (int i = 0; i < 100000; ++i) {
        const double d = thetaE - MetFormulas::equivalentPotentialTemperature(t, t, p);
        if (d >= -0.01 && d <= 0.01)
            return t;
        if (d > 0.0)
            t += step;
        else
            t -= step;
        step /= 2.0;
        if (step == 0.0)
            step = 60.0;
    }
    return t;
}
