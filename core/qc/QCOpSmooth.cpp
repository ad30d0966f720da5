/*
 * Overwrites each value after the first with the smoothing spline evaluated at its time.
 */
#include "qc/QCOpSmooth.h"

#include "data/DataSeries.h"
#include "qc/SeriesSpline.h"

void QCOpSmooth::apply(DataSeries* series, double wavelength, bool& failed) const
{
    failed = false;
    if (!series) return;
    const int n = series->size();
    // Nothing to smooth: index 0 is never changed anyway.
    if (n <= 1) return;
    const SeriesSpline fit(*series, wavelength);
    // A failed fit leaves every value unchanged.
    if (!fit.ok()) {
        failed = true;
        return;
    }
    for (int i = 1; i < n; ++i) series->setY(i, fit.evaluate(fit.x(i)));
}
