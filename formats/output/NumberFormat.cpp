#include "NumberFormat.h"

#include <charconv>
#include <cmath>

#include "TextHelpers.h"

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
    out += prefix_;
    const int length = static_cast<int>(last - first);
    if (length < width_) {
        const std::size_t pad = static_cast<std::size_t>(width_ - length);
        if (zeroPad_ && finite) {
            // Zeros go between the sign and the digits.
            if (first < last && *first == '-')
                out += *first++;
            out.append(pad, '0');
        } else {
            out.append(pad, ' ');
        }
    }
    out.append(first, last);
    out += suffix_;
}

void NumberFormat::append(std::string& out, double value) const
{
    if (!supported_) {
        out += ::formatDouble(format_, value);
        return;
    }
    if (conversion_ != 'f')
        return;
    char buffer[400];  // 309 integer digits of the largest double, point, 40 decimals, sign
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, precision_);
    appendPadded(out, buffer, r.ptr, std::isfinite(value));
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
