#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

// Text of a writer's rows, made in a block of memory and written to the
// stream a block at a time (one write for some 8 KiB of rows instead of one
// per row). The stream gets the same characters in the same order; it is
// written only when the block is full and by flush(), so nothing else may be
// written to the stream while the text holds characters. Nothing is written
// by the destructor: call flush() after the last row.
class BufferedText
{
public:
    // Characters held before they are written out.
    static constexpr std::size_t kBlockSize = 8 * 1024;

    explicit BufferedText(std::ostream& out);
    ~BufferedText();

    BufferedText(const BufferedText&) = delete;
    BufferedText& operator=(const BufferedText&) = delete;

    // A place for n characters at the end of the text (what is held is
    // written out first when they would not fit). The characters written
    // there count once advance() is given their end.
    char* room(std::size_t n)
    {
        if (static_cast<std::size_t>(end_ - next_) < n)
            makeRoom(n);
        return next_;
    }
    // The text now ends at p (within the place the last room() gave).
    void advance(char* p) { next_ = p; }

    void append(const char* text, std::size_t n);
    void append(const std::string& text) { append(text.data(), text.size()); }
    void append(char c) { *room(1) = c, ++next_; }

    // Writes the characters held to the stream and holds none (a stream
    // that has failed takes nothing: its state tells it).
    void flush();

private:
    void makeRoom(std::size_t n);

    std::ostream& out_;
    std::unique_ptr<char[]> block_;
    std::size_t capacity_;
    char* next_;
    char* end_;
};
