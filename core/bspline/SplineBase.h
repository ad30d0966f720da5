#pragma once

#include <cmath>
#include <vector>

#include "bspline/BandMatrix.h"

// The abscissa half of a scale-controlled smoothing spline (the
// derivative-constrained cubic B-spline of Ooyama 1987, Mon. Wea. Rev. 115).
//
// The curve is f(x) = sum_m c_m B((x - x0)/dx - m), uniform cubic B-splines
// on evenly spaced nodes x0, x0 + dx, ..., x0 + M dx spanning the range of
// the abscissae. Its coefficients minimise
//     J = sum_i (f(x_i) - y_i)^2 + alpha * integral (f''')^2 dx
// with alpha = rho * (wavelength / 2 pi)^6, rho = n / (xmax - xmin) the data
// density. For dense data the response to a sine of wavelength L is then
// 1 / (1 + (wavelength / L)^6): one half at the cutoff wavelength, close to
// 1 for longer waves, close to 0 for shorter ones, whatever the sampling
// rate. Straight lines come back unchanged.
//
// Everything that depends only on the abscissae (the grid and the factorised
// normal matrix, seven diagonals) is built here once; each Spline built on
// this base then costs one O(n) pass over its ordinates and an O(M) solve.
//
// Units: the abscissae and the wavelength share one unit (seconds for time
// series, metres for altitude profiles); nothing else carries a unit.
class SplineBase {
public:
    // Boundary conditions imposed at both ends of the node range.
    enum BoundaryCondition {
        BC_ZERO_VALUE = 0,      // f = 0
        BC_ZERO_SLOPE = 1,      // f' = 0
        BC_ZERO_CURVATURE = 2   // f'' = 0 (natural end)
    };

    // x: n abscissae, in any order; ties and small reversals are fine (the
    // domain is [min x, max x]). The array must stay alive while Splines are
    // built on this base. wavelength: cutoff wavelength in the unit of x
    // (> 0). bcType: one of BoundaryCondition. nodeCount: 0 chooses a node
    // spacing of about wavelength / 4 (the measured response is then 0.45
    // at the cutoff wavelength, 0.98 at twice and 0.01 at half of it); a
    // count >= 2 places that many nodes evenly over the domain. The number
    // of node intervals never exceeds 4 n + 64 (nodes finer than the data
    // add nothing but cost); where that bound applies, the curve is damped as
    // for a wavelength of four node spacings (the shortest the grid
    // resolves) in place of the shorter one asked for.
    //
    // ok() is false when no curve can be built: x absent or n < 2, fewer than
    // two distinct abscissae, a non-finite abscissa, a wavelength that is
    // not finite and positive, an unknown bcType, a nodeCount of 1 or below
    // 0, or a singular normal matrix.
    SplineBase(const double* x, int n, double wavelength, int bcType = BC_ZERO_CURVATURE,
               int nodeCount = 0);

    // The ordinates of the one spline a base may be built for: y (n values,
    // in the order of the abscissae, finite) less the line ym + slope (x - xm)
    // the spline takes out first (see Spline; unit of y, slope in unit of y
    // per unit of x).
    // With them come the abscissae's range (unit of x) and whether every
    // abscissa is finite, found in the walk that made the line, so that the
    // base needs no walk of its own for them.
    struct Ordinates {
        const double* y;
        double xm;
        double ym;
        double slope;
        double xMin;
        double xMax;
        bool xFinite;
        double line(double x) const { return ym + slope * (x - xm); }
    };
    // As above, for one spline only: the same walk over the data that adds
    // the matrix's entries also adds that spline's right-hand side (each
    // entry's sum in the order of the data, as a separate pass would add
    // it), which rhs receives over the extended coefficients c_-1 .. c_M+1
    // (M + 3 entries; meaningful only when ok). Saves the spline's own walk.
    SplineBase(const double* x, int n, double wavelength, int bcType, int nodeCount,
               const Ordinates& ordinates, std::vector<double>& rhs);
    virtual ~SplineBase();

    bool ok() const { return ok_; }

