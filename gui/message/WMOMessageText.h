#pragma once
// Texts made from a coded message for its printout and its e-mail.

#include <string>

class PrintPageList;
class WMOMessage;

class WMOMessageText {
public:
    // Puts "%d orginal groups in message; %d groups were deleted, inserted
    // or modified" and a line of five blanks before the first page's own
    // lines; every page gets the title and the footer.
    static void decoratePages(PrintPageList& pages, int originalGroups, int editedGroups,
                              const std::string& title, const std::string& footer);
    // "TRESK generated WMO message " + the first group of part A's first
    // section when that section is the heading (number 0).
    static std::string mailSubject(const WMOMessage& message);
    // Every line of the message followed by "\n"; then "NNNN\n" when
    // appendNNNN.
    static std::string mailBody(const WMOMessage& message, bool appendNNNN);
};
