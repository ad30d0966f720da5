#pragma once

// Text tests of the command-line option parser.

// How a user's keyword compares with an option's long name.
enum KeywordMatch {
    KEYWORD_NO_MATCH = 0,
    KEYWORD_PREFIX = 1,  // the user text is an abbreviation of the long name
    KEYWORD_EXACT = 2
};

// Compares without regard to case. The user text ends at its end, at a
// blank, or after limit characters (the position of the ':' or '=' that
// followed it; a negative limit means none); the long name ends at its
// first blank or its end. An empty user text never matches a non-empty
// long name. Null texts count as empty.
KeywordMatch matchKeyword(const char* user, const char* longName, int limit);

// True when the argument begins with '-' (an empty or null argument is not
// option-like).
bool isOptionLike(const char* arg);

// A blank separating the fields of an option specifier.
bool isSpecBlank(char c);
