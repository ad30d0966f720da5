#include "output/SoundingWriter.h"

#include <cerrno>
#include <cmath>
#include <cstring>

#include "data/DataConstants.h"
#include "output/NumberFormat.h"

SoundingWriter::SoundingWriter(const std::string& fileName)
    : fileName_(fileName), ok_(true)
{
    // A write that fails leaves its reason here (see checkStream); the
    // writer's own work sets it on no success.
    errno = 0;
}

SoundingWriter::~SoundingWriter() = default;

std::string SoundingWriter::formatChoice(const std::string& fmt, double first,
                                         double second, bool useFirst)
{
    return NumberFormat::formatDouble(fmt, useFirst ? first : second);
}

std::string SoundingWriter::formatOr(const std::string& fmt, double value,
                                     double replacement)
{
    return NumberFormat::formatDouble(fmt, value == kMissingValue ? replacement : value);
}

std::string SoundingWriter::formatIntOr(const std::string& fmt, int value,
                                        int replacement)
{
    return NumberFormat::formatInt(fmt, value == kMissingValue ? replacement : value);
}

std::string SoundingWriter::format(const std::string& fmt, double value)
{
    return NumberFormat::formatDouble(fmt, value);
}

std::string SoundingWriter::degreesMinutes(double angle)
{
    const double a = std::fabs(angle);
    // Degrees truncated toward zero; an angle beyond the int range (never a
    // real position) is clamped instead of overflowing the conversion.
    double whole = std::trunc(a);
    if (!(whole < 2147483647.0))
        whole = std::isnan(whole) ? 0.0 : 2147483647.0;
    const int d = static_cast<int>(whole);
    const double m = (a - d) * 60.0;
    return NumberFormat::formatInt("%d ", d) + NumberFormat::formatDouble("%05.2f", m);
}

const std::string& SoundingWriter::fileName() const
{
    return fileName_;
}

bool SoundingWriter::ok() const
{
    return ok_;
}

const std::string& SoundingWriter::errorText() const
{
    return errorText_;
}

void SoundingWriter::fail(const std::string& text)
{
    if (ok_) {
        ok_ = false;
        errorText_ = text;
    }
}

bool SoundingWriter::checkStream(std::ostream& out, const char* what)
{
    if (out.good())
        out.flush();
    if (!out.good()) {
        // The reason of the write that failed ("No space left on device",
        // "File too large"); a stream that failed before it was handed
        // over may have none.
        const int why = errno;
        fail(std::string(what) + ": "
             + (why != 0 ? std::string(std::strerror(why)) : std::string("the output stream failed"))
             + (fileName_.empty() ? std::string() : " (" + fileName_ + ")"));
        return false;
    }
    return true;
}
