#include "bspline/Spline.h"

#include <cmath>
#include <limits>

Spline::Spline(const SplineBase& base, const double* y)
    : ok_(false), x0_(base.firstNode()), dx_(base.nodeSpacing()), m_(base.intervalCount())
{
    if (!base.ok() || y == nullptr) return;
    const double* x = base.abscissae();
    const int n = base.pointCount();
    const double scale = base.dataScale();

    for (int i = 0; i < n; ++i)
        if (!std::isfinite(y[i])) return;

    // The smoother reproduces straight lines (natural ends) and constants
    // (zero-slope ends) exactly: take the regression line or the mean out
    // first and add it back to the coefficients, so the solve works on the
    // small residuals and keeps its precision across data gaps.
    const int bc = base.boundaryCondition();
    double xm = 0.0;
    double ym = 0.0;
    double trendSlope = 0.0;
    if (bc != SplineBase::BC_ZERO_VALUE) {
        for (int i = 0; i < n; ++i) {
            xm += x[i];
            ym += y[i];
        }
        xm /= n;
        ym /= n;
        if (bc == SplineBase::BC_ZERO_CURVATURE) {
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
    auto trend = [&](double v) { return ym + trendSlope * (v - xm); };

    // Right-hand side of the normal equations on the extended coefficients
    // c_-1 .. c_M+1, then folded onto c_0 .. c_M like the matrix.
    std::vector<double> ext(static_cast<std::size_t>(m_) + 3, 0.0);
    double w[4];
    for (int i = 0; i < n; ++i) {
        double t;
        const int k = base.locate(x[i], t);
        SplineBase::weights(t, w);
        const double sy = scale * (y[i] - trend(x[i]));
        for (int a = 0; a < 4; ++a) ext[k + a] += w[a] * sy;
    }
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
    for (int e = 0; e < m_ + 3; ++e) coef_[e] += trend(x0_ + (e - 1) * dx_);
    ok_ = true;
}

Spline::~Spline() = default;

double Spline::evaluate(double x) const
{
    if (!ok_ || !std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    // Beyond the ends: the tangent line at the end node.
    const double lo = x0_;
    const double hi = x0_ + m_ * dx_;
    if (x < lo) return evaluate(lo) + slope(lo) * (x - lo);
    if (x > hi) return evaluate(hi) + slope(hi) * (x - hi);
    double t;
    const int k = SplineBase::locate(x0_, dx_, m_, x, t);
    double w[4];
    SplineBase::weights(t, w);
    return coef_[k] * w[0] + coef_[k + 1] * w[1] + coef_[k + 2] * w[2] + coef_[k + 3] * w[3];
}

double Spline::slope(double x) const
{
    if (!std::isfinite(x)) return std::numeric_limits<double>::quiet_NaN();
    if (!ok_) return 0.0;
    const double lo = x0_;
    const double hi = x0_ + m_ * dx_;
    if (x < lo) x = lo;
    if (x > hi) x = hi;
    double t;
    const int k = SplineBase::locate(x0_, dx_, m_, x, t);
    double w[4];
    SplineBase::weightSlopes(t, w);
    return (coef_[k] * w[0] + coef_[k + 1] * w[1] + coef_[k + 2] * w[2] + coef_[k + 3] * w[3]) / dx_;
}
