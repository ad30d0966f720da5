#include "bspline/Spline.h"
#include "bspline/SplineBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;

struct Samples {
    std::vector<double> x;
    std::vector<double> y;
};

// Evenly sampled sine of the given wavelength and phase over [0, span].
Samples sine(double wavelength, double dt, double span, double phase)
{
    Samples s;
    const int n = static_cast<int>(span / dt) + 1;
    for (int i = 0; i < n; ++i) {
        const double x = i * dt;
        s.x.push_back(x);
        s.y.push_back(std::sin(2.0 * kPi * x / wavelength + phase));
    }
    return s;
}

// Amplitude of the component of wavelength L in the smoothed series, by
// least squares on sine and cosine, over the interior only (two cutoff
// wavelengths plus one wave away from either end).
double measuredAmplitude(const Samples& s, const Spline& spline, double wavelength, double cutoff)
{
    const double lo = s.x.front() + 2.0 * cutoff + wavelength;
    const double hi = s.x.back() - 2.0 * cutoff - wavelength;
    double ss = 0, cc = 0, sc = 0, fs = 0, fc = 0;
    for (double x : s.x) {
        if (x < lo || x > hi) continue;
        const double f = spline.evaluate(x);
        const double si = std::sin(2.0 * kPi * x / wavelength);
        const double co = std::cos(2.0 * kPi * x / wavelength);
        ss += si * si;
        cc += co * co;
        sc += si * co;
        fs += f * si;
        fc += f * co;
    }
    const double det = ss * cc - sc * sc;
    const double a = (fs * cc - fc * sc) / det;
    const double b = (fc * ss - fs * sc) / det;
    return std::hypot(a, b);
}

struct ResponseCase {
    const char* name;
    double ratio;   // wavelength of the sine / cutoff wavelength
    double dt;      // sampling interval (s)
    double phase;   // rad
    double minAmp;
    double maxAmp;
};

class SplineResponse : public ::testing::TestWithParam<ResponseCase> {};

TEST_P(SplineResponse, AmplitudeOfSineIsDampedByWavelength)
{
    const ResponseCase& c = GetParam();
    const double cutoff = 10.0;
    const double wavelength = c.ratio * cutoff;
    const Samples s = sine(wavelength, c.dt, 1500.0, c.phase);
    SplineBase base(s.x.data(), static_cast<int>(s.x.size()), cutoff, 2, 0);
    Spline spline(base, s.y.data());
    ASSERT_TRUE(spline.ok());
    const double amp = measuredAmplitude(s, spline, wavelength, cutoff);
    EXPECT_GE(amp, c.minAmp) << c.name;
    EXPECT_LE(amp, c.maxAmp) << c.name;
}

// The response does not depend on the sampling rate or the phase; it falls
// to about one half at the cutoff wavelength.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplineResponse,
    ::testing::Values(ResponseCase{"four_cutoffs_2Hz", 4.0, 0.5, 0.0, 0.9, 1.01},
                      ResponseCase{"four_cutoffs_4Hz_shifted", 4.0, 0.25, 1.1, 0.9, 1.01},
                      ResponseCase{"twice_cutoff", 2.0, 0.5, 0.3, 0.9, 1.01},
                      ResponseCase{"cutoff_sine", 1.0, 0.5, 0.0, 0.3, 0.7},
                      ResponseCase{"cutoff_cosine", 1.0, 0.25, kPi / 2, 0.3, 0.7},
                      ResponseCase{"half_cutoff_1Hz", 0.5, 1.0, 0.0, 0.0, 0.1},
                      ResponseCase{"half_cutoff_4Hz_cosine", 0.5, 0.25, kPi / 2, 0.0, 0.1},
                      ResponseCase{"third_cutoff", 0.3, 0.25, 0.7, 0.0, 0.1}),
    [](const ::testing::TestParamInfo<ResponseCase>& info) { return std::string(info.param.name); });

TEST(Spline, SlopeOfLongSineIsItsDerivative)
{
    const double cutoff = 10.0;
    const double wavelength = 8.0 * cutoff;
    const Samples s = sine(wavelength, 0.5, 1000.0, 0.0);
    SplineBase base(s.x.data(), static_cast<int>(s.x.size()), cutoff);
    Spline spline(base, s.y.data());
    ASSERT_TRUE(spline.ok());
    const double k = 2.0 * kPi / wavelength;
    for (double x = 100.0; x < 900.0; x += 7.3) EXPECT_NEAR(spline.slope(x), k * std::cos(k * x), 0.01 * k) << x;
}

