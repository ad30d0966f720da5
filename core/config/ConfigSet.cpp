/*
 * Owns the ConfigOption objects of a set in a map keyed by NameKey and deletes each one when it is
 * replaced, removed or the set is destroyed. Options are created bound to the registry, and
 * lookups report a missing name through nullptr or false rather than by throwing. save orders its
 * work: on a full save the held-back values go to the registry first, then the registry saves,
 * then the options commit.
 */
#include "config/ConfigSet.h"

#include "config/ConfigOption.h"
#include "config/Registry.h"

ConfigSet::ConfigSet(Registry* registry) : registry_(registry)
{
}

ConfigSet::~ConfigSet()
{
    for (auto& kv : options_) delete kv.second;
}

void ConfigSet::store(const std::string& name, ConfigOption* option)
{
    // Redefining a name keeps its map entry and deletes only the old option, so a pointer obtained
    // earlier from option() for that name no longer points to a live object.
    auto it = options_.find(NameKey(name));
    if (it != options_.end()) {
        delete it->second;
        it->second = option;
    } else {
        options_.emplace(NameKey(name), option);
    }
}

void ConfigSet::defineNumeric(const std::string& name, double defaultValue, double min,
                              double max, bool persistent, bool /*flag*/)
{
    // The last argument is the immediate flag, fixed at false here; the caller's flag goes
    // nowhere.
    store(name, new ConfigOption(name, registry_, defaultValue, min, max, persistent, false));
}

void ConfigSet::defineString(const std::string& name, const std::string& defaultValue,
                             bool persistent, bool /*flag*/)
{
    store(name, new ConfigOption(name, registry_, defaultValue, persistent, false));
}

ConfigOption* ConfigSet::option(const std::string& name) const
{
    auto it = options_.find(NameKey(name));
    return it == options_.end() ? nullptr : it->second;
}

bool ConfigSet::getNumeric(const std::string& name, double& value) const
{
    const ConfigOption* o = option(name);
    if (!o) return false;
    value = o->numericValue();
    return true;
}

bool ConfigSet::getBool(const std::string& name, bool& value) const
{
    double v = 0.0;
    if (!getNumeric(name, v)) return false;
    // Any nonzero value reads as true, so 0.5 gives true and only exactly 0.0 gives false.
    value = (v != 0.0);
    return true;
}

std::string ConfigSet::activeSetName() const
{
    // Without a registry the name is the empty string.
    return registry_ ? registry_->activeSetName() : std::string();
}

std::vector<std::string> ConfigSet::refusalTexts() const
{
    std::vector<std::string> texts;
    for (const auto& kv : options_)
        for (std::string& t : kv.second->refusalTexts()) texts.push_back(std::move(t));
    return texts;
}

std::vector<const ConfigOption*> ConfigSet::options() const
{
    std::vector<const ConfigOption*> out;
    out.reserve(options_.size());
    for (const auto& kv : options_) out.push_back(kv.second);
    return out;
}

Registry* ConfigSet::registry() const
{
    return registry_;
}

void ConfigSet::resetAll()
{
    for (auto& kv : options_) kv.second->resetToDefault();
}

Outcome ConfigSet::save(bool onlyImmediate)
{
    // Only a full save replaces what the registry holds of refused values.
    if (!onlyImmediate)
        for (auto& kv : options_) kv.second->storeHeldBack();
    const Outcome saved = registry_ ? registry_->save(onlyImmediate) : Outcome::success();
    for (auto& kv : options_) {
        // Commit runs after the registry save and does not depend on its outcome.
        if (!onlyImmediate || kv.second->isImmediate()) kv.second->commit();
    }
    return saved;
}

bool ConfigSet::anyChanged() const
{
    for (const auto& kv : options_)
        if (kv.second->isChanged()) return true;
    return false;
}

void ConfigSet::removeOption(const std::string& name)
{
    auto it = options_.find(NameKey(name));
    if (it == options_.end()) return;
    // The option is deleted before erase, while the iterator still reaches it.
    delete it->second;
    options_.erase(it);
}
