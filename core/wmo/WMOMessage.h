#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "wmo/WMOPart.h"

class Levels;
class PrintPageList;

// A coded TEMP or TEMP DROP message: parts A, B and, when the sounding
// reaches above 100 hPa as coded, C and D. Laid out in lines of at most 11 groups.
class WMOMessage {
public:
    WMOMessage();
    virtual ~WMOMessage();

    std::vector<WMOPart>& parts() { return parts_; }
    const std::vector<WMOPart>& parts() const { return parts_; }

    // Appends a copy of the part.
    void addPart(const WMOPart& part);

    // The text lines: every part starts a line, at most 11 groups a line,
    // each group followed by one blank, a group of kLongGroup characters or
    // more on lines of its own as longGroupLines cuts it (the groups that
    // follow join its last line).
    std::vector<std::string> lines() const;
    static constexpr std::size_t kLongGroup = 65;
    // The lines of a group of kLongGroup characters or more, without the
    // blank that follows the group: cut at the last blank that leaves at
    // most kLongGroup characters on a line (the blank itself dropped), or
    // after kLongGroup characters where no blank is there.
    static std::vector<std::string> longGroupLines(const std::string& text);
    // Each line without its trailing blanks and with a line end; then
    // "NNNN" (no line end) when appendNNNN.
    void write(std::ostream& out, bool appendNNNN) const;
    // The printed message: the text lines, 48 a page, on pages titled
    // "WMO Message". The caller owns the list.
    PrintPageList* printPages() const;
    void updateGroups();

    // Switches the "51515 10166 0PPpp" doubtful-heights groups on or off
    // in every part whose index is part; p1 and p2 in hPa. A part without a
    // 51515 section gets one when on.
    void set10166(bool on, double p1, double p2, int part, Levels* levels);

    // Number of groups in all sections of all parts.
    int groupCount() const;
    // The warnings of all sections of all parts (header texts coded as "/"),
    // each distinct line once, in the order met.
    std::vector<std::string> warnings() const;

protected:
    // Some level, flagged ones included, has a pressure that codes above the
    // 100 hPa surface (WMOSection::inUpperParts): parts C and D exist.
    static bool reachesUpperParts(const Levels* levels);

    std::vector<WMOPart> parts_;
};
