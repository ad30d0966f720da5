#include "output/NumberFormat.h"

#include <algorithm>
#include <bit>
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

const std::uint64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                 100000, 1000000, 10000000, 100000000, 1000000000};

// |value| * 10^precision rounded to an integer as printf's
// "%.<precision>f" rounds it (the exact binary value rounded to nearest, ties
// to even), into scaled; false when the value is not finite or not within
// the range taken here (|value| < 1e9, precision <= 9: the scaled value then
// fits 64 bits and the exact product 128).
//
// value = m * 2^e exactly (m the 53-bit significand); value * 10^p is
// m * 10^p * 2^e, an integer times a power of two, so the rounded scaled
// value is found by an exact shift and a look at the bits shifted out.
inline bool scaledDecimal(double value, int precision, std::uint64_t& scaled)
{
    if (!(std::fabs(value) < 1e9) || precision > 9)
        return false;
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
    scaled = 0;
    if (precision <= 3 && exponent < 0 && exponent > -64) {
        // The same, in 64 bits: mantissa * 10^3 < 2^63. Adding half a unit
        // less one, and one more when the kept part is odd, carries into
        // the kept part exactly when the rest is above half, or half with
        // the kept part odd (ties to even); the sum stays below 2^64.
        const std::uint64_t product = mantissa * kPowers[precision];
        const int shift = -exponent;
        const std::uint64_t half = std::uint64_t(1) << (shift - 1);
        scaled = (product + (half - 1) + ((product >> shift) & 1)) >> shift;
        return true;
    }
    const UInt128 product =
        static_cast<UInt128>(mantissa) * kPowers[precision];
    if (exponent >= 0) {
        scaled = static_cast<std::uint64_t>(product << exponent);  // < 1e18, exact
    } else if (exponent > -128) {
        // As above (product < 2^83, half <= 2^126: the sum stays below 2^127).
        const int shift = -exponent;
        const UInt128 half = UInt128(1) << (shift - 1);
        scaled = static_cast<std::uint64_t>((product + (half - 1) + ((product >> shift) & 1)) >> shift);
    }
    // else far below half a unit of the last digit (mantissa < 2^53, and
    // the powers stay below 2^30): rounds to zero.
    return true;
}

// The digits of a scaled value (scaledDecimal) with the point before its
// last precision digits and at least one whole digit, last first, into the
// characters just before end; returns where they start.
inline char* writeDigits(char* end, std::uint64_t scaled, int precision)
{
    // Two digits at a time where there are two to write.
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
        std::memcpy(p, kPairs + 2 * pair, 2);
    }
    if (k == 1) {
        *--p = static_cast<char>('0' + scaled % 10);
        scaled /= 10;
    }
    if (precision > 0)
        *--p = '.';
    // The whole part is below 2^32 where the value is below 1e9 (put());
    // 32-bit divisions by 100 are the cheaper ones.
    if (scaled <= 0xffffffffu) {
        std::uint32_t whole = static_cast<std::uint32_t>(scaled);
        while (whole >= 100) {
            const std::uint32_t pair = whole % 100;
            whole /= 100;
            p -= 2;
            std::memcpy(p, kPairs + 2 * pair, 2);
        }
        scaled = whole;
    }
    while (scaled >= 100) {
        const std::uint64_t pair = scaled % 100;
        scaled /= 100;
        p -= 2;
        std::memcpy(p, kPairs + 2 * pair, 2);
    }
    if (scaled >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * scaled, 2);
    } else {
        *--p = static_cast<char>('0' + scaled);
    }
    return p;
}

// writeDigits with the count of decimals known when compiled (the loops
// over them unrolled, the divisions by their powers of ten constant).
template <int Precision>
char* writeDigitsOf(char* end, std::uint64_t scaled)
{
    return writeDigits(end, scaled, Precision);
}

// writeDigits for the decimals the writers' formats have (put() takes at
// most 9), each count with its own unrolled code.
inline void writeFixedDigits(char* end, std::uint64_t scaled, int precision)
{
    switch (precision) {
    case 0: writeDigitsOf<0>(end, scaled); break;
    case 1: writeDigitsOf<1>(end, scaled); break;
    case 2: writeDigitsOf<2>(end, scaled); break;
    case 3: writeDigitsOf<3>(end, scaled); break;
    case 4: writeDigitsOf<4>(end, scaled); break;
    case 5: writeDigitsOf<5>(end, scaled); break;
    default: writeDigits(end, scaled, precision); break;
    }
}

