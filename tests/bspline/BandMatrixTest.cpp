#include "bspline/BandMatrix.h"

#include <gtest/gtest.h>

#include <cmath>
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

}  // namespace
