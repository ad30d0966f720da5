/*
 * Fills caller-given output arrays element by element from parallel input arrays, with one shared
 * missing rule: any input at or below kMissingValue makes that output kMissingValue, otherwise the
 * formula is applied. Celsius inputs get kHelperCelsiusToKelvin added before the MetFormulas
 * calls, while potentialTemperaturesK passes kelvin through unchanged. A null array makes a
 * function return without writing, and n <= 0 runs no iteration. The two copy helpers apply no
 * missing rule.
 */
#include "data/ArrayHelpers.h"

#include <algorithm>

#include "data/DataConstants.h"
#include "data/MetFormulas.h"
#include "data/MetHelpers.h"

namespace {

inline bool missing(double v)
{
    // At or below, not equal: -1000 counts as missing here, unlike dewPointOrMissing, which tests
    // only for exactly -999.
    return v <= kMissingValue;
}

}  // namespace

void dewPoints(const double* t, const double* rh, double* out, int n)
{
    if (!t || !rh || !out) return;
    // Example: t 20 with rh -999 gives -999 without calling dewPoint.
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(rh[i])) ? kMissingValue : dewPoint(t[i], rh[i]);
}

void mixingRatios(const double* t, const double* p, double* out, int n)
{
    if (!t || !p || !out) return;
    // MetFormulas takes kelvin, so 15 °C is passed as 288.16 K.
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(p[i]))
                     ? kMissingValue
                     : MetFormulas::mixingRatio(t[i] + kHelperCelsiusToKelvin, p[i]);
}

void potentialTemperatures(const double* t, const double* p, double* out, int n)
{
    if (!t || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(p[i]))
                     ? kMissingValue
                     : MetFormulas::potentialTemperature(t[i] + kHelperCelsiusToKelvin, p[i]);
}

void potentialTemperaturesK(const double* tK, const double* p, double* out, int n)
{
    if (!tK || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(tK[i]) || missing(p[i]))
                     ? kMissingValue
                     : MetFormulas::potentialTemperature(tK[i], p[i]);
}

void equivalentPotentialTemperatures(const double* t, const double* td, const double* p,
                                     double* out, int n)
{
    if (!t || !td || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(td[i]) || missing(p[i]))
                     ? kMissingValue
                     : MetFormulas::equivalentPotentialTemperature(t[i] + kHelperCelsiusToKelvin,
                                                                   td[i] + kHelperCelsiusToKelvin, p[i]);
}

void virtualTemperatures(const double* t, const double* rh, const double* p, double* out,
                         int n)
{
    if (!t || !rh || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(rh[i]) || missing(p[i]))
                     ? kMissingValue
                     : virtualTemperature(p[i], t[i], rh[i]);
}

void toFloatArray(const double* in, float* out, int n, bool reverse)
{
    if (!in || !out) return;
    // With reverse and n 3, out[0] = in[2] and out[2] = in[0].
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(reverse ? in[n - 1 - i] : in[i]);
}

void copyDoubleArray(const double* in, double* out, int n, bool reverse)
{
    if (!in || !out || n <= 0) return;
    // For the same array, the forward copy would read slots it has already overwritten (n 4:
    // out[3] = in[0] reads the old in[3]), so reversal uses std::reverse; without reverse nothing
    // needs to move.
    if (in == out) {
        if (reverse) std::reverse(out, out + n);    // in place
        return;
    }
    for (int i = 0; i < n; ++i) out[i] = reverse ? in[n - 1 - i] : in[i];
}