    const double* abscissae() const { return x_; }
    int pointCount() const { return n_; }
    double wavelength() const { return wavelength_; }
    // The wavelength the damping is set for (unit of x): the given one, or
    // four node spacings where the node bound applies.
    double effectiveWavelength() const { return effective_; }
    int boundaryCondition() const { return bc_; }

    // The node grid (meaningful when ok): first node (unit of x), spacing
    // (unit of x), number of intervals M (nodes = M + 1).
    double firstNode() const { return x0_; }
    double nodeSpacing() const { return dx_; }
    int intervalCount() const { return m_; }
    double domainMin() const { return x0_; }
    double domainMax() const { return x0_ + m_ * dx_; }

    // Scale of the data term in the normal equations (M / n).
    double dataScale() const { return scale_; }

    // The outer coefficients c_-1 and c_M+1 are eliminated by the boundary
    // condition: c_-1 = endA * c_0 + endB * c_1, and mirrored at the far
    // end c_M+1 = endA * c_M + endB * c_M-1.
    double endA() const { return endA_; }
    double endB() const { return endB_; }

    // Interval index k in [0, M-1] holding x and the local coordinate
    // t = (x - x0)/dx - k (within [0, 1] inside the domain).
    int locate(double x, double& t) const { return locate(x0_, dx_, m_, x, t); }
    // The same on the grid of first node x0 and spacing dx (unit of x) with
    // m intervals; below the grid (or NaN) k is 0, above it m - 1. (Inline,
    // as weights() below: every build and evaluation calls them per point.)
    // k is floor(u) held to [0, m - 1], u = (x - x0)/dx: for 1 <= u < m it is
    // u's integer part (truncation and floor agree there, and a conversion
    // costs less than floor), elsewhere floor and the bounds as they stand.
    static int locate(double x0, double dx, int m, double x, double& t)
    {
        const double u = (x - x0) / dx;
        if (u >= 1.0 && u < m) {
            const int k = static_cast<int>(u);
            t = u - k;
            return k;
        }
        double k = std::floor(u);
        if (!(k >= 0.0)) k = 0.0;  // also catches NaN
        if (k > m - 1) k = m - 1;
        t = u - k;
        return static_cast<int>(k);
    }

    // Solves the normal equations in place: rhs holds M + 1 entries (the
    // right-hand side for the reduced coefficients c_0 .. c_M on entry,
    // the coefficients on return). Only when ok.
    void solve(std::vector<double>& rhs) const;

    // Uniform cubic B-spline segment weights at local coordinate t for the
    // coefficients c_k-1 .. c_k+2 of interval k (de Boor, A Practical Guide
    // to Splines), and their derivatives with respect to t.
    static void weights(double t, double w[4])
    {
        const double s = 1.0 - t;
        const double t2 = t * t;
        const double t3 = t2 * t;
        w[0] = s * s * s / 6.0;
        w[1] = (3.0 * t3 - 6.0 * t2 + 4.0) / 6.0;
        w[2] = (-3.0 * t3 + 3.0 * t2 + 3.0 * t + 1.0) / 6.0;
        w[3] = t3 / 6.0;
    }
    static void weightSlopes(double t, double w[4])
    {
        const double s = 1.0 - t;
        const double t2 = t * t;
        w[0] = -0.5 * s * s;
        w[1] = 1.5 * t2 - 2.0 * t;
        w[2] = -1.5 * t2 + t + 0.5;
        w[3] = 0.5 * t2;
    }

private:
    void build(int nodeCount, const Ordinates* ordinates, std::vector<double>* rhs);
    // The data term of the normal equations, and with it (kWithRhs) the
    // right-hand side of ordinates into rhs.
    template <bool kWithRhs>
    void addData(const Ordinates* ordinates, double* rhs);
    void addExtended(int p, int q, double v);

    const double* x_;
    int n_;
    double wavelength_;
    double effective_;
    int bc_;
    bool ok_;
    double x0_;
    double dx_;
    int m_;
    double scale_;
    double endA_;
    double endB_;
    BandMatrix matrix_;
};
