#include "output/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "data/TextHelpers.h"

namespace {

// Widest field and most digits after the point taken here; wider formats
// go through snprintf.
const int kMaxWidth = 64;
const int kMaxPrecision = 40;

// Reads a decimal count at text[pos]; -1 when there is none or it is too
// large.
int readCount(std::string_view text, std::size_t& pos, int limit)
{
    if (pos >= text.size() || text[pos] < '0' || text[pos] > '9')
        return -1;
    int n = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        n = n * 10 + (text[pos] - '0');
        if (n > limit)
            return -1;
        ++pos;
    }
    return n;
}

// An unsigned 128-bit integer: an extension of GCC and Clang, marked as one
// (the product of a significand and a power of ten needs 83 bits).
__extension__ typedef unsigned __int128 UInt128;

// Writes |value| rounded to precision decimals, as printf's "%.<precision>f"
// gives it (the exact binary value rounded to nearest, ties to even), sign
// first, into the characters just before end (at most 21 of them); returns
// where they start, or nullptr when the value is not finite or not within
// the range taken here (|value| < 1e9, precision <= 9: the scaled value then
// fits 64 bits and the exact product 128).
//
// value = m * 2^e exactly (m the 53-bit significand); value * 10^p is
// m * 10^p * 2^e, an integer times a power of two, so the rounded scaled
// value is found by an exact shift and a look at the bits shifted out.
char* fixedDigits(char* const end, double value, int precision)
{
    if (!(std::fabs(value) < 1e9) || precision > 9)
        return nullptr;
    static const std::uint64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                            100000, 1000000, 10000000, 100000000, 1000000000};
    // The significand and exponent straight from the bits (IEEE 754
    // binary64): |value| = mantissa * 2^exponent.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t mantissa = bits & ((std::uint64_t(1) << 52) - 1);
    int exponent = -1074;  // subnormal
    if (biased != 0) {
        mantissa |= std::uint64_t(1) << 52;
        exponent = biased - 1075;
    }
    const UInt128 product =
        static_cast<UInt128>(mantissa) * kPowers[precision];
    std::uint64_t scaled = 0;
    if (exponent >= 0) {
        scaled = static_cast<std::uint64_t>(product << exponent);  // < 1e18, exact
    } else if (exponent > -128) {
        const int shift = -exponent;
        const UInt128 one = 1;
        scaled = static_cast<std::uint64_t>(product >> shift);
        const UInt128 rest = product & ((one << shift) - 1);
        const UInt128 half = one << (shift - 1);
        if (rest > half || (rest == half && (scaled & 1) != 0))
            ++scaled;
    } else if (product != 0) {
        // Far below half a unit of the last digit (mantissa < 2^53, and
        // the powers stay below 2^30): rounds to zero.
        scaled = 0;
    }
    // The digits, last first: precision decimals, the point, at least one
    // whole digit, the sign. Two digits at a time where there are two to
    // write.
    static const char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    char* p = end;
    int k = precision;
    for (; k >= 2; k -= 2) {
        const std::uint64_t pair = scaled % 100;
        scaled /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (k == 1) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (precision > 0)
        *--p = '.';
    while (scaled >= 100) {
        const std::uint64_t pair = scaled % 100;
        scaled /= 100;
        p -= 2;
        p[0] = kPairs[2 * pair];
        p[1] = kPairs[2 * pair + 1];
    }
    if (scaled >= 10) {
        p -= 2;
        p[0] = kPairs[2 * scaled];
        p[1] = kPairs[2 * scaled + 1];
    } else {
        *--p = static_cast<char>('0' + scaled);
    }
    if (std::signbit(value))
        *--p = '-';
    return p;
}

}  // namespace

NumberFormat::NumberFormat(std::string_view format) : format_(format)
{
    const std::size_t percent = format.find('%');
    if (percent == std::string_view::npos)
        return;
    std::size_t pos = percent + 1;
    if (pos < format.size() && format[pos] == '0') {
        zeroPad_ = true;
        ++pos;
    }
    if (pos < format.size() && format[pos] >= '1' && format[pos] <= '9') {
        width_ = readCount(format, pos, kMaxWidth);
        if (width_ < 0)
            return;
    }
    bool hasPrecision = false;
    if (pos < format.size() && format[pos] == '.') {
        ++pos;
        hasPrecision = true;
        // "%.f" is precision 0, as printf reads it.
        precision_ = pos < format.size() && format[pos] >= '0' && format[pos] <= '9'
                         ? readCount(format, pos, kMaxPrecision)
                         : 0;
        if (precision_ < 0)
            return;
    }
    if (pos >= format.size())
        return;
    conversion_ = format[pos];
    if (conversion_ != 'f' && !(conversion_ == 'd' && !hasPrecision))
        return;
    prefix_ = std::string(format.substr(0, percent));
    suffix_ = std::string(format.substr(pos + 1));
    if (prefix_.find('%') != std::string::npos || suffix_.find('%') != std::string::npos ||
        format.find('\0') != std::string_view::npos)
        return;
    supported_ = true;
}

