/*
 * Picks the QC page's options by name. A name qualifies when one of four variable prefixes is
 * followed by exactly one of eight setting suffixes, so "WindQCWL" is in while "WindQCWLx" and
 * "Wind" are out. It also qualifies when it equals one of the two OptionName wind constants.
 */
#include "dialogs/AdvConfigPageQC.h"

#include <array>

#include "config/OptionName.h"

AdvConfigPageQC::AdvConfigPageQC() = default;

AdvConfigPageQC::~AdvConfigPageQC() = default;

bool AdvConfigPageQC::isQCOption(const std::string& name)
{
    static const std::array<const char*, 4> variables = {"Wind", "Tdry", "Pres", "RH"};
    static const std::array<const char*, 8> settings = {
        "SmoothWL", "QCWL", "DynCor", "DynCorWL", "BuddySlope", "QCDev", "Outlier", "Offset"};
    for (const char* variable : variables) {
        const std::string v(variable);
        if (name.compare(0, v.size(), v) != 0)
            continue;
        const std::string rest = name.substr(v.size());
        for (const char* setting : settings)
            if (rest == setting)
                return true;
    }
    return name == OptionName::WindSats || name == OptionName::WindVVdelta;
}

bool AdvConfigPageQC::shows(const std::string& name) const
{
    return isQCOption(name);
}
