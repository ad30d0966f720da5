#pragma once
// Whether a text the operator typed can stand as one group of the coded
// message. A group is one word: no blank or other white space inside it,
// and no "=", which ends a part. The heading line (section 0) and the
// remarks lines of section 10 are held as one group each and keep their
// blanks between words, but take no "=" and no white space other than the
// blank. White space around the text is not part of the group.

#include <string>

class GroupTextCheck {
public:
    // Why the text cannot be a group of the section with this number; empty
    // when it can (and for a text that is empty once trimmed, which the
    // caller refuses in its own words).
    static std::string refusal(const std::string& text, int sectionNumber);
    // Sections whose group is a line of words (heading, remarks).
    static bool holdsLines(int sectionNumber);
};
