#include "bspline/Spline.h"

#include <algorithm>
#include <cmath>
#include <limits>

Spline::Spline(const SplineBase& base, const double* y)
    : ok_(false), x0_(base.firstNode()), dx_(base.nodeSpacing()), m_(base.intervalCount()),
      hi_(x0_ + m_ * dx_)
{
    if (!base.ok() || y == nullptr) return;
    const double* x = base.abscissae();
    const int n = base.pointCount();
    const double scale = base.dataScale();
    SplineBase::Ordinates ordinates;
    if (!ordinatesOf(x, y, n, base.boundaryCondition(), false, ordinates)) return;

    // Right-hand side of the normal equations on the extended coefficients
    // c_-1 .. c_M+1, then folded onto c_0 .. c_M like the matrix.
    // (The grid and the line in locals, not read again after every store.)
    std::vector<double> ext(static_cast<std::size_t>(m_) + 3, 0.0);
    double* const e = ext.data();
    const double x0 = x0_;
    const double dx = dx_;
    const int m = m_;
    const SplineBase::Ordinates line = ordinates;
    double w[4];
    for (int i = 0; i < n; ++i) {
        double t;
        const int k = SplineBase::locate(x0, dx, m, x[i], t);
        SplineBase::weights(t, w);
        const double sy = scale * (y[i] - line.line(x[i]));
        for (int a = 0; a < 4; ++a) e[k + a] += w[a] * sy;
    }
    finish(base, ordinates, ext);
}

Spline::Spline(const double* x, const double* y, int n, double wavelength, int bcType, int nodeCount)
    : ok_(false), x0_(0.0), dx_(0.0), m_(0), hi_(0.0)
{
    if (x == nullptr || y == nullptr || n < 2) return;
    SplineBase::Ordinates ordinates;
    if (!ordinatesOf(x, y, n, bcType, true, ordinates)) return;
    std::vector<double> ext;
    const SplineBase base(x, n, wavelength, bcType, nodeCount, ordinates, ext);
    if (!base.ok()) return;
    x0_ = base.firstNode();
    dx_ = base.nodeSpacing();
    m_ = base.intervalCount();
    hi_ = x0_ + m_ * dx_;
    finish(base, ordinates, ext);
}

Spline::~Spline() = default;

bool Spline::ordinatesOf(const double* x, const double* y, int n, int bcType, bool withRange,
                         SplineBase::Ordinates& ordinates)
{
    // The smoother reproduces straight lines (natural ends) and constants
    // (zero-slope ends) exactly: take the regression line or the mean out
    // first and add it back to the coefficients, so the solve works on the
    // small residuals and keeps its precision across data gaps.
    double xm = 0.0;
    double ym = 0.0;
    double trendSlope = 0.0;
    // The abscissae's range, when asked for, from the first walk below.
    double lo = x[0];
    double hi = x[0];
    bool xFinite = true;
    const auto range = [&](double v) {
        xFinite &= std::isfinite(v);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    };
    if (bcType == SplineBase::BC_ZERO_VALUE) {
        for (int i = 0; i < n; ++i) {
            if (!std::isfinite(y[i])) return false;
            if (withRange) range(x[i]);
        }
    } else {
        // The means' walk checks the ordinates too (a sum with a value that
        // is not finite is thrown away with the spline).
        bool finite = true;
        if (withRange) {
            for (int i = 0; i < n; ++i) {
                xm += x[i];
                ym += y[i];
                finite &= std::isfinite(y[i]);
                range(x[i]);
            }
        } else {
            for (int i = 0; i < n; ++i) {
                xm += x[i];
                ym += y[i];
                finite &= std::isfinite(y[i]);
            }
        }
        if (!finite) return false;
        xm /= n;
        ym /= n;
        if (bcType == SplineBase::BC_ZERO_CURVATURE) {
            // Least-squares line on centred values.
            double sxx = 0.0;
            double sxy = 0.0;
            for (int i = 0; i < n; ++i) {
                sxx += (x[i] - xm) * (x[i] - xm);
                sxy += (x[i] - xm) * (y[i] - ym);
            }
            if (sxx > 0.0) trendSlope = sxy / sxx;
        }
    }
    ordinates = {y, xm, ym, trendSlope, lo, hi, xFinite};
    return true;
}

void Spline::finish(const SplineBase& base, const SplineBase::Ordinates& ordinates,
                    const std::vector<double>& ext)
{
    const double endA = base.endA();
    const double endB = base.endB();
    std::vector<double> rhs(ext.begin() + 1, ext.end() - 1);
    rhs[0] += endA * ext[0];
    rhs[1] += endB * ext[0];
    rhs[m_] += endA * ext[m_ + 2];
    rhs[m_ - 1] += endB * ext[m_ + 2];
    base.solve(rhs);

    coef_.assign(static_cast<std::size_t>(m_) + 3, 0.0);
    for (int r = 0; r <= m_; ++r) {
        if (!std::isfinite(rhs[r])) {
            coef_.clear();
            return;
        }
        coef_[r + 1] = rhs[r];
    }
    coef_[0] = endA * rhs[0] + endB * rhs[1];
    coef_[m_ + 2] = endA * rhs[m_] + endB * rhs[m_ - 1];
    // Uniform cubic B-splines reproduce a straight line from its values at
    // the nodes (de Boor): add the trend back node by node.
    for (int e = 0; e < m_ + 3; ++e) coef_[e] += ordinates.line(x0_ + (e - 1) * dx_);
    ok_ = true;
}

double Spline::evaluateElsewhere(double x) const
{
    if (!ok_ || !std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    // Beyond the ends: the tangent line at the end node.
    if (x < x0_) return inside(x0_) + slopeInside(x0_) * (x - x0_);
    if (x > hi_) return inside(hi_) + slopeInside(hi_) * (x - hi_);
    return inside(x);
}

double Spline::slopeElsewhere(double x) const
{
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (!ok_) return 0.0;
    if (x < x0_) x = x0_;
    if (x > hi_) x = hi_;
    return slopeInside(x);
}
