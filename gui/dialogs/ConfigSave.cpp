#include "dialogs/ConfigSave.h"

#include "config/ConfigSet.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/MsgBox.h"

bool ConfigSave::save(ConfigSet& set, bool onlyImmediate)
{
    set.save(onlyImmediate);
    return !reportFailure(set);
}

bool ConfigSave::reportFailure(ConfigSet& set)
{
    const std::string text = failureText(set);
    if (text.empty()) return false;
    MsgBox(text, nullptr).DoModal();
    return true;
}

std::string ConfigSave::failureText(ConfigSet& set)
{
    const auto* file = dynamic_cast<const ConfigFileRegistry*>(set.registry());
    if (!file || !file->lastSaveFailed()) return std::string();
    const std::string problem = file->lastSaveProblem();
    return "The configuration '" + set.activeSetName() + "' could not be saved to " +
           file->path() + (problem.empty() ? std::string() : ": " + problem) +
           ".\nThe file is as it was before.";
}
