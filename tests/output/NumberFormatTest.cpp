// The writers' to_chars formatting against snprintf over the formats the
// writers use and many values: exact rounding ties, values just off a tie,
// negative zero, large and tiny magnitudes, nan and inf, random bit patterns.

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "output/NumberFormat.h"

namespace {

std::string printed(const char* format, double value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string printed(const char* format, int value)
{
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

// Every double format of the CLASS, CSV and IXO writers, and a few more of
// the same shape.
const char* const kDoubleFormats[] = {
    "%.1f",   "%.2f",   "%.4f",    "%.5f",   "%6.1f",  " %6.1f", " %5.1f", " %4.1f",
    "%07.5f ", "%1.0f", "%7.6f",   "%8.2f",  "%7.1f",  " %7.2f", " %8.2f", " %11.6f",
    " %8.3f", " %7.3f", " %7.1f",  " %5.2f", "%05.2f", "%f",     "%.0f",   "%.f",
    "%012.4f", "x%3.2fy", "%.3f",  "%.9f",   "%.10f",
};

const char* const kIntFormats[] = {"%d", "%02d", "%04d", "%4d, ", " %2d", "%d ", "%02d:", "%07d"};

std::vector<double> values()
{
    std::vector<double> v = {0.0,     -0.0,     0.5,      1.5,      2.5,     -0.5,    -2.5,
                             0.05,    0.15,     0.25,     0.35,     -0.25,   0.125,   0.375,
                             2.675,   1.005,    -1.005,   -0.04,    -0.004,  -0.00004, 99.95,
                             999.95,  -999.0,   -999.0001, 9999.0,  99999.0, 1e15,    -1e15,
                             1e20,    1e300,    -1e300,   1e-300,   5e-324,  DBL_MAX, -DBL_MAX,
                             123456789.123456789, 0.999999, 9.9999995, 0.0000005, 0.0000015,
                             999999999.9999999, -999999999.5, 1e9, 999999999.99999994,
                             0.0000000005, 0.0000000015, 4503599627370496.5};
    v.push_back(std::numeric_limits<double>::quiet_NaN());
    v.push_back(-std::numeric_limits<double>::quiet_NaN());
    v.push_back(std::numeric_limits<double>::infinity());
    v.push_back(-std::numeric_limits<double>::infinity());
    // Exact ties at every precision up to 7: odd multiples of 2^-(p+1).
    for (int p = 0; p <= 7; ++p)
        for (int odd = 1; odd < 200; odd += 2) {
            const double tie = std::ldexp(odd, -(p + 1));
            v.push_back(tie);
            v.push_back(-tie);
            v.push_back(tie + 37.0);
            v.push_back(std::nextafter(tie, 0.0));
            v.push_back(std::nextafter(tie, 1.0));
        }
    // Values of sounding magnitudes and random doubles of any magnitude.
    std::mt19937_64 random(20240912u);
    std::uniform_real_distribution<double> sounding(-2000.0, 20000.0);
    for (int i = 0; i < 20000; ++i) v.push_back(sounding(random));
    // Magnitudes about the largest taken by the exact short path.
    std::uniform_real_distribution<double> large(-1.2e9, 1.2e9);
    for (int i = 0; i < 3000; ++i) v.push_back(large(random));
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t bits = random();
        double d;
        std::memcpy(&d, &bits, sizeof d);
        v.push_back(d);
    }
    return v;
}

TEST(NumberFormat, DoublesAsSnprintf)
{
    const std::vector<double> v = values();
    for (const char* format : kDoubleFormats) {
        const NumberFormat f(format);
        ASSERT_TRUE(f.supported()) << format;
        int differences = 0;
        for (double x : v) {
            const std::string expected = printed(format, x);
            if (f.format(x) != expected && ++differences <= 5)
                ADD_FAILURE() << format << " of " << printed("%.17g", x) << ": \"" << f.format(x)
                              << "\", snprintf \"" << expected << "\"";
        }
        EXPECT_EQ(differences, 0) << format;
    }
}

TEST(NumberFormat, IntsAsSnprintf)
{
    std::vector<int> v = {0, 1, -1, 7, -7, 42, -999, 1999, 2024, 99999, -100000, INT_MAX, INT_MIN};
    std::mt19937 random(7u);
    for (int i = 0; i < 5000; ++i) v.push_back(static_cast<int>(random()));
    for (const char* format : kIntFormats) {
        const NumberFormat f(format);
        ASSERT_TRUE(f.supported()) << format;
        for (int n : v) EXPECT_EQ(f.format(n), printed(format, n)) << format << " of " << n;
    }
}

// Each count of decimals put() takes (0 to 9, each with digit code of its
// own) with whole parts of every length from one digit to nine, at each
// power of ten and the doubles beside it, and scaled values about 2^32 (where
// the whole part's digits change from 64-bit to 32-bit divisions), padded
// with blanks and zeros, signed and not.
TEST(NumberFormat, EveryDecimalCountAndWholeLengthAsSnprintf)
{
    int put = 0;
    for (int p = 0; p <= 9; ++p) {
        std::vector<double> v;
        for (double ten = 1.0; ten <= 1e9; ten *= 10.0)
            for (double x : {ten, std::nextafter(ten, 0.0), std::nextafter(ten, 2e9), ten * 0.7 + 0.3})
                v.insert(v.end(), {x, -x, x / 1000.0});
        const double scale = std::pow(10.0, p);
        for (double x : {4294967295.0, 4294967296.0, 4294967297.0, 8589934591.5})
            v.insert(v.end(), {x / scale, -x / scale, std::nextafter(x / scale, 0.0)});
        for (const std::string& format :
             {"%." + std::to_string(p) + "f", " %012." + std::to_string(p) + "f;",
              "%15." + std::to_string(p) + "f"}) {
            const NumberFormat f(format);
            for (double x : v) {
                std::string field(f.room(), '#');
                char* end = f.put(field.data(), x);
                const std::string expected = printed(format.c_str(), x);
                EXPECT_EQ(f.format(x), expected) << format << " of " << printed("%.17g", x);
                if (!end)
                    continue;
                ++put;
                EXPECT_EQ(std::string(field.data(), end), expected)
                    << format << " put " << printed("%.17g", x);
            }
        }
    }
    // Nearly every value is below 1e9 and so put in place.
    EXPECT_GT(put, 10 * 3 * 100);
}

// Random formats of the taken shape (prefix, '0' flag, width, precision,
// suffix) over random values, through both ways of writing a field: the text
// appended to a string and the field put in place, which must stay within
// the room the format gives and be taken for every value the exact rounding
// takes.
TEST(NumberFormat, RandomFormatsAsSnprintf)
{
    std::mt19937_64 random(20261218u);
    std::vector<double> v = values();
    std::shuffle(v.begin(), v.end(), random);
    v.resize(4000);
    const char affixes[] = " ,;x:|ab";
    int put = 0;
    int formats = 0;
    for (int k = 0; k < 600; ++k) {
        std::string format;
        for (int i = static_cast<int>(random() % 4); i > 0; --i)
            format += affixes[random() % (sizeof affixes - 1)];
        format += '%';
        if (random() % 3 == 0)
            format += '0';
        if (random() % 4 != 0)
            format += std::to_string(1 + random() % 30);
        if (random() % 6 != 0)
            format += '.' + std::to_string(random() % 13);
        format += 'f';
        for (int i = static_cast<int>(random() % 3); i > 0; --i)
            format += affixes[random() % (sizeof affixes - 1)];
        const NumberFormat f(format);
        ASSERT_TRUE(f.supported()) << format;
        ++formats;
        int differences = 0;
        for (double x : v) {
            const std::string expected = printed(format.c_str(), x);
            if (f.format(x) != expected && ++differences <= 3)
                ADD_FAILURE() << format << " of " << printed("%.17g", x) << ": \"" << f.format(x)
                              << "\", snprintf \"" << expected << "\"";
            // Guard characters after the room.
            std::string field(f.room() + 8, '#');
            char* end = f.put(field.data(), x);
            if (!end)
                continue;
            ++put;
            const std::string written(field.data(), end);
            if (written != expected && ++differences <= 3)
                ADD_FAILURE() << format << " put " << printed("%.17g", x) << ": \"" << written
                              << "\", snprintf \"" << expected << "\"";
            EXPECT_EQ(field.substr(f.room()), std::string(8, '#')) << format;
        }
        EXPECT_EQ(differences, 0) << format;
    }
    // The fields put in place were most of them (not only the slow way).
    EXPECT_GT(put, formats * 1000);
}

// Formats of other shapes are passed to snprintf whole.
TEST(NumberFormat, OtherFormatsAsSnprintf)
{
    const char* const doubles[] = {"%+.2f", "%g", "%-8.2f", "%e", "%.2f%%", "% .1f", "%5.1lf"};
    for (const char* format : doubles) {
        EXPECT_FALSE(NumberFormat(format).supported()) << format;
        for (double x : {0.0, -1.25, 12345.678})
            EXPECT_EQ(NumberFormat::formatDouble(format, x), printed(format, x)) << format;
    }
    const char* const ints[] = {"%+d", "%-4d|", "%x", "%.3d"};
    for (const char* format : ints) {
        EXPECT_FALSE(NumberFormat(format).supported()) << format;
        for (int n : {0, -12, 255})
            EXPECT_EQ(NumberFormat::formatInt(format, n), printed(format, n)) << format;
    }
    // No conversion, or the wrong kind: nothing, as the checked snprintf
    // helpers give.
    EXPECT_EQ(NumberFormat::formatDouble("%d", 1.0), "");
    EXPECT_EQ(NumberFormat::formatInt("%.1f", 1), "");
    EXPECT_EQ(NumberFormat::formatDouble("plain", 1.0), "");
}

}  // namespace
