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

// Banded LDL^T (Golub and Van Loan, Matrix Computations, section 4.3).
// The multiplier L(i, j), i > j, takes the place of A(j, i); D replaces the
// diagonal. O(size * w^2).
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
    const double limit = relativePivotLimit;

    for (int j = 0; j < size_; ++j) {
        double d = val(j, 0);
        for (int k = std::max(0, j - w_); k < j; ++k) {
            const double l = val(k, j - k);
            d -= l * l * val(k, 0);
        }
        if (!std::isfinite(d) || d <= limit) return false;
        ref(j, 0) = d;
        const int last = std::min(size_ - 1, j + w_);
        for (int i = j + 1; i <= last; ++i) {
            double s = val(j, i - j);
            for (int k = std::max(0, i - w_); k < j; ++k) s -= val(k, i - k) * val(k, j - k) * val(k, 0);
            ref(j, i - j) = s / d;
        }
    }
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
