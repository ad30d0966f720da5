#pragma once

#include <string>

#include "wmo/WMOSection.h"

class Levels;

// Section 100: the end of a part, one group with the end text ("=").
class WMOEndSection : public WMOSection {
public:
    WMOEndSection(Levels* levels, int part, const std::string& endText);
    virtual ~WMOEndSection();

private:
    std::string endText_;
};
