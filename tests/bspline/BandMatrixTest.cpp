#include "bspline/BandMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A x = b for a random-looking SPD band matrix, against the product A x.
TEST(BandMatrix, SolvesBandedSystem)
{
    const int n = 40;
    BandMatrix a(n, 3);
    for (int i = 0; i < n; ++i) {
        a.add(i, i, 10.0 + (i % 5));
        for (int d = 1; d <= 3 && i + d < n; ++d) a.add(i + d, i, 1.0 / (d + 1) + 0.1 * ((i * d) % 3));
    }
    std::vector<double> x(n);
    for (int i = 0; i < n; ++i) x[i] = std::sin(0.3 * i) + 0.01 * i;
    std::vector<double> b(n, 0.0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) b[i] += a.get(i, j) * x[j];
    EXPECT_EQ(a.get(0, 5), 0.0);  // outside the band
    ASSERT_TRUE(a.factor(1e-12));
    a.solve(b.data());
    for (int i = 0; i < n; ++i) EXPECT_NEAR(b[i], x[i], 1e-12) << i;
}

// Rows of very different weight do not count as singular.
TEST(BandMatrix, BadlyScaledButRegularIsFactored)
{
    BandMatrix a(3, 1);
    a.add(0, 0, 1e20);
    a.add(1, 1, 1.0);
    a.add(2, 2, 1e-20);
    a.add(0, 1, 1e9);
    ASSERT_TRUE(a.factor(1e-12));
    std::vector<double> b{1e20, 1.0, 1e-20};
    a.solve(b.data());
    // Solution of the scaled system: x0 + 1e-11 x1 = 1 etc.
    EXPECT_NEAR(b[2], 1.0, 1e-12);
    EXPECT_NEAR(b[0] * 1e20 + 1e9 * b[1], 1e20, 1e8);
}

TEST(BandMatrix, SingularIsRefused)
{
    // [1 1; 1 1]
    BandMatrix a(2, 1);
    a.add(0, 0, 1.0);
    a.add(1, 1, 1.0);
    a.add(0, 1, 1.0);
    EXPECT_FALSE(a.factor(1e-12));
    EXPECT_FALSE(a.isFactored());

    BandMatrix zeroDiagonal(2, 1);
    zeroDiagonal.add(0, 0, 1.0);
    EXPECT_FALSE(zeroDiagonal.factor(1e-12));

    BandMatrix empty;
    EXPECT_FALSE(empty.factor(1e-12));
}

// The factorisation of the spline's band (w = 3) has loops of its own; the
// same matrix held in a wider band (w = 4, its outer diagonal zero) goes the
// general way. Both give the same solution bit for bit (a zero multiplier
// adds nothing), for a small system, one of the spline's size and a badly
// scaled one.
TEST(BandMatrix, SplinesBandSolvesAsAWiderBandDoes)
{
    for (const int n : {5, 40, 2500}) {
        for (const double spread : {1.0, 1e8}) {
            BandMatrix narrow(n, 3);
            BandMatrix wide(n, 4);
            // S M S: M diagonally dominant, S the rows' weights.
            const auto weight = [spread](int i) { return 1.0 + spread * ((i * 7) % 11) / 10.0; };
            for (int i = 0; i < n; ++i) {
                const double diag = weight(i) * weight(i) * (12.0 + std::sin(0.7 * i));
                narrow.add(i, i, diag);
                wide.add(i, i, diag);
                for (int d = 1; d <= 3 && i + d < n; ++d) {
                    const double v = weight(i) * weight(i + d) * (1.0 / (d + 1) + 0.3 * std::cos(1.3 * i + d));
                    narrow.add(i, i + d, v);
                    wide.add(i, i + d, v);
                }
            }
            ASSERT_TRUE(narrow.factor(1e-12)) << n;
            ASSERT_TRUE(wide.factor(1e-12)) << n;
            std::vector<double> a(n), b(n);
            for (int i = 0; i < n; ++i) a[i] = b[i] = std::sin(0.11 * i) + 0.5;
            narrow.solve(a.data());
            wide.solve(b.data());
            int differing = 0;
            for (int i = 0; i < n; ++i)
                if (std::memcmp(&a[i], &b[i], sizeof a[i]) != 0) ++differing;
            EXPECT_EQ(differing, 0) << n << " unknowns, spread " << spread;
            // A real solve: not the right-hand side handed back.
            EXPECT_NE(a[n / 2], std::sin(0.11 * (n / 2)) + 0.5);
        }
    }
}

}  // namespace
