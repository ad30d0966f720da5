#pragma once

#include <vector>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOSection.h"

class Levels;

// One part (A, B, C or D) of a TEMP / TEMP DROP message: its sections in
// ascending section number.
class WMOPart {
public:
    // Sets the part index (0..3 for A..D) and adds the sections both message
    // types share: parts A and C the standard, tropopause, maximum-wind and
    // 31313 sections; parts B and D the significant temperature, significant
    // wind and 31313 sections.
    WMOPart(Levels* levels, int part, SoundingHeader header);
    virtual ~WMOPart();

    std::vector<WMOSection>& sections() { return sections_; }
    const std::vector<WMOSection>& sections() const { return sections_; }
    int part() const { return part_; }

    // Inserts a copy before the first section whose number is equal to or
    // greater than the new one's; appends when there is none.
    void addSection(const WMOSection& section);
    void updateGroups();

    // The first section with that number, or null.
    WMOSection* findSection(int number);
    const WMOSection* findSection(int number) const;

protected:
    std::vector<WMOSection> sections_;
    int part_;
};
