#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "output/BufferedText.h"

// One printf format of the writers, parsed once and applied with
// std::to_chars: literal text, one conversion "%[0][width][.precision]f"
// (doubles) or "%[0][width]d" (ints), literal text. The text is the one
// snprintf gives in the "C" locale (to_chars rounds the exact binary value
// to nearest, ties to even, as glibc's printf does; negative zero keeps its
// sign; nan and inf are padded with blanks also under the '0' flag).
//
// Any other format (other flags or conversions, "%%", a length modifier, no
// or more than one conversion) is not supported(): format() then gives
// formatDouble()/formatInt() of the whole format (snprintf, checked).
class NumberFormat
{
public:
    explicit NumberFormat(std::string_view format);

    // True when the format has the shape above.
    bool supported() const { return supported_; }

    // Appends the formatted value to out; formatting an int with an "f"
    // format, or a double with a "d" one, appends what snprintf would
    // refuse to do: nothing.
    void append(std::string& out, double value) const;
    void append(std::string& out, int value) const;

    // Appends the formatted value to a writer's rows.
    void append(BufferedText& out, double value) const
    {
        char* p = out.room(room_);
        if (char* end = put(p, value))
            out.advance(end);
        else
            appendFormatted(out, value);
    }
    void append(BufferedText& out, int value) const { out.append(format(value)); }

    // Writes the formatted double at p, where room() characters may be
    // written, and returns the end of the field, when the value and format
    // are ones taken by exact integer rounding (an "f" format of at most 9
    // decimals, a finite |value| < 1e9); else writes nothing and returns
    // nullptr (format() gives the text then).
    char* put(char* p, double value) const;
    // The most characters put() writes.
    std::size_t room() const { return room_; }

    std::string format(double value) const;
    std::string format(int value) const;

    // Shorthands for a format used once.
    static std::string formatDouble(std::string_view format, double value);
    static std::string formatInt(std::string_view format, int value);

private:
    // Appends format(value) (the rows' seldom way, kept out of append()).
    void appendFormatted(BufferedText& out, double value) const;
    // Pads the digits (sign first) to the width and appends them.
    void appendPadded(std::string& out, const char* first, const char* last,
                      bool finite) const;

    std::string format_;
    std::string prefix_;
    std::string suffix_;
    int width_ = 0;
    int precision_ = 6;
    bool zeroPad_ = false;
    char conversion_ = 0;  // 'f' or 'd'
    bool supported_ = false;
    bool exact_ = false;  // put() takes the format
    std::size_t room_ = 0;
    // Prefix and suffix of up to kAffixBlock characters, each in a block
    // of that size (put() copies them whole).
    static constexpr std::size_t kAffixBlock = 16;
    bool shortAffixes_ = false;
    char prefixBlock_[kAffixBlock] = {};
    char suffixBlock_[kAffixBlock] = {};
};
