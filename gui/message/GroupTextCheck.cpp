/*
 * Trims the text, scans it once for a blank, other white space and "=", drops the blank for the
 * heading and remarks sections, and joins what was found into one refusal sentence.
 */
#include "message/GroupTextCheck.h"

#include "dialogs/TrimmedText.h"

#include <cstring>

bool GroupTextCheck::holdsLines(int sectionNumber) {
    return sectionNumber == 0 || sectionNumber == 10;
}

std::string GroupTextCheck::refusal(const std::string& text, int sectionNumber) {
    const std::string word = trimmed(text);
    if (word.empty()) return std::string();
    const bool line = holdsLines(sectionNumber);
    bool blank = false, otherSpace = false, end = false;
    for (char c : word) {
        if (c == '=') end = true;
        else if (c == ' ') blank = true;
        else if (std::strchr(kWhiteSpace, c)) otherSpace = true;
    }
    // Sections 0 and 10 keep blanks between words, so only other white space and "=" count there.
    if (line) blank = false;
    if (!blank && !otherSpace && !end) return std::string();

    std::string what;
    auto add = [&what](const char* part) {
        if (!what.empty()) what += " and ";
        what += part;
    };
    // The parts join with "and": "AB C=" in section 5 gives "holds a blank and "=" (the end of the
    // part)".
    if (blank) add("a blank");
    if (otherSpace) add("a tab or line break");
    if (end) add("\"=\" (the end of the part)");
    if (line)
        return "\"" + word + "\" cannot stand in this line: it holds " + what +
               ".\nThe line's words are separated by blanks; \"=\" ends the part.";
    return "\"" + word + "\" is not one group: it holds " + what +
           ".\nA group is one word, without blanks and without \"=\".";
}
