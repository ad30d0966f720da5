#pragma once

class DataSeries;

// Least-squares line of y on x over all points of a series:
// y = intercept + slope * x. Units: slope in y units per x unit, intercept
// and residualStdDev in y units.
//
// residualStdDev = sqrt(rss / n) (divisor n, not n - 2), and 0 when the
// residual sum of squares is at most 1e-20 or the series is empty. With all
// x equal or no points, slope and intercept are not finite.
class LinearFit {
public:
    LinearFit() = default;                  // no values yet (all 0)
    explicit LinearFit(const DataSeries& series);
    LinearFit(const LinearFit&) = default;
    LinearFit& operator=(const LinearFit&) = default;
    virtual ~LinearFit() = default;

    double slope() const { return slope_; }
    double intercept() const { return intercept_; }
    double residualStdDev() const { return residualStdDev_; }

private:
    double slope_ = 0.0;
    double intercept_ = 0.0;
    double residualStdDev_ = 0.0;
};
