#include "bspline/SplineBase.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Pivots at or below this fraction of the largest diagonal entry mark the
// normal matrix as singular.
const double kPivotLimit = 1e-12;

// Node intervals allowed: four per data point and a few more. The bound
// applies only when the mean data spacing exceeds the cutoff wavelength
// (data that cannot resolve it), or to a corrupt, far-off abscissa.
const int kIntervalsPerPoint = 4;
const int kExtraIntervals = 64;

// Default node spacing as a fraction of the cutoff wavelength.
const double kNodeFraction = 0.25;

const double kPi = std::numbers::pi;

// Half-bandwidth of the normal matrix: a point's four coefficients couple
// neighbours up to three apart.
const int kHalfBandwidth = 3;

// A reduced coefficient index and its weight: the extended coefficient
// c_e (e = 0 .. M+2 for c_-1 .. c_M+1) is sum of weight * c_index.
struct Term {
    int index;
    double weight;
};

int termsOf(int e, int m, double a, double b, Term out[2])
{
    if (e == 0) {
        out[0] = {0, a};
        out[1] = {1, b};
        return 2;
    }
    if (e == m + 2) {
        out[0] = {m, a};
        out[1] = {m - 1, b};
        return 2;
    }
    out[0] = {e - 1, 1.0};
    return 1;
}

}  // namespace

SplineBase::SplineBase(const double* x, int n, double wavelength, int bcType, int nodeCount)
    : x_(x), n_(n), wavelength_(wavelength), effective_(wavelength), bc_(bcType), ok_(false), x0_(0.0), dx_(0.0), m_(0),
      scale_(0.0), endA_(0.0), endB_(0.0)
{
    build(nodeCount, nullptr, nullptr);
}

SplineBase::SplineBase(const double* x, int n, double wavelength, int bcType, int nodeCount,
                       const Ordinates& ordinates, std::vector<double>& rhs)
    : x_(x), n_(n), wavelength_(wavelength), effective_(wavelength), bc_(bcType), ok_(false), x0_(0.0), dx_(0.0), m_(0),
      scale_(0.0), endA_(0.0), endB_(0.0)
{
    build(nodeCount, &ordinates, &rhs);
}

SplineBase::~SplineBase() = default;

void SplineBase::solve(std::vector<double>& rhs) const
{
    if (!ok_ || static_cast<int>(rhs.size()) != m_ + 1) return;
    matrix_.solve(rhs.data());
}

// Adds v at (p, q) and (q, p), p <= q, of the normal matrix over the
// extended coefficients c_-1 .. c_M+1 (indices 0 .. M+2) to the reduced
// matrix over c_0 .. c_M, eliminating c_-1 and c_M+1 by the boundary
// condition (A_reduced = T' A T; only the corner rows change and the band
// keeps its seven diagonals).
void SplineBase::addExtended(int p, int q, double v)
{
    Term tp[2];
    Term tq[2];
    const int np = termsOf(p, m_, endA_, endB_, tp);
    const int nq = termsOf(q, m_, endA_, endB_, tq);
    for (int a = 0; a < np; ++a) {
        for (int b = 0; b < nq; ++b) {
            const int i = tp[a].index;
            const int j = tq[b].index;
            const double c = tp[a].weight * tq[b].weight * v;
            if (p == q) {
                if (i <= j) matrix_.add(i, j, c);
            } else {
                matrix_.add(i, j, i == j ? 2.0 * c : c);
            }
        }
    }
}

template <bool kWithRhs>
void SplineBase::addData(const Ordinates* ordinates, double* rhs)
{
    // The grid, the scale and the line in locals: the stores into the band
    // and the right-hand side would otherwise have them read again from
    // memory at every point.
    const double* const x = x_;
    const int n = n_;
    const double x0 = x0_;
    const double dx = dx_;
    const int m = m_;
    const double scale = scale_;
    const Ordinates ord = kWithRhs ? *ordinates : Ordinates{nullptr, 0.0, 0.0, 0.0, 0.0, 0.0, false};
    double* const band = matrix_.upperBand();
    // An interior interval k touches ten entries of the band: rows k-1+a at
    // offsets b-a (0 <= a <= b <= 3), kInteriorEntry[] places from row k-1's
    // first; and four of the right-hand side, k .. k+3. Consecutive points
    // mostly fall in one interval, so its entries are held in locals (held)
    // while they do, and written back before the points move on (or before
    // an end interval adds to the band directly): every entry still receives
    // the same additions in the same order.
    static constexpr int kInteriorEntry[10] = {0, 1, 2, 3, 4, 5, 6, 8, 9, 12};
    int held = -1;
    double entry[10];
    double right[4];
    const auto release = [&] {
        if (held < 0) return;
        double* const rows = band + static_cast<std::size_t>(held - 1) * (kHalfBandwidth + 1);
        for (int e = 0; e < 10; ++e) rows[kInteriorEntry[e]] = entry[e];
        if constexpr (kWithRhs)
            for (int a = 0; a < 4; ++a) rhs[held + a] = right[a];
        held = -1;
    };
    double w[4];
    for (int i = 0; i < n; ++i) {
        double t;
        const int k = locate(x0, dx, m, x[i], t);
        weights(t, w);
        if (k >= 1 && k <= m - 2) {
            // Interior interval: c_k-1 .. c_k+2 are reduced unknowns k-1 .. k+2,
            // all inside the band (rows k-1 .. k+2 < M + 1, offsets b - a <= 3).
            if (k != held) {
                release();
                const double* const rows = band + static_cast<std::size_t>(k - 1) * (kHalfBandwidth + 1);
                for (int e = 0; e < 10; ++e) entry[e] = rows[kInteriorEntry[e]];
                if constexpr (kWithRhs)
                    for (int a = 0; a < 4; ++a) right[a] = rhs[k + a];
                held = k;
            }
            int e = 0;
            for (int a = 0; a < 4; ++a) {
                const double sw = scale * w[a];
                for (int b = a; b < 4; ++b) entry[e++] += sw * w[b];
            }
            if constexpr (kWithRhs) {
                const double sy = scale * (ord.y[i] - ord.line(x[i]));
                for (int a = 0; a < 4; ++a) right[a] += w[a] * sy;
            }
        } else {
            release();
            for (int a = 0; a < 4; ++a)
                for (int b = a; b < 4; ++b) addExtended(k + a, k + b, scale * w[a] * w[b]);
            if constexpr (kWithRhs) {
                const double sy = scale * (ord.y[i] - ord.line(x[i]));
                for (int a = 0; a < 4; ++a) rhs[k + a] += w[a] * sy;
            }
        }
    }
    release();
}

