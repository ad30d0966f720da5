/*
 * Builds section 100, which closes a part with a single group holding the given end text.
 */
#include "wmo/WMOEndSection.h"

WMOEndSection::WMOEndSection(Levels* levels, int part, const std::string& endText)
    : WMOSection(levels, part), endText_(endText) {
    number_ = 100;
    addGroup(WMOGroup(endText_, false));
}

WMOEndSection::~WMOEndSection() {}
