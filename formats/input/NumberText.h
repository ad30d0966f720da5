#pragma once

// Number conversion of the readers with std::from_chars, accepting what
// std::strtod and std::strtol (base 10) accept in the "C" locale and giving
// the same value and end: leading white space (blank, tab, new line,
// vertical tab, form feed, carriage return), an optional '+' or '-',
// decimal digits with an optional point and exponent, hexadecimal numbers
// ("0x1A", "0x1.8p3"), "inf", "infinity", "nan" and "nan(...)" in any case
// (doubles only). Unlike the C functions, the text need not end with a
// null character and the locale is never consulted.
class NumberText
{
public:
    // The double at the start of [first, last), as strtod reads it; end is
    // set past the number, or to first when there is none (the value is
    // then 0). Out of range: +-HUGE_VAL on overflow, the nearest value
    // (denormal or zero) on underflow, as strtod gives them.
    static double toDouble(const char* first, const char* last, const char*& end);

    // The decimal number [first, last) starts with, in the form that
    // isDecimalNumber accepts (an optional sign, digits with an optional
    // point, at least one digit, an optional exponent with its digits; no
    // white space), the longest such start: true, value set to toDouble's
    // value of it (possibly not finite) and end past it; false, value and
    // end untouched, when no digit starts the text (after the sign and
    // point). One walk checks and reads the usual numbers: up to 19 digits
    // making at most 2^53, scaled by at most 10^22, are that integer
    // multiplied or divided by an exact power of ten, one correctly rounded
    // operation giving the nearest double as toDouble does (W. D. Clinger,
    // "How to read floating point numbers accurately", PLDI 1990, its fast
    // path). Any other number is read by toDouble.
    static bool decimalPrefix(const char* first, const char* last, double& value,
                              const char*& end);

    // True when [first, last) is a decimal number as a whole, as
    // isDecimalNumber tells it, with value set as decimalPrefix sets it;
    // false, value untouched, for any other text.
    static bool wholeDecimal(const char* first, const char* last, double& value);

    // The long at the start of [first, last), as strtol(s, &end, 10) reads
    // it; end as for toDouble. overflowed is set when the number does not
    // fit a long (the value is then LONG_MAX or LONG_MIN, as strtol gives).
    static long toLong(const char* first, const char* last, const char*& end, bool& overflowed);
};
