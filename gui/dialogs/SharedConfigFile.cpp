#include "dialogs/SharedConfigFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "dialogs/ConfigFileRegistry.h"

namespace {

// The copies in use, by the set each belongs to.
std::vector<std::pair<const ConfigSet*, SharedConfigFile*>>& bySet()
{
    static std::vector<std::pair<const ConfigSet*, SharedConfigFile*>> all;
    return all;
}

}  // namespace

SharedConfigFile::SharedConfigFile(ConfigFileRegistry& registry, ConfigSet& set)
    : registry_(registry), set_(set)
{
    existed_ = readFile(content_);
    bySet().emplace_back(&set_, this);
}

SharedConfigFile::~SharedConfigFile()
{
    auto& all = bySet();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [this](const auto& entry) { return entry.second == this; }),
              all.end());
}

bool SharedConfigFile::readFile(std::string& content) const
{
    content.clear();
    std::ifstream in(registry_.path(), std::ios::binary);
    if (!in) return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    content = bytes.str();
    return true;
}

bool SharedConfigFile::changedSinceRead() const
{
    std::string now;
    const bool exists = readFile(now);
    return exists != existed_ || now != content_;
}

void SharedConfigFile::takeInFile()
{
    // Read again only a file that can be used as it is now: a copy that
    // could not read it would be left with no settings at all.
    {
        ConfigFileRegistry probe(registry_.path(), "");
        if (probe.status() != 0) return;
    }
    // This window's changes: options changed here since they were loaded
    // or last written, and those an earlier save could not write.
    struct Change {
        std::string name;
        bool numeric;
        double value;
        std::string text;
    };
    std::vector<Change> mine;
    for (const ConfigOption* option : set_.options()) {
        if (!option->isPersistent() || option->isHeldBack()) continue;
        if (!option->isChanged() && !unwritten_.count(option->name())) continue;
        mine.push_back({option->name(), option->isNumeric(), option->numericValue(),
                        option->stringValue()});
    }
    const std::string active = registry_.activeSetName();
    registry_.reread();
    if (registry_.status() != 0) return;
    // The changes belong to this window's set.
    if (registry_.activeSetName() != active) registry_.setActiveSetName(active);
    for (const Change& change : mine) {
        if (change.numeric)
            registry_.setNumeric(change.name, change.value);
        else
            registry_.setString(change.name, change.text);
    }
}

void SharedConfigFile::save(bool onlyImmediate)
{
    if (changedSinceRead()) takeInFile();
    // What this save means to write, should it fail.
    std::set<std::string> meant;
    for (const ConfigOption* option : set_.options())
        if (option->isPersistent() && option->isChanged() &&
            (!onlyImmediate || option->isImmediate()))
            meant.insert(option->name());
    set_.save(onlyImmediate);
    if (registry_.lastSaveFailed()) {
        unwritten_.insert(meant.begin(), meant.end());
        return;
    }
    // Written (or nothing to write): the file as it is now is this copy's.
    if (!onlyImmediate)
        unwritten_.clear();
    else
        for (const ConfigOption* option : set_.options())
            if (option->isImmediate()) unwritten_.erase(option->name());
    existed_ = readFile(content_);
}

void SharedConfigFile::save(ConfigSet& set, bool onlyImmediate)
{
    for (const auto& [of, copy] : bySet())
        if (of == &set) {
            copy->save(onlyImmediate);
            return;
        }
    set.save(onlyImmediate);
}
