/*
 * Builds the revision map from macros the build may define, and turns the commit date into a text
 * with the weekday appended. weekday() supplies the day of the week; lastChangedText range-checks
 * the parsed numbers only enough to keep its table look-ups in bounds.
 */
#include "data/BuildInfo.h"

#include <cstdio>

namespace {

// Day of the week (0 Sunday) of a Gregorian date (Sakamoto's method).
int weekday(int y, int m, int d)
{
    // January and February count as months of the previous year, which is why y moves back one
    // first.
    static const int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (m < 3) y -= 1;
    // Example: 2024-05-01 gives 2024 + 506 - 20 + 5 + 0 + 1 = 2516, and 2516 % 7 = 3, Wednesday.
    return (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + d) % 7;
}

}  // namespace

BuildInfo::BuildInfo()
{
    // The build defines the commit's short hash and date when it is made in
    // a git checkout.
#if defined(TRESK_GIT_REVISION)
    const std::string revision = TRESK_GIT_REVISION;
    // An empty macro adds no key, so has() stays false.
    if (!revision.empty()) values_["SVNREVISION"] = "Revision: " + revision;
#endif
#if defined(TRESK_GIT_DATE)
    const std::string date = TRESK_GIT_DATE;
    if (!date.empty()) values_["SVNLASTCHANGEDDATE"] = lastChangedText(date);
#endif
}

std::string BuildInfo::value(const std::string& key) const
{
    const auto it = values_.find(key);
    return it == values_.end() ? std::string() : it->second;
}

std::string BuildInfo::lastChangedText(const std::string& isoDate)
{
    std::string text = "Last Changed Date: " + isoDate;
    int y = 0, m = 0, d = 0;
    // m from 1 to 12 keeps months[m - 1] and offsets[m - 1] in range, and y > 0 keeps the modulo
    // non-negative for days[]. An unreadable date keeps the text without parentheses.
    if (std::sscanf(isoDate.c_str(), "%4d-%2d-%2d", &y, &m, &d) == 3 && y > 0 && m >= 1 &&
        m <= 12 && d >= 1 && d <= 31) {
        static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
        static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        char buf[64];
        std::snprintf(buf, sizeof buf, " (%s, %02d %s %d)", days[weekday(y, m, d)], d,
                      months[m - 1], y);
        text += buf;
    }
    return text;
}
