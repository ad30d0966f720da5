/*
 * Maps a month index to a fixed twelve-entry table, so the locale never changes the text.
 */
#include "doc/MonthNames.h"

const char* monthAbbreviation(int monthIndex)
{
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return months[monthIndex >= 0 && monthIndex < 12 ? monthIndex : 0];
}
