/*
 * Saves configuration sets and keeps, for the whole process, which file saves failed and which
 * failures have already been reported. save calls SharedConfigFile::save and then reportFailure.
 * reportFailure calls noteResult, which records or clears the standing failure of the file, and
 * then shows a box only for a (file, reason) pair not seen before. standingFailure and the
 * listener let a status bar follow the failure that was recorded last.
 */
#include "dialogs/ConfigSave.h"

#include "config/ConfigSet.h"
#include "dialogs/ConfigFileRegistry.h"
#include "dialogs/MsgBox.h"
#include "dialogs/SharedConfigFile.h"

#include <set>
#include <utility>
#include <vector>

namespace {

struct Failures {
    // (file, reason) pairs whose box has been shown.
    std::set<std::pair<std::string, std::string>> said;
    // The files whose last save failed, with the reason, oldest first.
    std::vector<std::pair<std::string, std::string>> standing;
    std::function<void()> listener;

    // Drops any older entry for the path first, so each path appears at most once, at the newest
    // end.
    void stand(const std::string& path, const std::string& reason)
    {
        drop(path);
        standing.emplace_back(path, reason);
        if (listener) listener();
    }
    void clear(const std::string& path)
    {
        // The listener fires only when an entry was actually removed.
        if (drop(path) && listener) listener();
    }

private:
    bool drop(const std::string& path)
    {
        for (auto it = standing.begin(); it != standing.end(); ++it)
            if (it->first == path) {
                standing.erase(it);
                return true;
            }
        return false;
    }
};

Failures& failures()
{
    static Failures f;
    return f;
}

void inBox(const std::string& text)
{
    MsgBox(text, nullptr).DoModal();
}

const ConfigFileRegistry* fileOf(ConfigSet& set)
{
    // Null when the set's registry is not a ConfigFileRegistry; such sets are never recorded as
    // failed.
    return dynamic_cast<const ConfigFileRegistry*>(set.registry());
}

}  // namespace

bool ConfigSave::save(ConfigSet& set, bool onlyImmediate)
{
    return save(set, onlyImmediate, inBox);
}

bool ConfigSave::save(ConfigSet& set, bool onlyImmediate, const Tell& tell)
{
    SharedConfigFile::save(set, onlyImmediate);
    return !reportFailure(set, tell);
}

bool ConfigSave::noteResult(ConfigSet& set)
{
    const ConfigFileRegistry* file = fileOf(set);
    if (!file) return false;
    if (!file->lastSaveFailed()) {
        failures().clear(file->path());
        return false;
    }
    failures().stand(file->path(), file->lastSaveProblem());
    return true;
}

bool ConfigSave::reportFailure(ConfigSet& set)
{
    return reportFailure(set, inBox);
}

bool ConfigSave::reportFailure(ConfigSet& set, const Tell& tell)
{
    if (!noteResult(set)) return false;
    const ConfigFileRegistry* file = fileOf(set);
    // emplace succeeds only for a pair not yet stored, so each file and reason is reported once.
    if (failures().said.emplace(file->path(), file->lastSaveProblem()).second)
        tell(failureText(set));
    return true;
}

std::string ConfigSave::failureText(ConfigSet& set)
{
    const ConfigFileRegistry* file = fileOf(set);
    if (!file || !file->lastSaveFailed()) return std::string();
    const std::string problem = file->lastSaveProblem();
    return "The configuration '" + set.activeSetName() + "' could not be saved to " +
           file->path() + (problem.empty() ? std::string() : ": " + problem) +
           ".\nThe file is as it was before.";
}

std::string ConfigSave::standingFailure()
{
    const auto& standing = failures().standing;
    if (standing.empty()) return std::string();
    const std::string& reason = standing.back().second;
    // When the reason is empty, the file path is shown instead.
    return "settings not saved: " + (reason.empty() ? standing.back().first : reason);
}

void ConfigSave::setStandingListener(std::function<void()> listener)
{
    failures().listener = std::move(listener);
}

void ConfigSave::forgetFailures()
{
    failures().said.clear();
    failures().standing.clear();
}
