#include "QCOpSmooth.h"

#include <vector>

#include "DataSeries.h"
#include "Spline.h"
#include "SplineBase.h"

void QCOpSmooth::apply(DataSeries* series, double wavelength, bool& failed) const
{
    failed = false;
    if (!series) return;
    const int n = series->size();
    // Nothing to smooth: index 0 is never changed anyway.
    if (n <= 1) return;
    std::vector<double> x(n), y(n);
    for (int i = 0; i < n; ++i) {
        x[i] = series->x(i);
        y[i] = series->y(i);
    }
    SplineBase base(x.data(), n, wavelength, 2, 0);
    Spline spline(base, y.data());
    if (!spline.ok()) {
        failed = true;
        return;
    }
    for (int i = 1; i < n; ++i) series->setY(i, spline.evaluate(x[i]));
}
