#pragma once

#include <string>
#include <string_view>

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

    std::string format(double value) const;
    std::string format(int value) const;

    // Shorthands for a format used once.
    static std::string formatDouble(std::string_view format, double value);
    static std::string formatInt(std::string_view format, int value);

private:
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
};
