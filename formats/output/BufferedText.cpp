#include "output/BufferedText.h"

#include <cstring>

BufferedText::BufferedText(std::ostream& out)
    : out_(out), block_(new char[kBlockSize]), capacity_(kBlockSize), next_(block_.get()),
      end_(block_.get() + kBlockSize)
{
}

BufferedText::~BufferedText() = default;

void BufferedText::append(const char* text, std::size_t n)
{
    char* p = room(n);
    if (n > 0)
        std::memcpy(p, text, n);
    next_ = p + n;
}

void BufferedText::flush()
{
    const std::size_t held = static_cast<std::size_t>(next_ - block_.get());
    if (held > 0)
        out_.write(block_.get(), static_cast<std::streamsize>(held));
    next_ = block_.get();
}

void BufferedText::makeRoom(std::size_t n)
{
    flush();
    if (n <= capacity_)
        return;
    // A piece longer than the block (a field of a very long format): a
    // block of its size, for this piece and the rest.
    block_.reset(new char[n]);
    capacity_ = n;
    next_ = block_.get();
    end_ = block_.get() + n;
}
