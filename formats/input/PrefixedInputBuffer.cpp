#include "input/PrefixedInputBuffer.h"

#include <algorithm>
#include <utility>

namespace {

// Bytes taken from the other buffer at a time.
const std::size_t CHUNK = 64 * 1024;

} // namespace

PrefixedInputBuffer::PrefixedInputBuffer(std::string prefix, std::streambuf* rest)
    : prefix_(std::move(prefix)), rest_(rest)
{
    char* b = prefix_.data();
    setg(b, b, b + prefix_.size());
}

PrefixedInputBuffer::int_type PrefixedInputBuffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (inPrefix_) {
        inPrefix_ = false;
        std::string().swap(prefix_);
        chunk_.resize(CHUNK);
    }
    if (!rest_)
        return traits_type::eof();
    // What the other buffer holds already (after filling it once), and no
    // more: nothing is taken from the input before the reader asks for it.
    if (traits_type::eq_int_type(rest_->sgetc(), traits_type::eof())) {
        setg(nullptr, nullptr, nullptr);
        return traits_type::eof();
    }
    const std::streamsize avail = std::max<std::streamsize>(rest_->in_avail(), 1);
    const std::streamsize n =
        rest_->sgetn(chunk_.data(), std::min<std::streamsize>(avail, (std::streamsize)chunk_.size()));
    if (n <= 0) {
        setg(nullptr, nullptr, nullptr);
        return traits_type::eof();
    }
    setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
    return traits_type::to_int_type(*gptr());
}

std::streamsize PrefixedInputBuffer::xsgetn(char_type* s, std::streamsize n)
{
    std::streamsize taken = 0;
    while (taken < n) {
        if (gptr() == egptr() && traits_type::eq_int_type(underflow(), traits_type::eof()))
            break;
        const std::streamsize here = std::min<std::streamsize>(n - taken, egptr() - gptr());
        traits_type::copy(s + taken, gptr(), (std::size_t)here);
        gbump((int)here);
        taken += here;
    }
    return taken;
}