void NumberFormat::appendPadded(std::string& out, const char* first, const char* last,
                                bool finite) const
{
    // The field is put together here and appended at once.
    const std::size_t length = static_cast<std::size_t>(last - first);
    const std::size_t pad =
        length < static_cast<std::size_t>(width_) ? static_cast<std::size_t>(width_) - length : 0;
    const std::size_t total = prefix_.size() + pad + length + suffix_.size();
    // As a rule a field fits a small buffer on the stack; a longer one is
    // made in place at the end of out.
    char local[128];
    const std::size_t old = out.size();
    char* const start = total <= sizeof local ? local : (out.resize(old + total), out.data() + old);
    char* p = start;
    if (!prefix_.empty()) {
        std::memcpy(p, prefix_.data(), prefix_.size());
        p += prefix_.size();
    }
    if (pad > 0) {
        if (zeroPad_ && finite) {
            // Zeros go between the sign and the digits.
            if (first < last && *first == '-')
                *p++ = *first++;
            p = std::fill_n(p, pad, '0');
        } else {
            p = std::fill_n(p, pad, ' ');
        }
    }
    std::memcpy(p, first, static_cast<std::size_t>(last - first));
    p += last - first;
    if (!suffix_.empty())
        std::memcpy(p, suffix_.data(), suffix_.size());
    if (start == local)
        out.append(local, total);
}

void NumberFormat::append(std::string& out, double value) const
{
    if (!supported_) {
        out += ::formatDouble(format_, value);
        return;
    }
    if (conversion_ != 'f')
        return;
    // As a rule the whole field is made backwards in one buffer, the
    // digits ending at digitsEnd: before them up to 21 characters of the
    // number, 64 of padding and the prefix, after them the suffix.
    char field[224];
    char* const digitsEnd = field + 128;
    if (prefix_.size() <= 40 && suffix_.size() <= 96) {
        if (char* first = fixedDigits(digitsEnd, value, precision_)) {
            const std::size_t length = static_cast<std::size_t>(digitsEnd - first);
            char* start = first;
            if (length < static_cast<std::size_t>(width_)) {
                const std::size_t pad = static_cast<std::size_t>(width_) - length;
                start = first - pad;
                if (!zeroPad_) {
                    std::fill_n(start, pad, ' ');
                } else if (*first == '-') {
                    // Zeros go between the sign and the digits.
                    start[0] = '-';
                    std::fill_n(start + 1, pad, '0');
                } else {
                    std::fill_n(start, pad, '0');
                }
            }
            start -= prefix_.size();
            std::copy(prefix_.begin(), prefix_.end(), start);
            std::copy(suffix_.begin(), suffix_.end(), digitsEnd);
            out.append(start, static_cast<std::size_t>(digitsEnd - start) + suffix_.size());
            return;
        }
    }
    char buffer[400];  // 309 integer digits of the largest double, point, 40 decimals, sign
    char* end = buffer + 40;
    char* begin = fixedDigits(end, value, precision_);
    if (!begin) {
        begin = buffer;
        end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                            precision_).ptr;
    }
    appendPadded(out, begin, end, std::isfinite(value));
}

void NumberFormat::append(std::string& out, int value) const
{
    if (!supported_) {
        out += ::formatInt(format_, value);
        return;
    }
    if (conversion_ != 'd')
        return;
    char buffer[16];
    const std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    appendPadded(out, buffer, r.ptr, std::isfinite(value));
}

std::string NumberFormat::format(double value) const
{
    std::string out;
    append(out, value);
    return out;
}

std::string NumberFormat::format(int value) const
{
    std::string out;
    append(out, value);
    return out;
}

std::string NumberFormat::formatDouble(std::string_view format, double value)
{
    return NumberFormat(format).format(value);
}

std::string NumberFormat::formatInt(std::string_view format, int value)
{
    return NumberFormat(format).format(value);
}
