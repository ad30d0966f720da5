/*
 * Blank trimming and splitting, printf-style formatting of one number, and a locale-free check and
 * reading of decimal numbers. formatDouble and formatInt vet the format with singleConversion
 * before formatValue hands it to snprintf. decimalValue trims white space, checks the text with
 * isDecimalNumber, and only then parses it with from_chars.
 */
#include "data/TextHelpers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

std::string trimLeft(const std::string& text)
{
    // Only ' ' counts as a blank; an empty or all-blank text has no such position and gives an
    // empty string.
    const std::size_t b = text.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : text.substr(b);
}

std::string trimRight(const std::string& text)
{
    const std::size_t e = text.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : text.substr(0, e + 1);
}

std::string trim(const std::string& text)
{
    return trimRight(trimLeft(text));
}

std::string fromFirstBlank(const std::string& text)
{
    const std::string t = trimLeft(text);
    // Example: "  ab cd" trims to "ab cd"; the blank at 2 gives " cd".
    const std::size_t b = t.find(' ');
    return b == std::string::npos ? std::string() : t.substr(b);
}

void toLowerInPlace(std::string& text)
{
    // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

namespace {

// True when format holds exactly one conversion whose letter is in allowed
// (flags, width, precision and the length modifiers in lengths permitted;
// "%%" skipped). A '*' would read an argument that is not there.
bool singleConversion(const std::string& format, const char* allowed, const char* lengths)
{
    // Example: "%-8.3lf" with allowed "aAeEfFgG" and lengths "l" passes flag '-', width 8,
    // precision 3 and length 'l', then counts 'f' as the one conversion. A '%' at the very end, or
    // a '*', fails the letter check and gives false.
    int conversions = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0'", format[i])) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        while (i < format.size() && format[i] != '\0' && std::strchr(lengths, format[i])) ++i;
        if (i >= format.size() || format[i] == '\0' || !std::strchr(allowed, format[i]))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

template <typename T>
std::string formatValue(const std::string& format, T value)
{
    // Most texts fit the stack buffer; snprintf tells the length it needed,
    // so a longer one (1e300 with "%.1f") is written again into a buffer of
    // that size and never overruns.
    char small[64];
    // length is the size snprintf needed without the NUL; a negative one gives an empty result.
    const int length = std::snprintf(small, sizeof small, format.c_str(), value);
    if (length < 0) return std::string();
    // Up to 63 characters fit with the NUL; 64 or more are written again into length + 1 bytes.
    if (static_cast<std::size_t>(length) < sizeof small)
        return std::string(small, static_cast<std::size_t>(length));
    std::vector<char> buf(static_cast<std::size_t>(length) + 1);
    std::snprintf(buf.data(), buf.size(), format.c_str(), value);
    return std::string(buf.data(), static_cast<std::size_t>(length));
}

}  // namespace

std::string formatDouble(const std::string& format, double x)
{
    // An embedded NUL is refused before the scan, since c_str() would give snprintf only the text
    // before it.
    if (format.find('\0') != std::string::npos || !singleConversion(format, "aAeEfFgG", "l"))
        return std::string();
    return formatValue(format, x);
}

std::string formatInt(const std::string& format, int n)
{
    if (format.find('\0') != std::string::npos || !singleConversion(format, "diouxXc", "h"))
        return std::string();
    return formatValue(format, n);
}

std::vector<std::string> splitFields(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const std::string::size_type at = text.find(separator, start);
        // When at is npos, the length npos makes substr take the rest. Example: "a,,b" with ','
        // gives "a", "", "b".
        pieces.push_back(text.substr(start, at == std::string::npos ? at : at - start));
        if (at == std::string::npos) return pieces;
        start = at + 1;
    }
}

std::vector<std::string> splitTokens(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> tokens;
    std::size_t start = 0;
    // Example: "a, b," with ',' gives "a" and "b". After the last delimiter, start equals the
    // size, so no empty token is added; an empty text gives no tokens.
    while (start <= text.size()) {
        const std::size_t d = delimiters.empty() ? std::string::npos
                                                 : text.find_first_of(delimiters, start);
        if (d == std::string::npos) {
            if (start < text.size()) tokens.push_back(trim(text.substr(start)));
            break;
        }
        tokens.push_back(trim(text.substr(start, d - start)));
        start = d + 1;
    }
    return tokens;
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* last)
{
    while (p < last && isDigit(*p))
        ++p;
    return p;
}

const char* skipSign(const char* p, const char* last)
{
    return (p < last && (*p == '+' || *p == '-')) ? p + 1 : p;
}

bool isSpace(char c)
{
    // A fixed set rather than std::isspace, so the trimming in decimalValue does not depend on the
    // locale.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

// Examples: ".5", "5." and "-1e+5" pass. ".", "+" and "" have no digit, and "1e" has no exponent
// digit.
bool isDecimalNumber(const char* first, const char* last)
{
    const char* p = skipSign(first, last);
    const char* intEnd = skipDigits(p, last);
    bool digits = intEnd > p;
    p = intEnd;
    if (p < last && *p == '.') {
        const char* fracEnd = skipDigits(p + 1, last);
        digits = digits || fracEnd > p + 1;
        p = fracEnd;
    }
    if (!digits)
        return false;
    if (p < last && (*p == 'e' || *p == 'E')) {
        const char* expStart = skipSign(p + 1, last);
        const char* expEnd = skipDigits(expStart, last);
        if (expEnd == expStart)
            return false;
        p = expEnd;
    }
    return p == last;
}

bool isIntegerNumber(const char* first, const char* last)
{
    const char* p = skipSign(first, last);
    const char* end = skipDigits(p, last);
    return end > p && end == last;
}

bool decimalValue(std::string_view text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && isSpace(*first)) ++first;
    while (last > first && isSpace(last[-1])) --last;
    // A passing text holds a digit, so first < last and *first below is a real character.
    if (!isDecimalNumber(first, last))
        return false;
    // from_chars takes no '+'; the sign is applied after it.
    const bool negative = *first == '-';
    if (*first == '+' || *first == '-') ++first;
    double v = 0.0;
    const auto res = std::from_chars(first, last, v, std::chars_format::general);
    // "1e999" fails here as result_out_of_range.
    if (res.ec != std::errc() || res.ptr != last || !std::isfinite(v))
        return false;
    // Negating after the parse keeps "-0" as -0.0.
    value = negative ? -v : v;
    return true;
}
