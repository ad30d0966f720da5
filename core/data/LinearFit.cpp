/*
 * Fits y on x by ordinary least squares over a DataSeries' points in three passes: sums give the
 * means, centred sums give slope and intercept, and residuals give the spread.
 */
#include "data/LinearFit.h"

#include <cmath>

#include "data/DataSeries.h"

// Ordinary least squares of y on x, with the residual spread over n points.
LinearFit::LinearFit(const DataSeries& series)
{
    const std::vector<DataPoint>& pts = series.points();
    const double n = static_cast<double>(pts.size());
    double sx = 0.0, sy = 0.0;
    for (const DataPoint& p : pts) {
        sx += p.x();
        sy += p.y();
    }
    const double m = sx / n;
    const double q = sy / n;
    double sxx = 0.0, sxy = 0.0;
    for (const DataPoint& p : pts) {
        const double dx = p.x() - m;
        sxx += dx * dx;
        // Multiplying by y rather than y - q gives the same sum, since the dx add up to zero.
        sxy += dx * p.y();
    }
    slope_ = sxy / sxx;
    intercept_ = q - m * slope_;
    double rss = 0.0;
    for (const DataPoint& p : pts) {
        const double r = p.y() - intercept_ - slope_ * p.x();
        rss += r * r;
    }
    // Divides by n rather than n - 2, and reports a residual sum at or below 1e-20 as an exact fit
    // of 0.
    residualStdDev_ = (rss > 1e-20) ? std::sqrt(rss / n) : 0.0;
}
