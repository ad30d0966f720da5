#include "input/NumberText.h"

#include <charconv>
#include <climits>
#include <clocale>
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

}  // namespace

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
