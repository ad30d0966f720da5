#pragma once
// English month abbreviations, the same in every locale, for the dates the
// program shows and the file names it makes.

// "Jan" .. "Dec" for a month index 0 .. 11 (as in std::tm::tm_mon); "Jan"
// for any other index.
const char* monthAbbreviation(int monthIndex);
