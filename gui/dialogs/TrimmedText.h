#pragma once
// White space trimmed off both ends of a text, as the dialogs and pages
// read what the operator typed.

#include <string>

// The C white-space characters: space, tab, line feed, vertical tab, form
// feed, carriage return.
inline constexpr const char* kWhiteSpace = " \t\n\v\f\r";

// The text without the leading and trailing characters that are in blanks;
// empty when it holds nothing else. Linear in the length of the text.
std::string trimmed(const std::string& text, const char* blanks = kWhiteSpace);