// The count of decimal digits of n (0 for n = 0): from the count of its
// bits, log10(2) ~ 1233 / 4096, and one comparison.
inline int decimalDigits(std::uint64_t n)
{
    static const std::uint64_t kTens[] = {1,
                                          10,
                                          100,
                                          1000,
                                          10000,
                                          100000,
                                          1000000,
                                          10000000,
                                          100000000,
                                          1000000000,
                                          10000000000,
                                          100000000000,
                                          1000000000000,
                                          10000000000000,
                                          100000000000000,
                                          1000000000000000,
                                          10000000000000000,
                                          100000000000000000,
                                          1000000000000000000,
                                          10000000000000000000u};
    const int t = (std::bit_width(n) * 1233) >> 12;
    return t + (n >= kTens[t] ? 1 : 0);
}

// Writes |value| rounded to precision decimals, as printf's "%.<precision>f"
// gives it, sign first, into the characters just before end (at most 21 of
// them); returns where they start, or nullptr when scaledDecimal does not
// take the value.
char* fixedDigits(char* const end, double value, int precision)
{
    std::uint64_t scaled = 0;
    if (!scaledDecimal(value, precision, scaled))
        return nullptr;
    char* p = writeDigits(end, scaled, precision);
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
    exact_ = conversion_ == 'f' && precision_ <= 9;
    // Sign, 9 whole digits, the point and 9 decimals at most, or the width;
    // and the slack of put()'s whole blocks.
    room_ = prefix_.size() + static_cast<std::size_t>(std::max(width_, 21)) + 8 + suffix_.size()
            + kAffixBlock;
    shortAffixes_ = prefix_.size() <= kAffixBlock && suffix_.size() <= kAffixBlock;
    if (shortAffixes_) {
        std::copy(prefix_.begin(), prefix_.end(), prefixBlock_);
        std::copy(suffix_.begin(), suffix_.end(), suffixBlock_);
    }
}

char* NumberFormat::put(char* p, double value) const
{
    std::uint64_t scaled = 0;
    if (!exact_ || !scaledDecimal(value, precision_, scaled))
        return nullptr;
    const bool negative = std::signbit(value);
    // At least one whole digit.
    const int digits = std::max(decimalDigits(scaled), precision_ + 1);
    const int body = digits + (precision_ > 0 ? 1 : 0);
    const int length = body + (negative ? 1 : 0);
    // Prefix, padding and suffix in whole blocks of 16 and 8 characters
    // (room() has the slack for them; what lies beyond a piece is written
    // over by the next or lies after the field).
    if (shortAffixes_)
        std::memcpy(p, prefixBlock_, kAffixBlock);
    else
        std::copy(prefix_.begin(), prefix_.end(), p);
    p += prefix_.size();
    const int pad = width_ - length;
    const char* const padding = zeroPad_ ? "00000000" : "        ";
    if (negative && zeroPad_)
        *p++ = '-';  // zeros go between the sign and the digits
    // The first 8 at once (room() has the slack when there are fewer).
    std::memcpy(p, padding, 8);
    for (int i = 8; i < pad; i += 8)
        std::memcpy(p + i, padding, 8);
    if (pad > 0)
        p += pad;
    if (negative && !zeroPad_)
        *p++ = '-';
    p += body;
    writeFixedDigits(p, scaled, precision_);
    if (shortAffixes_)
        std::memcpy(p, suffixBlock_, kAffixBlock);
    else
        std::copy(suffix_.begin(), suffix_.end(), p);
    p += suffix_.size();
    return p;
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
    // As a rule the field is made in one buffer and appended at once.
    char field[224];
    if (room_ <= sizeof field) {
        if (char* end = put(field, value)) {
            out.append(field, static_cast<std::size_t>(end - field));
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

void NumberFormat::appendFormatted(BufferedText& out, double value) const
{
    out.append(format(value));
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
