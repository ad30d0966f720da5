#pragma once

#include <utility>
#include <vector>

// A symmetric banded matrix of dimension size with half-bandwidth w
// (2w+1 diagonals), stored as its upper band: row i keeps the entries
// (i, i) .. (i, i+w). After factor() it holds the LDL^T factors of the
// matrix in place, and solve() solves A x = b in O(size * w).
// Memory O(size * (w+1)).
class BandMatrix {
public:
    BandMatrix();
    BandMatrix(int size, int halfBandwidth);
    virtual ~BandMatrix();

    int size() const { return size_; }

    // Entry (i, j) with |i - j| <= w, in either order; 0 outside the band.
    double get(int i, int j) const;
    // Adds v to entry (i, j) (and so to its mirror (j, i)); |i - j| <= w.
    // (Inline: a spline build adds ten entries per data point.)
    void add(int i, int j, double v)
    {
        if (i > j) std::swap(i, j);
        if (i < 0 || j >= size_ || j - i > w_) return;
        ref(i, j - i) += v;
    }
    // Adds v to entry (i, i + d) with 0 <= d <= w and i + d < size(), without
    // checking that (the spline build's inner loops, whose indices are in
    // the band by construction).
    void addUpper(int i, int d, double v) { ref(i, d) += v; }
    // The upper band itself, row after row: entry (i, i + d) is element
    // i * (w + 1) + d (for the spline build's inner loop, as addUpper).
    double* upperBand() { return a_.data(); }

    // LDL^T factorisation (root-free Cholesky) in place, of the matrix
    // scaled to a unit diagonal (Jacobi equilibration, so that rows of very
    // different weight lose no precision to each other). Returns false,
    // leaving the matrix unusable, when a diagonal entry is not finite and
    // positive or a pivot of the scaled matrix is not finite or not larger
    // than relativePivotLimit (the matrix is then singular or not positive
    // definite to working precision).
    bool factor(double relativePivotLimit);
    bool isFactored() const { return factored_; }

    // Solves A x = b in place (b has size() entries); only after a
    // successful factor().
    void solve(double* b) const;

private:
    double& ref(int i, int d) { return a_[static_cast<std::size_t>(i) * (w_ + 1) + d]; }
    double val(int i, int d) const { return a_[static_cast<std::size_t>(i) * (w_ + 1) + d]; }

    int size_;
    int w_;
    bool factored_;
    std::vector<double> a_;
    // 1 / sqrt(diagonal) of the matrix before factorisation.
    std::vector<double> scale_;
};
