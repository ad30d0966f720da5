/*
 * Lists every option that AdvConfigPageQC::isQCOption rejects, so the two pages split a set's
 * options with no overlap.
 */
#include "dialogs/AdvConfigPageOptions.h"

#include "dialogs/AdvConfigPageQC.h"

AdvConfigPageOptions::AdvConfigPageOptions() = default;

AdvConfigPageOptions::~AdvConfigPageOptions() = default;

bool AdvConfigPageOptions::shows(const std::string& name) const
{
    return !AdvConfigPageQC::isQCOption(name);
}
