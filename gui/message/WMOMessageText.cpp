/*
 * Derives the printed and mailed forms of a coded message. decoratePages puts a count header on
 * the first page and the title and footer on every page. mailSubject takes the heading's first
 * group, and mailBody joins the message lines.
 */
#include "message/WMOMessageText.h"

#include <cstdio>

#include "report/PrintPageList.h"
#include "wmo/WMOMessage.h"

void WMOMessageText::decoratePages(PrintPageList& pages, int originalGroups, int editedGroups,
                                   const std::string& title, const std::string& footer) {
    // Nothing is prepended when there are no pages or the first page is null; null pages are also
    // skipped below.
    if (!pages.pages.empty() && pages.pages.front()) {
        char first[160];
        std::snprintf(first, sizeof first,
                      "%d orginal groups in message; %d groups were deleted, inserted or modified",
                      originalGroups, editedGroups);
        std::vector<std::string>& lines = pages.pages.front()->lines;
        // Both lines are inserted at the front, blank line first, so the final order is count
        // line, then blank line, then the page's own lines.
        lines.insert(lines.begin(), std::string(5, ' '));
        lines.insert(lines.begin(), std::string(first));
    }
    for (PrintPage* page : pages.pages) {
        if (!page) continue;
        page->setTitle(title);
        page->setFooter(footer);
    }
}

std::string WMOMessageText::mailSubject(const WMOMessage& message) {
    std::string subject = "TRESK generated WMO message ";
    if (message.parts().empty()) return subject;
    const auto& sections = message.parts().front().sections();
    // If the first section is not the heading or has no groups, the subject stays the bare prefix.
    if (!sections.empty() && sections.front().number() == 0 && !sections.front().groups().empty())
        subject += sections.front().groups().front().text();
    return subject;
}

std::string WMOMessageText::mailBody(const WMOMessage& message, bool appendNNNN) {
    std::string body;
    for (const std::string& line : message.lines()) {
        body += line;
        body += '\n';
    }
    // The "NNNN" line goes after the last message line, with its own LF.
    if (appendNNNN) body += "NNNN\n";
    return body;
}
