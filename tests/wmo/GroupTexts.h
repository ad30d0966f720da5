#ifndef GROUPTEXTS_H
#define GROUPTEXTS_H

#include <string>
#include <vector>

#include "WMOGroup.h"
#include "WMOSection.h"

// The texts of a section's groups, in their order, for the section tests.
inline std::vector<std::string> texts(const WMOSection& s)
{
    std::vector<std::string> out;
    for (const WMOGroup& g : s.groups()) out.push_back(g.text());
    return out;
}

#endif
