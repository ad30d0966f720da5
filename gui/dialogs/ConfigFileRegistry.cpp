#include "dialogs/ConfigFileRegistry.h"

#include <algorithm>
#include <type_traits>

#include "modules/ModuleEntries.h"
#include "modules/RuntimeModule.h"

namespace {

static_assert(std::is_same_v<StartXmlLibraryEntry, RuntimeModule::StartEntry>);

// The module and its entries. Every registry is made on the program's main
// thread, which is the one that preloads: the module may be loading in the
// background (RuntimeModule::loadInBackground), and the first symbol asked
// for waits for it.
class XmlConfigModule {
public:
    static XmlConfigModule& instance()
    {
        static XmlConfigModule module;
        return module;
    }

    // Loads the module and then starts its parser library (its static
    // tables take a few milliseconds) on a thread of their own.
    void preload() { module_.loadInBackground(kStartXmlLibraryEntry); }

    void load()
    {
        if (loaded_) return;
        loaded_ = true;
        // The entries are had in this order; the first that cannot be had
        // says why.
        const bool all = take(open_, kOpenXmlRegistryEntry) &&
                         take(start_, kStartXmlLibraryEntry);
        if (!all) open_ = nullptr;
    }

    // After load(): the entries (all null when the module cannot be had).
    OpenXmlRegistryEntry open() const { return open_; }
    const std::string& why() const { return why_; }

private:
    XmlConfigModule() : module_(kXmlConfigModule) {}

    // Sets entry to the module's entry of that name; false, with the reason
    // in why_, when it cannot be had.
    template <typename Entry>
    bool take(Entry& entry, const char* name)
    {
        const OutcomeOf<Entry> found = module_.entry<Entry>(name);
        if (!found) why_ = found.reason();
        entry = found.value();
        return found.ok();
    }

    bool loaded_ = false;
    RuntimeModule module_;
    OpenXmlRegistryEntry open_ = nullptr;
    StartXmlLibraryEntry start_ = nullptr;
    std::string why_;
};

}  // namespace

void ConfigFileRegistry::preload()
{
    XmlConfigModule::instance().preload();
}

ConfigFileRegistry::ConfigFileRegistry(const std::string& path, const std::string& forcedSetName)
    : path_(path), forcedSetName_(forcedSetName)
{
    inUse().push_back(path);
    reread();
}

void ConfigFileRegistry::reread()
{
    XmlConfigModule& module = XmlConfigModule::instance();
    module.load();
    file_.reset();
    lastSave_ = Outcome::success();
    if (module.open()) {
        file_.reset(module.open()(path_, forcedSetName_));
    } else {
        loadError_ = module.why();
    }
}

ConfigFileRegistry::~ConfigFileRegistry()
{
    std::vector<std::string>& paths = inUse();
    const auto at = std::find(paths.begin(), paths.end(), path_);
    if (at != paths.end()) paths.erase(at);
}

std::vector<std::string>& ConfigFileRegistry::inUse()
{
    static std::vector<std::string> paths;
    return paths;
}

std::vector<std::string> ConfigFileRegistry::filesInUse()
{
    return inUse();
}

void ConfigFileRegistry::getNumeric(const std::string& name, double defaultValue,
                                    double& current, double& defaultOut, bool& immediate)
{
    if (file_) file_->getNumeric(name, defaultValue, current, defaultOut, immediate);
    else builtIn_.getNumeric(name, defaultValue, current, defaultOut, immediate);
}

void ConfigFileRegistry::getString(const std::string& name, const std::string& defaultValue,
                                   std::string& current, std::string& defaultOut,
                                   bool& immediate)
{
    if (file_) file_->getString(name, defaultValue, current, defaultOut, immediate);
    else builtIn_.getString(name, defaultValue, current, defaultOut, immediate);
}

void ConfigFileRegistry::setString(const std::string& name, const std::string& value)
{
    if (file_) file_->setString(name, value);
    else builtIn_.setString(name, value);
}

void ConfigFileRegistry::setNumeric(const std::string& name, double value)
{
    if (file_) file_->setNumeric(name, value);
    else builtIn_.setNumeric(name, value);
}

Outcome ConfigFileRegistry::save(bool onlyImmediate)
{
    if (file_) lastSave_ = file_->save(onlyImmediate);
    return lastSave_;
}

int ConfigFileRegistry::status()
{
    return file_ ? file_->status() : StatusLibraryFailed;
}

std::string ConfigFileRegistry::activeSetName()
{
    return file_ ? file_->activeSetName() : builtIn_.activeSetName();
}

std::vector<std::string> ConfigFileRegistry::setNames()
{
    return file_ ? file_->setNames() : builtIn_.setNames();
}

void ConfigFileRegistry::setActiveSetName(const std::string& name)
{
    if (file_) file_->setActiveSetName(name);
    else builtIn_.setActiveSetName(name);
}

bool ConfigFileRegistry::copySet(const std::string& fromName, const std::string& toName)
{
    return file_ ? file_->copySet(fromName, toName) : false;
}

bool ConfigFileRegistry::deleteSet(const std::string& name)
{
    return file_ ? file_->deleteSet(name) : false;
}

bool ConfigFileRegistry::isBoolOption(const std::string& name)
{
    return file_ ? file_->isBoolOption(name) : builtIn_.isBoolOption(name);
}

std::vector<std::string> ConfigFileRegistry::optionNames()
{
    return file_ ? file_->optionNames() : builtIn_.optionNames();
}

bool ConfigFileRegistry::lastSaveFailed() const
{
    return !lastSave_;
}

std::string ConfigFileRegistry::lastSaveProblem() const
{
    return lastSave_.reason();
}

Outcome ConfigFileRegistry::loadOutcome()
{
    if (!file_)
        return Outcome::failure("the XML configuration module cannot be loaded: " + loadError_);
    return file_->loadOutcome();
}
