#include "ArrayHelpers.h"

#include <algorithm>

#include "MetFormulas.h"
#include "MetHelpers.h"

namespace {

const double Missing = -999.0;
const double KelvinOffset = 273.16;

inline bool missing(double v)
{
    return v <= Missing;
}

}  // namespace

void dewPoints(const double* t, const double* rh, double* out, int n)
{
    if (!t || !rh || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(rh[i])) ? Missing : dewPoint(t[i], rh[i]);
}

void mixingRatios(const double* t, const double* p, double* out, int n)
{
    if (!t || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(p[i]))
                     ? Missing
                     : MetFormulas::mixingRatio(t[i] + KelvinOffset, p[i]);
}

void potentialTemperatures(const double* t, const double* p, double* out, int n)
{
    if (!t || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(p[i]))
                     ? Missing
                     : MetFormulas::potentialTemperature(t[i] + KelvinOffset, p[i]);
}

void potentialTemperaturesK(const double* tK, const double* p, double* out, int n)
{
    if (!tK || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(tK[i]) || missing(p[i]))
                     ? Missing
                     : MetFormulas::potentialTemperature(tK[i], p[i]);
}

void equivalentPotentialTemperatures(const double* t, const double* td, const double* p,
                                     double* out, int n)
{
    if (!t || !td || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(td[i]) || missing(p[i]))
                     ? Missing
                     : MetFormulas::equivalentPotentialTemperature(t[i] + KelvinOffset,
                                                                   td[i] + KelvinOffset, p[i]);
}

void virtualTemperatures(const double* t, const double* rh, const double* p, double* out,
                         int n)
{
    if (!t || !rh || !p || !out) return;
    for (int i = 0; i < n; ++i)
        out[i] = (missing(t[i]) || missing(rh[i]) || missing(p[i]))
                     ? Missing
                     : virtualTemperature(p[i], t[i], rh[i]);
}

void toFloatArray(const double* in, float* out, int n, bool reverse)
{
    if (!in || !out) return;
    for (int i = 0; i < n; ++i) out[i] = static_cast<float>(reverse ? in[n - 1 - i] : in[i]);
}

void copyDoubleArray(const double* in, double* out, int n, bool reverse)
{
    if (!in || !out || n <= 0) return;
    if (in == out) {
        if (reverse) std::reverse(out, out + n);    // in place
        return;
    }
    for (int i = 0; i < n; ++i) out[i] = reverse ? in[n - 1 - i] : in[i];
}