void SplineBase::build(int nodeCount, const Ordinates* ordinates, std::vector<double>* rhs)
{
    if (x_ == nullptr || n_ < 2) return;
    if (!std::isfinite(wavelength_) || !(wavelength_ > 0.0)) return;
    switch (bc_) {
        // Outer coefficient from the end condition, with the B-spline end
        // values f = (c_-1 + 4 c_0 + c_1)/6, f' = (c_1 - c_-1)/(2 dx),
        // f'' = (c_-1 - 2 c_0 + c_1)/dx^2.
        case BC_ZERO_VALUE: endA_ = -4.0; endB_ = -1.0; break;
        case BC_ZERO_SLOPE: endA_ = 0.0; endB_ = 1.0; break;
        case BC_ZERO_CURVATURE: endA_ = 2.0; endB_ = -1.0; break;
        default: return;
    }
    if (nodeCount < 0 || nodeCount == 1) return;

    double lo = x_[0];
    double hi = x_[0];
    if (ordinates != nullptr) {
        if (!ordinates->xFinite) return;
        lo = ordinates->xMin;
        hi = ordinates->xMax;
    } else {
        for (int i = 0; i < n_; ++i) {
            const double v = x_[i];
            if (!std::isfinite(v)) return;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    const double span = hi - lo;
    if (!(span > 0.0) || !std::isfinite(span)) return;

    // Node intervals: spacing wavelength / 4 by default (at wavelength / 2 the
    // cutoff would sit at the grid's Nyquist wavelength and its response
    // would depend on the phase), bounded by the data.
    const double maxIntervals = static_cast<double>(kIntervalsPerPoint) * n_ + kExtraIntervals;
    double intervals = nodeCount == 0 ? std::ceil(span / (kNodeFraction * wavelength_)) : nodeCount - 1.0;
    if (!(intervals >= 1.0)) intervals = 1.0;
    const bool bounded = intervals > maxIntervals;
    if (bounded) intervals = maxIntervals;
    m_ = static_cast<int>(intervals);
    x0_ = lo;
    dx_ = span / m_;
    if (!(dx_ > 0.0)) return;
    // On a bounded grid the asked-for wavelength is not resolved; damp at the
    // shortest one that is, or intervals without data would be left with a
    // vanishing penalty and a singular matrix.
    if (bounded) effective_ = std::max(wavelength_, dx_ / kNodeFraction);

    // Normal equations, divided by the mean count of data per interval:
    //   (M/n) P + beta Q,  beta = (wavelength / (2 pi dx))^6,
    // P the Gram matrix of the basis at the data, Q the integral of the
    // products of third derivatives (in node units; the third derivatives
    // of the four segment weights are -1, 3, -3, 1). This is
    // alpha = rho (wavelength / 2 pi)^6 in the units of x (Ooyama 1987).
    scale_ = static_cast<double>(m_) / n_;
    const double beta = std::pow(effective_ / (2.0 * kPi * dx_), 6.0);
    matrix_ = BandMatrix(m_ + 1, kHalfBandwidth);
    if (ordinates != nullptr && rhs != nullptr) {
        rhs->assign(static_cast<std::size_t>(m_) + 3, 0.0);
        addData<true>(ordinates, rhs->data());
    } else {
        addData<false>(nullptr, nullptr);
    }
    // The penalty's ten entries per interval, the same for every interval.
    static const double d3[4] = {-1.0, 3.0, -3.0, 1.0};
    double penalty[4][4];
    for (int a = 0; a < 4; ++a)
        for (int b = a; b < 4; ++b) penalty[a][b] = beta * d3[a] * d3[b];
    double* const band = matrix_.upperBand();
    for (int k = 0; k < m_; ++k) {
        if (k >= 1 && k <= m_ - 2) {
            // Extended indices k .. k+3 are all inner ones: reduced k-1 .. k+2.
            double* const rows = band + static_cast<std::size_t>(k - 1) * (kHalfBandwidth + 1);
            for (int a = 0; a < 4; ++a) {
                double* const row = rows + a * (kHalfBandwidth + 1);
                for (int b = a; b < 4; ++b) row[b - a] += penalty[a][b];
            }
        } else {
            for (int a = 0; a < 4; ++a)
                for (int b = a; b < 4; ++b) addExtended(k + a, k + b, penalty[a][b]);
        }
    }
    ok_ = matrix_.factor(kPivotLimit);
}
