/*
 * Holds the parts of a coded message and turns their groups into text. lines walks parts, sections
 * and groups in order, and longGroupLines cuts remarks-length groups. write and printPages both
 * lay out the result of lines. updateGroups and set10166 pass changes down to the parts' sections;
 * warnings and groupCount read them all.
 */
#include "wmo/WMOMessage.h"

#include <algorithm>

#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "report/PrintPageList.h"
#include "wmo/WMO51515Section.h"

WMOMessage::WMOMessage() {}

WMOMessage::~WMOMessage() {}

void WMOMessage::addPart(const WMOPart& part) { parts_.push_back(part); }

// Lines of at most 11 groups; every part starts on a new line. A group of 65
// characters or more (a remarks line) goes on lines of its own of at most 65
// characters each, broken at the last blank that keeps the line within 65; the
// blank at the break is dropped. Only a word longer than 65 characters is cut.
std::vector<std::string> WMOMessage::longGroupLines(const std::string& text) {
    const size_t piece = kLongGroup;
    std::vector<std::string> out;
    size_t start = 0;
    // For a 70-character text with its last blank within reach at index 60, the first line is
    // characters 0 to 59. Scanning resumes at 61, and the remaining 9 characters become the last
    // line.
    while (text.size() - start > piece) {
        // The blank may be the character just past the 65: the line then
        // holds whole words up to its end.
        size_t blank = text.rfind(' ', start + piece);
        // A blank only at the start would give an empty line, so 65 characters are cut as they
        // stand.
        if (blank == std::string::npos || blank <= start) {
            out.push_back(text.substr(start, piece));
            start += piece;
        } else {
            out.push_back(text.substr(start, blank - start));
            start = blank + 1;
        }
    }
    out.push_back(text.substr(start));
    return out;
}

std::vector<std::string> WMOMessage::lines() const {
    std::vector<std::string> out;
    for (const WMOPart& part : parts_) {
        // A fresh line for each part makes every part start a new line.
        std::string line;
        int count = 0;
        for (const WMOSection& section : part.sections()) {
            for (const WMOGroup& group : section.groups()) {
                const std::string& text = group.text();
                // The new-line flag only flushes a non-empty line, so it never produces an empty
                // line.
                if (group.startsNewLine() && !line.empty()) {
                    out.push_back(line);
                    line.clear();
                    count = 0;
                }
                if (text.size() < kLongGroup) {
                    line += text;
                    line += ' ';
                    // The eleventh group closes the line.
                    if (++count == 11) {
                        out.push_back(line);
                        line.clear();
                        count = 0;
                    }
                    continue;
                }
                // A long group never shares a line with the groups before it.
                if (!line.empty()) {
                    out.push_back(line);
                    line.clear();
                }
                std::vector<std::string> pieces = longGroupLines(text);
                // The last piece stays open so the following groups join it, and count is 1
                // because the piece counts as one of the 11 groups.
                line = pieces.back();
                pieces.pop_back();
                out.insert(out.end(), pieces.begin(), pieces.end());
                line += ' ';
                count = 1;
            }
        }
        // Flushes the part's last line before the next part begins.
        if (!line.empty()) out.push_back(line);
    }
    return out;
}

void WMOMessage::write(std::ostream& out, bool appendNNNN) const {
    for (const std::string& line : lines()) {
        // Strips the trailing blank that lines adds after every group; a line of blanks only is
        // written empty.
        size_t end = line.find_last_not_of(' ');
        out << (end == std::string::npos ? std::string() : line.substr(0, end + 1)) << '\n';
    }
    if (appendNNNN) out << "NNNN";
}

void WMOMessage::updateGroups() {
    for (WMOPart& p : parts_) p.updateGroups();
}

void WMOMessage::set10166(bool on, double p1, double p2, int part, Levels* levels) {
    for (WMOPart& p : parts_) {
        if (p.part() != part) continue;
        // Section 9 is the 51515 section. When it is absent and the switch is off, the part is
        // left unchanged.
        WMOSection* s = p.findSection(9);
        if (!s) {
            if (!on) continue;
            p.addSection(WMO51515Section(levels, part));
            // addSection inserts a copy into the vector, so the section is looked up again rather
            // than kept from before the insertion.
            s = p.findSection(9);
        }
        // Parts store plain WMOSection values, so the static form edits the stored copy.
        WMO51515Section::set10166(*s, on, p1, p2);
    }
}

int WMOMessage::groupCount() const {
    int n = 0;
    for (const WMOPart& p : parts_)
        for (const WMOSection& s : p.sections()) n += static_cast<int>(s.groups().size());
    return n;
}

std::vector<std::string> WMOMessage::warnings() const {
    std::vector<std::string> out;
    for (const WMOPart& p : parts_)
        for (const WMOSection& s : p.sections())
            for (const std::string& w : s.warnings())
                if (std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    return out;
}

bool WMOMessage::reachesUpperParts(const Levels* levels) {
    if (!levels) return false;
    for (const Level& l : levels->levels()) {
        double p;
        // Levels with negative pressure are ignored.
        if (l.value(LevelVariable::Pressure, p) && p >= 0.0 && WMOSection::inUpperParts(p))
            return true;
    }
    return false;
}

PrintPageList* WMOMessage::printPages() const {
    PrintPageList* list = new PrintPageList;
    PrintPage* page = nullptr;
    const std::vector<std::string> text = lines();
    for (size_t i = 0; i < text.size(); ++i) {
        // Starts a new page every 48 lines; with no lines the list holds no page.
        if (i % 48 == 0) {
            page = list->append(new PrintPage);
            page->setTitle("WMO Message");
        }
        page->lines.push_back(text[i]);
    }
    return list;
}
