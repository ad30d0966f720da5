/*
 * Builds one part's sections from the levels and keeps them ordered by section number. The ordered
 * insert in addSection lets sections such as 51515 be added later in the right place. findSection
 * and updateGroups walk that same list.
 */
#include "wmo/WMOPart.h"

#include "wmo/WMO31313Section.h"
#include "wmo/WMOMaxWindSection.h"
#include "wmo/WMOSigTempSection.h"
#include "wmo/WMOSigWindSection.h"
#include "wmo/WMOStandardSection.h"
#include "wmo/WMOTropopauseSection.h"

WMOPart::WMOPart(Levels* levels, int part, SoundingHeader header) : part_(part) {
    // Part indices 0 and 2 are parts A and C; every other index takes the B and D sections.
    if (part == 0 || part == 2) {
        addSection(WMOStandardSection(levels, part));
        addSection(WMOTropopauseSection(levels, part));
        addSection(WMOMaxWindSection(levels, part));
    } else {
        addSection(WMOSigTempSection(levels, part));
        addSection(WMOSigWindSection(levels, part));
    }
    // Every part, whatever its index, ends with a 31313 section.
    addSection(WMO31313Section(levels, part, header));
}

WMOPart::~WMOPart() {}

void WMOPart::addSection(const WMOSection& section) {
    for (auto it = sections_.begin(); it != sections_.end(); ++it)
        if (it->number() >= section.number()) {
            sections_.insert(it, section);
            return;
        }
    sections_.push_back(section);
}

void WMOPart::updateGroups() {
    for (WMOSection& s : sections_) s.updateGroups();
}

WMOSection* WMOPart::findSection(int number) {
    for (WMOSection& s : sections_)
        if (s.number() == number) return &s;
    return nullptr;
}

const WMOSection* WMOPart::findSection(int number) const {
    for (const WMOSection& s : sections_)
        if (s.number() == number) return &s;
    return nullptr;
}
