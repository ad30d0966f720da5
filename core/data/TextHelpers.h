#pragma once

#include <string>
#include <string_view>
#include <vector>

// Text helpers. A blank is the space character only (tabs are kept).

std::string trimLeft(const std::string& text);
std::string trimRight(const std::string& text);
std::string trim(const std::string& text);

// The text without its leading blanks, from its first blank (included) to
// the end; empty when the trimmed text has no blank.
std::string fromFirstBlank(const std::string& text);

void toLowerInPlace(std::string& text);

// A printf-style format applied to one value. The format must hold exactly
// one conversion of the value's kind (a, e, f, g in any case for
// formatDouble; d, i, o, u, x, X, c for formatInt; flags, width, precision
// allowed, no '*', "%%" allowed anywhere); otherwise the result is empty.
// Any length of result is handled.
std::string formatDouble(const std::string& format, double x);
std::string formatInt(const std::string& format, int n);

// Cuts text at every character that is one of delimiters; each piece is
// trimmed. Two delimiters in a row give an empty token; a delimiter at the
// very end gives no empty last token.
std::vector<std::string> splitTokens(const std::string& text, const std::string& delimiters);

// Cuts text at every separator, keeping each piece as it stands: n
// separators give n + 1 pieces, empty ones included ("" gives one empty
// piece).
std::vector<std::string> splitFields(const std::string& text, char separator);

// True when the whole of [first, last) is one decimal number: an optional
// '+' or '-', digits with an optional point (at least one digit), and an
// optional exponent ('e' or 'E', an optional sign, digits). No blank,
// hexadecimal number, "inf", "nan", digit group separator or trailing text.
// The one grammar of numbers in sounding files, the configuration file and
// the programs' number fields.
bool isDecimalNumber(const char* first, const char* last);
// The same for a whole integer: an optional sign and digits only.
bool isIntegerNumber(const char* first, const char* last);
// The value of a text that is one decimal number (isDecimalNumber) with
// white space around it at most, read the same in every locale; false for
// any other text and for a number beyond the range of a double ("1e999").
bool decimalValue(std::string_view text, double& value);