// A straight line is in the null space of the penalty and meets the natural
// end condition: it comes back exactly, with its slope, however the
// abscissae are ordered, and continues as itself beyond the data.
struct LineCase {
    const char* name;
    std::vector<double> x;
    double wavelength;
};

class SplineLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SplineLine, ComesBackAsItself)
{
    const LineCase& c = GetParam();
    const double a = 1013.25;
    const double b = -0.11;
    std::vector<double> y;
    for (double x : c.x) y.push_back(a + b * x);
    SplineBase base(c.x.data(), static_cast<int>(c.x.size()), c.wavelength);
    Spline spline(base, y.data());
    ASSERT_TRUE(spline.ok()) << c.name;
    const double lo = *std::min_element(c.x.begin(), c.x.end());
    const double hi = *std::max_element(c.x.begin(), c.x.end());
    for (int i = 0; i <= 50; ++i) {
        const double x = lo - 5.0 + (hi - lo + 10.0) * i / 50.0;
        EXPECT_NEAR(spline.evaluate(x), a + b * x, 1e-8) << c.name << " x=" << x;
        EXPECT_NEAR(spline.slope(x), b, 1e-9) << c.name << " x=" << x;
    }
}

std::vector<double> evenX(int n, double dt)
{
    std::vector<double> x;
    for (int i = 0; i < n; ++i) x.push_back(i * dt);
    return x;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineLine,
    ::testing::Values(LineCase{"even", evenX(2001, 0.5), 10.0},
                      LineCase{"two_points", {0.0, 3.0}, 10.0},
                      LineCase{"two_points_far_apart", {-400.0, 600.0}, 1.0},
                      LineCase{"ties_and_reversals", {0, 1, 1, 2, 1.5, 3, 4, 4, 4, 3.8, 6, 7, 9, 8.5, 12}, 4.0},
                      LineCase{"descending", {50, 40, 30, 20, 10, 0}, 15.0},
                      LineCase{"gap", {0, 1, 2, 3, 4, 5, 400, 401, 402, 403}, 2.0}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

TEST(Spline, StepOvershootStaysBounded)
{
    const double cutoff = 10.0;
    Samples s;
    for (int i = 0; i <= 2000; ++i) {
        s.x.push_back(i * 0.25);
        s.y.push_back(s.x.back() < 250.0 ? 0.0 : 1.0);
    }
    SplineBase base(s.x.data(), static_cast<int>(s.x.size()), cutoff);
    Spline spline(base, s.y.data());
    ASSERT_TRUE(spline.ok());
    double hi = -1e9;
    double lo = 1e9;
    for (double x : s.x) {
        hi = std::max(hi, spline.evaluate(x));
        lo = std::min(lo, spline.evaluate(x));
    }
    EXPECT_LT(hi, 1.1);
    EXPECT_GT(lo, -0.1);
    // The step is smoothed, not interpolated: half way up at the step, and
    // back to its levels a few cutoff wavelengths away.
    EXPECT_NEAR(spline.evaluate(250.0), 0.5, 0.1);
    EXPECT_LT(spline.evaluate(248.0), 0.4);
    EXPECT_GT(spline.evaluate(252.0), 0.6);
    EXPECT_NEAR(spline.evaluate(200.0), 0.0, 0.01);
    EXPECT_NEAR(spline.evaluate(300.0), 1.0, 0.01);
}

TEST(Spline, OrderOfAbscissaeDoesNotMatter)
{
    std::mt19937 rng(7);
    std::normal_distribution<double> noise(0.0, 0.3);
    Samples s;
    for (int i = 0; i < 600; ++i) {
        // Altitudes that repeat and step back a little, as from a sonde
        // swinging under its balloon.
        const double z = 5.0 * i + ((i % 7 == 3) ? -8.0 : 0.0);
        s.x.push_back(z);
        s.y.push_back(15.0 - 0.0065 * z + noise(rng));
    }
    s.x.push_back(s.x[100]);
    s.y.push_back(s.y[100] + 0.2);
    SplineBase base(s.x.data(), static_cast<int>(s.x.size()), 100.0);
    Spline spline(base, s.y.data());
    ASSERT_TRUE(spline.ok());

    std::vector<int> order(s.x.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::shuffle(order.begin(), order.end(), rng);
    Samples t;
    for (int i : order) {
        t.x.push_back(s.x[i]);
        t.y.push_back(s.y[i]);
    }
    SplineBase base2(t.x.data(), static_cast<int>(t.x.size()), 100.0);
    Spline shuffled(base2, t.y.data());
    ASSERT_TRUE(shuffled.ok());
    for (double z = 0.0; z < 3000.0; z += 13.0) {
        EXPECT_NEAR(spline.evaluate(z), shuffled.evaluate(z), 1e-9);
        EXPECT_NEAR(spline.slope(z), shuffled.slope(z), 1e-12);
        // The noise is damped and the lapse rate recovered.
        EXPECT_NEAR(spline.evaluate(z), 15.0 - 0.0065 * z, 0.3);
    }
}

TEST(Spline, FewPointsWithinOneWavelengthGiveTheLeastSquaresLine)
{
    // One node interval with natural ends: the curve is the regression line.
    const std::vector<double> x{0.0, 1.0, 2.0};
    const std::vector<double> y{0.0, 1.0, 0.0};
    SplineBase base(x.data(), 3, 10.0);
    Spline spline(base, y.data());
    ASSERT_TRUE(spline.ok());
    EXPECT_EQ(base.intervalCount(), 1);
    for (double v : {0.0, 0.5, 1.0, 2.0}) {
        EXPECT_NEAR(spline.evaluate(v), 1.0 / 3.0, 1e-12);
        EXPECT_NEAR(spline.slope(v), 0.0, 1e-12);
    }
}

TEST(SplineBase, NodeCountZeroSpacesNodesAQuarterWavelength)
{
    const std::vector<double> x = evenX(1001, 1.0);
    SplineBase base(x.data(), 1001, 10.0, 2, 0);
    ASSERT_TRUE(base.ok());
    EXPECT_EQ(base.intervalCount(), 400);
    EXPECT_DOUBLE_EQ(base.nodeSpacing(), 2.5);
    EXPECT_DOUBLE_EQ(base.domainMin(), 0.0);
    EXPECT_DOUBLE_EQ(base.domainMax(), 1000.0);

    SplineBase given(x.data(), 1001, 10.0, 2, 11);
    ASSERT_TRUE(given.ok());
    EXPECT_EQ(given.intervalCount(), 10);

    EXPECT_DOUBLE_EQ(base.effectiveWavelength(), 10.0);

    // Far finer nodes than data are not made; the damping follows the grid.
    SplineBase tiny(x.data(), 1001, 1e-9, 2, 0);
    ASSERT_TRUE(tiny.ok());
    EXPECT_EQ(tiny.intervalCount(), 4 * 1001 + 64);
    EXPECT_DOUBLE_EQ(tiny.effectiveWavelength(), 4.0 * tiny.nodeSpacing());
}

// Each boundary condition holds at both ends of the domain.
// Measured at an end x, with inward direction dir (+1 or -1).
struct EndCase {
    int bc;
    double (*measure)(const Spline&, double x, double dir);
};

double valueAt(const Spline& s, double x, double) { return s.evaluate(x); }
double slopeAt(const Spline& s, double x, double) { return s.slope(x); }
double curvatureAt(const Spline& s, double x, double dir)
{
    const double h = 1e-5;
    return (s.slope(x + dir * h) - s.slope(x)) / (dir * h);
}

TEST(SplineBase, BoundaryConditionsHoldAtBothEnds)
{
    // A parabola offset from zero: none of the conditions holds for the data.
    Samples s;
    for (int i = 0; i <= 200; ++i) {
        s.x.push_back(i * 0.5);
        s.y.push_back(5.0 + 0.01 * (s.x.back() - 30.0) * (s.x.back() - 30.0));
    }
    const EndCase cases[] = {{0, valueAt}, {1, slopeAt}, {2, curvatureAt}};
    for (const EndCase& c : cases) {
        SplineBase base(s.x.data(), static_cast<int>(s.x.size()), 5.0, c.bc, 0);
        Spline spline(base, s.y.data());
        ASSERT_TRUE(spline.ok()) << c.bc;
        const double lo = base.domainMin();
        const double hi = base.domainMax();
        EXPECT_NEAR(c.measure(spline, lo, 1.0), 0.0, 1e-3) << "bc " << c.bc;
        EXPECT_NEAR(c.measure(spline, hi, -1.0), 0.0, 1e-3) << "bc " << c.bc;
        // Away from the ends the curve follows the data.
        EXPECT_NEAR(spline.evaluate(50.0), s.y[100], 0.05) << "bc " << c.bc;
    }
    // The data itself has a non-zero value, slope and curvature at the ends.
    EXPECT_GT(std::fabs(s.y.front()), 1.0);
    EXPECT_GT(std::fabs(0.02 * (s.x.back() - 30.0)), 1.0);
}

struct FailureCase {
    const char* name;
    std::vector<double> x;
    std::vector<double> y;
    double wavelength;
    int bc;
    int nodes;
    bool baseOk;  // the failure is in the ordinates only
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

class SplineFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SplineFailure, IsReportedByTheOkFlag)
{
    const FailureCase& c = GetParam();
    SplineBase base(c.x.empty() ? nullptr : c.x.data(), static_cast<int>(c.x.size()), c.wavelength, c.bc,
                    c.nodes);
    EXPECT_EQ(base.ok(), c.baseOk);
    Spline spline(base, c.y.empty() ? nullptr : c.y.data());
    EXPECT_FALSE(spline.ok());
    EXPECT_TRUE(std::isnan(spline.evaluate(1.0)));
    EXPECT_EQ(spline.slope(1.0), 0.0);
    // The spline on a base of its own fails alike.
    Spline alone(c.x.empty() ? nullptr : c.x.data(), c.y.empty() ? nullptr : c.y.data(),
                 static_cast<int>(c.x.size()), c.wavelength, c.bc, c.nodes);
    EXPECT_FALSE(alone.ok());
    EXPECT_TRUE(std::isnan(alone.evaluate(1.0)));
    EXPECT_EQ(alone.slope(1.0), 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineFailure,
    ::testing::Values(FailureCase{"no_points", {}, {}, 10.0, 2, 0, false},
                      FailureCase{"one_point", {1.0}, {2.0}, 10.0, 2, 0, false},
                      FailureCase{"one_distinct_abscissa", {3.0, 3.0, 3.0}, {1.0, 2.0, 3.0}, 10.0, 2, 0, false},
                      FailureCase{"zero_wavelength", {0, 1, 2}, {1, 2, 3}, 0.0, 2, 0, false},
                      FailureCase{"negative_wavelength", {0, 1, 2}, {1, 2, 3}, -5.0, 2, 0, false},
                      FailureCase{"nan_wavelength", {0, 1, 2}, {1, 2, 3}, kNaN, 2, 0, false},
                      FailureCase{"infinite_wavelength", {0, 1, 2}, {1, 2, 3}, kInf, 2, 0, false},
                      FailureCase{"nan_abscissa", {0, kNaN, 2}, {1, 2, 3}, 10.0, 2, 0, false},
                      FailureCase{"infinite_abscissa", {0, 1, kInf}, {1, 2, 3}, 10.0, 2, 0, false},
                      FailureCase{"nan_abscissa_zero_value", {0, 1, kNaN, 3}, {1, 2, 3, 4}, 10.0, 0, 0, false},
                      FailureCase{"infinite_abscissa_zero_slope", {-kInf, 1, 2, 3}, {1, 2, 3, 4}, 10.0, 1, 0, false},
                      FailureCase{"nan_ordinate", {0, 1, 2}, {1, kNaN, 3}, 10.0, 2, 0, true},
                      FailureCase{"infinite_ordinate", {0, 1, 2}, {-kInf, 2, 3}, 10.0, 2, 0, true},
                      FailureCase{"no_ordinates", {0, 1, 2}, {}, 10.0, 2, 0, true},
                      FailureCase{"unknown_boundary_condition", {0, 1, 2}, {1, 2, 3}, 10.0, 3, 0, false},
                      FailureCase{"one_node", {0, 1, 2}, {1, 2, 3}, 10.0, 2, 1, false},
                      FailureCase{"negative_node_count", {0, 1, 2}, {1, 2, 3}, 10.0, 2, -4, false},
                      // Zero value at both ends with data only at the ends:
                      // the parabola through the ends is unconstrained.
                      FailureCase{"singular_matrix", {0, 0, 10, 10}, {1, 2, 3, 4}, 100.0, 0, 0, false}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

TEST(Spline, NonFiniteArgumentGivesNaN)
{
    const std::vector<double> x{0, 1, 2, 3};
    const std::vector<double> y{1, 2, 3, 4};
    SplineBase base(x.data(), 4, 10.0);
    Spline spline(base, y.data());
    ASSERT_TRUE(spline.ok());
    EXPECT_TRUE(std::isnan(spline.evaluate(kNaN)));
    EXPECT_TRUE(std::isnan(spline.slope(kNaN)));
    EXPECT_TRUE(std::isnan(spline.evaluate(kInf)));
    EXPECT_TRUE(std::isnan(spline.slope(-kInf)));
}

TEST(Spline, MillionPointsAreSmoothed)
{
    const int n = 1000000;
    Samples s;
    s.x.reserve(n);
    s.y.reserve(n);
    for (int i = 0; i < n; ++i) {
        const double x = i * 0.25;
        s.x.push_back(x);
        // A slow trend plus a 2-s wiggle far below the 10-s cutoff.
        s.y.push_back(1000.0 - 0.002 * x + 0.5 * std::sin(2.0 * kPi * x / 2.0));
    }
    SplineBase base(s.x.data(), n, 10.0);
    Spline spline(base, s.y.data());
    ASSERT_TRUE(spline.ok());
    for (double x = 1000.0; x < 240000.0; x += 9871.3) {
        EXPECT_NEAR(spline.evaluate(x), 1000.0 - 0.002 * x, 0.01) << x;
        EXPECT_NEAR(spline.slope(x), -0.002, 0.002) << x;
    }
}

}  // namespace

namespace {

// Data gaps many node intervals long keep the fit at the data and give a
// finite bridge inside the gap (the smoothest one matching the data's ends,
// never further out than the steepest data slope carries it over the gap).
TEST(Spline, LongGapStaysBoundedAndFitsTheData)
{
    for (double gap : {300.0, 3000.0}) {
        const double cutoff = 10.0;
        const double wavelength = 10.0 * cutoff;
        Samples s;
        for (double x = 0.0; x <= 200.0; x += 0.5) {
            s.x.push_back(x);
            s.y.push_back(500.0 + 3.0 * std::sin(2.0 * kPi * x / wavelength));
        }
        for (double x = 200.0 + gap; x <= 400.0 + gap; x += 0.5) {
            s.x.push_back(x);
            s.y.push_back(500.0 + 3.0 * std::sin(2.0 * kPi * x / wavelength));
        }
        SplineBase base(s.x.data(), static_cast<int>(s.x.size()), cutoff);
        Spline spline(base, s.y.data());
        ASSERT_TRUE(spline.ok()) << gap;
        EXPECT_DOUBLE_EQ(base.effectiveWavelength(), cutoff) << gap;
        for (std::size_t i = 0; i < s.x.size(); i += 7) {
            if (s.x[i] < 2 * cutoff || s.x[i] > 400.0 + gap - 2 * cutoff) continue;
            EXPECT_NEAR(spline.evaluate(s.x[i]), s.y[i], 0.05) << gap << " x=" << s.x[i];
        }
        for (double x = 200.0; x < 200.0 + gap; x += gap / 37.0) {
            EXPECT_TRUE(std::isfinite(spline.evaluate(x)));
            EXPECT_LT(std::fabs(spline.evaluate(x) - 500.0), 3.0 * 2.0 * kPi / wavelength * gap) << gap << " x=" << x;
        }
    }
}

}  // namespace

namespace {

// The spline on a base of its own (one walk for the matrix and the
// right-hand side) against a base and a spline built apart: the same bits
// everywhere, for every end condition, node rule and kind of abscissae.
struct OneWalkCase {
    const char* name;
    int bc;
    int nodes;
    double wavelength;
    double dx;        // mean spacing of the abscissae
    int shape;        // 0 even, 1 gaps and repeats, 2 shuffled, 3 around zero
};

void PrintTo(const OneWalkCase& c, std::ostream* os) { *os << c.name; }

class SplineOneWalk : public ::testing::TestWithParam<OneWalkCase> {};

Samples oneWalkSamples(const OneWalkCase& c)
{
    std::mt19937 rng(11);
    std::normal_distribution<double> noise(0.0, 0.4);
    Samples s;
    for (int i = 0; i < 3000; ++i) {
        double x = c.dx * i;
        if (c.shape == 1) {
            if (i > 1000 && i < 1400) continue;          // a gap of 40 wavelengths or so
            if (i % 11 == 5) x -= 1.5 * c.dx;            // steps back
        }
        if (c.shape == 3) x -= 1500.0 * c.dx;            // -0.0 among them below
        s.x.push_back(x == 0.0 && c.shape == 3 ? -0.0 : x);
        s.y.push_back(990.0 - 0.05 * x + 2.0 * std::sin(0.2 * x) + noise(rng));
    }
    if (c.shape == 1) {
        s.x.push_back(s.x[40]);
        s.y.push_back(s.y[40] + 1.0);
    }
    if (c.shape == 2) {
        std::vector<std::size_t> order(s.x.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng);
        Samples t;
        for (std::size_t i : order) {
            t.x.push_back(s.x[i]);
            t.y.push_back(s.y[i]);
        }
        s = t;
    }
    return s;
}

bool sameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(SplineOneWalk, GivesTheBitsOfABaseAndASplineBuiltApart)
{
    const OneWalkCase& c = GetParam();
    const Samples s = oneWalkSamples(c);
    const int n = static_cast<int>(s.x.size());
    const SplineBase base(s.x.data(), n, c.wavelength, c.bc, c.nodes);
    const Spline apart(base, s.y.data());
    const Spline alone(s.x.data(), s.y.data(), n, c.wavelength, c.bc, c.nodes);
    ASSERT_TRUE(apart.ok());
    ASSERT_TRUE(alone.ok());
    std::vector<double> at(s.x);
    for (int k = -2; k <= base.intervalCount() + 2; ++k) {
        const double node = base.firstNode() + k * base.nodeSpacing();
        at.push_back(node);
        at.push_back(std::nextafter(node, -kInf));
        at.push_back(std::nextafter(node, kInf));
        at.push_back(node + 0.37 * base.nodeSpacing());
    }
    at.push_back(base.domainMax());
    at.push_back(base.firstNode() - 1000.0);
    at.push_back(base.domainMax() + 1000.0);
    int differing = 0;
    for (double x : at) {
        if (!sameBits(apart.evaluate(x), alone.evaluate(x)) || !sameBits(apart.slope(x), alone.slope(x)))
            ++differing;
    }
    EXPECT_EQ(differing, 0) << "of " << at.size() << " places";
    // The curve smooths: it is not the data (a check that both splines are
    // real fits, not two equal failures).
    EXPECT_NE(alone.evaluate(s.x[n / 2]), s.y[n / 2]);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SplineOneWalk,
    ::testing::Values(OneWalkCase{"natural_even", 2, 0, 10.0, 0.5, 0},
                      OneWalkCase{"natural_gaps", 2, 0, 10.0, 0.5, 1},
                      OneWalkCase{"natural_shuffled", 2, 0, 25.0, 0.5, 2},
                      OneWalkCase{"natural_around_zero", 2, 0, 10.0, 0.25, 3},
                      OneWalkCase{"slope_gaps", 1, 0, 10.0, 0.5, 1},
                      OneWalkCase{"value_even", 0, 0, 10.0, 0.5, 0},
                      OneWalkCase{"natural_node_count", 2, 57, 10.0, 0.5, 1},
                      OneWalkCase{"natural_bounded_grid", 2, 0, 0.5, 7.0, 1},
                      OneWalkCase{"natural_one_interval", 2, 2, 10.0, 0.5, 0}),
    [](const ::testing::TestParamInfo<OneWalkCase>& info) { return std::string(info.param.name); });

// An interval index and local coordinate at and beside every node, the
// ends and beyond them: floor((x - x0)/dx) held to [0, M - 1], and t from it.
TEST(SplineBase, LocateIsTheFloorOfTheNodeCoordinateHeldToTheGrid)
{
    const std::vector<double> x = evenX(401, 0.3);
    const SplineBase base(x.data(), 401, 7.0);
    ASSERT_TRUE(base.ok());
    const int m = base.intervalCount();
    ASSERT_GT(m, 3);
    std::vector<double> at{kNaN, -kInf, kInf, -0.0, 0.0, -1e300, 1e300};
    for (int k = -3; k <= m + 3; ++k) {
        const double node = base.firstNode() + k * base.nodeSpacing();
        for (double v : {node, std::nextafter(node, -kInf), std::nextafter(node, kInf), node + 0.5 * base.nodeSpacing()})
            at.push_back(v);
    }
    int checked = 0;
    for (double v : at) {
        const double u = (v - base.firstNode()) / base.nodeSpacing();
        double k = std::floor(u);
        if (!(k >= 0.0)) k = 0.0;
        if (k > m - 1) k = m - 1;
        double t = -7.0;
        const int got = base.locate(v, t);
        EXPECT_EQ(got, static_cast<int>(k)) << v;
        const double want = u - k;
        if (std::isnan(want))
            EXPECT_TRUE(std::isnan(t)) << v;
        else
            EXPECT_TRUE(sameBits(t, want)) << v << ": " << t << " against " << want;
        ++checked;
    }
    EXPECT_GT(checked, 4 * m);
}

}  // namespace
