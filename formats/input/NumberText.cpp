#include "input/NumberText.h"

#include <charconv>
#include <climits>
#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Skips white space and one sign; false when a second sign follows (no
// number then, as for strtod).
bool skipSpaceAndSign(const char*& p, const char* last, bool& negative)
{
    while (p < last && isSpace(*p))
        ++p;
    negative = false;
    if (p < last && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
        if (p < last && (*p == '+' || *p == '-'))
            return false;
    }
    return p < last;
}

// strtod in the "C" locale over a copy of the text: the rare out-of-range
// numbers, whose value from_chars does not give.
double cLocaleStrtod(const char* first, const char* last)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    const std::string copy(first, last);
    return strtod_l(copy.c_str(), nullptr, cLocale);
}

// The powers of ten a double holds exactly (5^22 < 2^53).
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = 22;
constexpr std::uint64_t kMostExactInteger = std::uint64_t(1) << 53;
constexpr int kMostMantissaDigits = 19;   // 10^19 - 1 fits 64 bits

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

}  // namespace

bool NumberText::decimalPrefix(const char* first, const char* last, double& value,
                               const char*& end)
{
    const char* p = first;
    const bool negative = p < last && *p == '-';
    if (p < last && (*p == '+' || *p == '-'))
        ++p;
    // The digits as one integer, leading zeros included: exact while there
    // are at most 19 of them (it wraps beyond, and is not used then).
    std::uint64_t mantissa = 0;
    const char* const intStart = p;
    for (; p < last; ++p) {
        const unsigned d = unsigned((unsigned char)*p) - '0';
        if (d > 9) break;
        mantissa = mantissa * 10 + d;
    }
    std::ptrdiff_t digits = p - intStart;
    std::ptrdiff_t fractionDigits = 0;
    if (p < last && *p == '.') {
        const char* const fracStart = ++p;
        for (; p < last; ++p) {
            const unsigned d = unsigned((unsigned char)*p) - '0';
            if (d > 9) break;
            mantissa = mantissa * 10 + d;
        }
        fractionDigits = p - fracStart;
        digits += fractionDigits;
    }
    if (digits == 0)
        return false;
    // An exponent only with its digits: "1e" and "1e+" are the number 1
    // followed by other text.
    int exponent = 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        const bool negativeExponent = q < last && *q == '-';
        if (q < last && (*q == '+' || *q == '-'))
            ++q;
        if (q < last && isDigit(*q)) {
            for (; q < last && isDigit(*q); ++q)
                if (exponent < 100000)   // beyond it only the long reading reads it
                    exponent = exponent * 10 + (*q - '0');
            if (negativeExponent)
                exponent = -exponent;
            p = q;
        }
    }
    end = p;
    const std::ptrdiff_t scale = exponent - fractionDigits;
    if (digits <= kMostMantissaDigits && mantissa <= kMostExactInteger &&
        scale >= -kMostExactPower && scale <= kMostExactPower) {
        const double m = double(mantissa);
        const double v = scale < 0 ? m / kExactPowersOfTen[-scale] : m * kExactPowersOfTen[scale];
        value = negative ? -v : v;
        return true;
    }
    const char* stop = nullptr;
    value = toDouble(first, p, stop);
    return true;
}

bool NumberText::wholeDecimal(const char* first, const char* last, double& value)
{
    double v = 0.0;
    const char* end = nullptr;
    if (!decimalPrefix(first, last, v, end) || end != last)
        return false;
    value = v;
    return true;
}

double NumberText::toDouble(const char* first, const char* last, const char*& end)
{
    end = first;
    const char* p = first;
    bool negative = false;
    if (!skipSpaceAndSign(p, last, negative))
        return 0.0;
    const char* digits = p;
    std::chars_format kind = std::chars_format::general;
    // "0x" introduces a hexadecimal number only when a hexadecimal digit
    // follows (after an optional point); "0xg" is the number 0.
    if (last - p >= 3 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X') &&
        (isHexDigit(p[2]) || (p[2] == '.' && last - p >= 4 && isHexDigit(p[3])))) {
        kind = std::chars_format::hex;
        digits = p + 2;
    }
    double value = 0.0;
    const std::from_chars_result r = std::from_chars(digits, last, value, kind);
    if (r.ec == std::errc::invalid_argument)
        return 0.0;
    end = r.ptr;
    if (r.ec == std::errc::result_out_of_range)
        return cLocaleStrtod(first, r.ptr);
    return negative ? -value : value;
}

long NumberText::toLong(const char* first, const char* last, const char*& end, bool& overflowed)
{
    end = first;
    overflowed = false;
    const char* p = first;
    bool negative = false;
    if (!skipSpaceAndSign(p, last, negative))
        return 0;
    // The digits with their minus sign, so that LONG_MIN fits.
    const char* digits = negative ? p - 1 : p;
    if (p >= last || *p < '0' || *p > '9')
        return 0;
    long value = 0;
    const std::from_chars_result r = std::from_chars(digits, last, value, 10);
    if (r.ec == std::errc::invalid_argument)
        return 0;
    end = r.ptr;
    if (r.ec == std::errc::result_out_of_range) {
        overflowed = true;
        return negative ? LONG_MIN : LONG_MAX;
    }
    return value;
}
