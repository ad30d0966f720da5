#include "qc/RHTimeConstantCurve.h"

#include "data/DataConstants.h"
#include "data/DataSeries.h"

double RHTimeConstantCurve::atPressure(double p)
{
    // Empirical cubic fit of the RS80 humidity sensor's time constant
    // against pressure (s, p in hPa).
    return 18.3 - 0.02921 * p + 3.31e-5 * p * p - 1.4e-8 * p * p * p;
}

bool RHTimeConstantCurve::value(double t, double& out) const
{
    if (!pressure_) return false;
    double p = 0.0;
    if (!pressure_->yAt(t, kSeriesGapLimit, p) || p < 0.0) return false;
    out = atPressure(p);
    return true;
}
