#pragma once

// An input stream over a text that stays where it is: the readers read the
// benchmark's file text in place, as they read a file through the page
// cache, instead of a copy of it that every iteration would first write (a
// std::istringstream copies its text; at 10^6 records that copy is 140 MB
// of memory traffic per iteration that the reader does not cause). Seeking
// is supported, as a stream over a file supports it.

#include <istream>
#include <streambuf>
#include <string>

class TextStream : public std::istream {
public:
    explicit TextStream(const std::string& text) : std::istream(nullptr), buffer_(text)
    {
        rdbuf(&buffer_);
    }

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(const std::string& text)
        {
            char* begin = const_cast<char*>(text.data());  // read only: no put area
            setg(begin, begin, begin + text.size());
        }

    protected:
        pos_type seekoff(off_type off, std::ios_base::seekdir dir,
                         std::ios_base::openmode which) override
        {
            if (!(which & std::ios_base::in))
                return pos_type(off_type(-1));
            const off_type size = egptr() - eback();
            off_type base = dir == std::ios_base::beg ? 0
                            : dir == std::ios_base::cur ? gptr() - eback()
                                                        : size;
            const off_type to = base + off;
            if (to < 0 || to > size)
                return pos_type(off_type(-1));
            setg(eback(), eback() + to, egptr());
            return pos_type(to);
        }

        pos_type seekpos(pos_type pos, std::ios_base::openmode which) override
        {
            return seekoff(off_type(pos), std::ios_base::beg, which);
        }
    };

    Buffer buffer_;
};
