/*
 * Small text tests shared by the option parser: spec blanks, option-like arguments and case-blind
 * long-name matching with prefix detection.
 */
#include "batch/OptionText.h"

#include <cctype>

bool isSpecBlank(char c)
{
    return c == ' ' || c == '\t';
}

bool isOptionLike(const char* arg)
{
    return arg != nullptr && arg[0] == '-';
}

KeywordMatch matchKeyword(const char* user, const char* longName, int limit)
{
    if (user == nullptr) user = "";
    if (longName == nullptr) longName = "";
    for (int i = 0;; ++i) {
        // Example: user "INP=x" with limit 3 against "input" ends the user text at index 3 while
        // the name goes on, so the result is a prefix match.
        const bool userEnded = (limit >= 0 && i >= limit) || user[i] == '\0' || isSpecBlank(user[i]);
        const bool nameEnded = longName[i] == '\0' || isSpecBlank(longName[i]);
        if (userEnded) {
            if (nameEnded) return KEYWORD_EXACT;
            // At index 0 the user text is empty, and that is never taken as a prefix.
            return i == 0 ? KEYWORD_NO_MATCH : KEYWORD_PREFIX;
        }
        if (nameEnded) return KEYWORD_NO_MATCH;
        if (std::tolower(static_cast<unsigned char>(user[i])) !=
            std::tolower(static_cast<unsigned char>(longName[i])))
            return KEYWORD_NO_MATCH;
    }
}
