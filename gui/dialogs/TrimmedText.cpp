/*
 * Finds the first and last characters not in blanks and returns the span between them, or an empty
 * string.
 */
#include "dialogs/TrimmedText.h"

std::string trimmed(const std::string& text, const char* blanks)
{
    const std::string::size_type first = text.find_first_not_of(blanks);
    if (first == std::string::npos) {
        return std::string();
    }
    const std::string::size_type last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}
