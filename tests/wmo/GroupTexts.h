#pragma once

#include <string>
#include <vector>

#include "wmo/WMOGroup.h"
#include "wmo/WMOSection.h"

// The texts of a section's groups, in their order, for the section tests.
inline std::vector<std::string> texts(const WMOSection& s)
{
    std::vector<std::string> out;
    for (const WMOGroup& g : s.groups()) out.push_back(g.text());
    return out;
}
