#pragma once
// The interactive program's registry of the XML configuration file
// (tresk.xml): the XmlRegistry of the file, made by the XML configuration
// module (libtresk_xmlconfig.so, see RuntimeModule), so that the program
// does not load the XML parser library and its dependencies at start-up.
// Every operation is that XmlRegistry's. When the module cannot be loaded,
// status() is StatusLibraryFailed, loadOutcome() says why and
// the registry has the built-in single set; nothing is ever written then.

#include <memory>
#include <string>
#include <vector>

#include "config/Registry.h"

class ConfigFileRegistry : public Registry {
public:
    // As XmlRegistry: path is the configuration file; forcedSetName, when
    // not empty, the active set regardless of the file's choice.
    ConfigFileRegistry(const std::string& path, const std::string& forcedSetName);
    ~ConfigFileRegistry() override;
    ConfigFileRegistry(const ConfigFileRegistry&) = delete;
    ConfigFileRegistry& operator=(const ConfigFileRegistry&) = delete;

    void getNumeric(const std::string& name, double defaultValue, double& current,
                    double& defaultOut, bool& immediate) override;
    void getString(const std::string& name, const std::string& defaultValue,
                   std::string& current, std::string& defaultOut, bool& immediate) override;
    void setString(const std::string& name, const std::string& value) override;
    void setNumeric(const std::string& name, double value) override;
    Outcome save(bool onlyImmediate) override;
    int status() override;
    std::string activeSetName() override;
    std::vector<std::string> setNames() override;
    void setActiveSetName(const std::string& name) override;
    bool copySet(const std::string& fromName, const std::string& toName) override;
    bool deleteSet(const std::string& name) override;
    bool isBoolOption(const std::string& name) override;
    std::vector<std::string> optionNames() override;
    Outcome loadOutcome() override;

    // The configuration file path given at construction.
    const std::string& path() const { return path_; }
    // Whether the last save() failed (false without the module).
    bool lastSaveFailed() const;
    // Why the last save failed, as "write: File too large" (empty when it
    // did not, and without the module).
    std::string lastSaveProblem() const;
    // Parses the file again, as at construction: what this registry changed
    // and could not save is dropped, and it then holds what the file holds
    // (its sets, its active set). Nothing is written.
    void reread();

    // Starts loading the module, and then its parser library, on a thread
    // of its own, so that the first registry made later does not wait for
    // the dynamic loader (the module's libraries are many) nor for the
    // library's start. Only the first call does anything.
    static void preload();   // on the thread that makes the registries

    // The paths of the registries that exist now, one entry per registry:
    // the configuration files the program uses, which none of its saves
    // may replace (SaveTarget).
    static std::vector<std::string> filesInUse();

private:
    static std::vector<std::string>& inUse();

    std::string path_;
    std::string forcedSetName_;
    std::string loadError_;
    std::unique_ptr<Registry> file_;   // the module's XmlRegistry, or none
    Outcome lastSave_ = Outcome::success();
    Registry builtIn_;                 // answers without the module
};
