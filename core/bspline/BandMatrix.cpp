#include "bspline/BandMatrix.h"

#include <algorithm>
#include <cmath>

BandMatrix::BandMatrix() : size_(0), w_(0), factored_(false) {}

BandMatrix::BandMatrix(int size, int halfBandwidth)
    : size_(std::max(size, 0)), w_(std::max(halfBandwidth, 0)), factored_(false),
      a_(static_cast<std::size_t>(std::max(size, 0)) * (std::max(halfBandwidth, 0) + 1), 0.0) {}

BandMatrix::~BandMatrix() = default;

double BandMatrix::get(int i, int j) const
{
    if (i > j) std::swap(i, j);
    if (i < 0 || j >= size_ || j - i > w_) return 0.0;
    return val(i, j - i);
}

namespace {

// Banded LDL^T (Golub and Van Loan, Matrix Computations, section 4.3) of the
// upper band a (row i at a + i * (w + 1)), in place. The multiplier L(i, j),
// i > j, takes the place of A(j, i); D replaces the diagonal. O(size * w^2).
// kFixedWidth > 0 fixes w at compile time (the spline's band, w = 3, whose
// short inner loops the compiler then unrolls); 0 takes it from width.
template <int kFixedWidth>
bool factorBand(double* a, int size, int width, double limit)
{
    const int w = kFixedWidth > 0 ? kFixedWidth : width;
    const std::size_t stride = static_cast<std::size_t>(w) + 1;
    for (int j = 0; j < size; ++j) {
        double* const rj = a + j * stride;
        double d = rj[0];
        for (int k = std::max(0, j - w); k < j; ++k) {
            const double* const rk = a + k * stride;
            const double l = rk[j - k];
            d -= l * l * rk[0];
        }
        if (!std::isfinite(d) || d <= limit) return false;
        rj[0] = d;
        const int last = std::min(size - 1, j + w);
        for (int i = j + 1; i <= last; ++i) {
            double s = rj[i - j];
            for (int k = std::max(0, i - w); k < j; ++k) {
                const double* const rk = a + k * stride;
                s -= rk[i - k] * rk[j - k] * rk[0];
            }
            rj[i - j] = s / d;
        }
    }
    return true;
}

}  // namespace

bool BandMatrix::factor(double relativePivotLimit)
{
    factored_ = false;
    if (size_ == 0) return false;
    // Equilibrate: A' = S A S with S = diag(1 / sqrt(A_ii)).
    scale_.assign(size_, 0.0);
    for (int i = 0; i < size_; ++i) {
        const double d = val(i, 0);
        if (!std::isfinite(d) || !(d > 0.0)) return false;
        scale_[i] = 1.0 / std::sqrt(d);
    }
    for (int i = 0; i < size_; ++i) {
        const int last = std::min(size_ - 1, i + w_);
        for (int j = i; j <= last; ++j) ref(i, j - i) *= scale_[i] * scale_[j];
    }
    const bool ok = w_ == 3 ? factorBand<3>(a_.data(), size_, w_, relativePivotLimit)
                            : factorBand<0>(a_.data(), size_, w_, relativePivotLimit);
    if (!ok) return false;
    factored_ = true;
    return true;
}

void BandMatrix::solve(double* b) const
{
    if (!factored_ || b == nullptr) return;
    // Scaled system (S A S)(S^-1 x) = S b.
    for (int i = 0; i < size_; ++i) b[i] *= scale_[i];
    // L z = b
    for (int i = 0; i < size_; ++i) {
        double s = b[i];
        for (int k = std::max(0, i - w_); k < i; ++k) s -= val(k, i - k) * b[k];
        b[i] = s;
    }
    // D y = z
    for (int i = 0; i < size_; ++i) b[i] /= val(i, 0);
    // L^T x = y
    for (int i = size_ - 1; i >= 0; --i) {
        double s = b[i];
        const int last = std::min(size_ - 1, i + w_);
        for (int k = i + 1; k <= last; ++k) s -= val(i, k - i) * b[k];
        b[i] = s;
    }
    for (int i = 0; i < size_; ++i) b[i] *= scale_[i];
}
