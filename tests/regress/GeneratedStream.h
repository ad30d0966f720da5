#pragma once

#include <algorithm>
#include <streambuf>
#include <string>

// An input that is made while it is read: a prefix, a unit repeated count
// times (for ever when count is negative) and a suffix. It never holds more
// than one chunk, so a test can hand a reader a file of any size, or an
// endless one, and check from handedOut() how much of it was read. It can
// be positioned back to its start only (what the Lofta reader's rewind
// needs).
class GeneratedStream : public std::streambuf {
public:
    static constexpr std::size_t CHUNK = 4096;

    GeneratedStream(std::string prefix, std::string unit, long long count,
                    std::string suffix = std::string())
        : prefix_(std::move(prefix)), unit_(std::move(unit)), count_(count),
          suffix_(std::move(suffix))
    {
        rewind();
    }

    // Characters produced so far (over every pass).
    long long handedOut() const { return handedOut_; }

protected:
    int_type underflow() override
    {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        chunk_.clear();
        while (chunk_.size() < CHUNK) {
            const std::string* piece = nullptr;
            if (phase_ == 0)
                piece = &prefix_;
            else if (phase_ == 1 && (count_ < 0 || repeat_ < count_) && !unit_.empty())
                piece = &unit_;
            else if (phase_ == 1) {
                phase_ = 2;
                offset_ = 0;
                continue;
            } else if (phase_ == 2)
                piece = &suffix_;
            else
                break;
            std::size_t n = std::min(piece->size() - offset_, CHUNK - chunk_.size());
            chunk_.append(*piece, offset_, n);
            offset_ += n;
            if (offset_ == piece->size()) {
                offset_ = 0;
                if (phase_ == 1)
                    ++repeat_;
                else
                    ++phase_;
            }
        }
        if (chunk_.empty())
            return traits_type::eof();
        handedOut_ += (long long)chunk_.size();
        setg(&chunk_[0], &chunk_[0], &chunk_[0] + chunk_.size());
        return traits_type::to_int_type(chunk_[0]);
    }

    pos_type seekoff(off_type off, std::ios_base::seekdir dir, std::ios_base::openmode) override
    {
        if (off == 0 && dir == std::ios_base::beg) {
            rewind();
            return pos_type(0);
        }
        return pos_type(off_type(-1));
    }

    pos_type seekpos(pos_type pos, std::ios_base::openmode mode) override
    {
        return seekoff(off_type(pos), std::ios_base::beg, mode);
    }

private:
    void rewind()
    {
        phase_ = 0;
        offset_ = 0;
        repeat_ = 0;
        chunk_.clear();
        setg(nullptr, nullptr, nullptr);
    }

    std::string prefix_, unit_;
    long long count_;
    std::string suffix_;
    int phase_ = 0;            // 0 prefix, 1 units, 2 suffix, 3 done
    std::size_t offset_ = 0;   // within the current piece
    long long repeat_ = 0;
    long long handedOut_ = 0;
    std::string chunk_;
};
