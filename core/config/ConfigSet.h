#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/NameKey.h"
#include "data/Outcome.h"

class ConfigOption;
class Registry;

// The processing options of one run, by name, over a Registry (not owned; it
// must outlive the set).  Owns its ConfigOption objects.
class ConfigSet {
public:
    explicit ConfigSet(Registry* registry);
    virtual ~ConfigSet();
    ConfigSet(const ConfigSet&) = delete;
    ConfigSet& operator=(const ConfigSet&) = delete;

    // Defines (or redefines, deleting the earlier one) a numeric option with
    // the immediate flag false and the range min to max (see ConfigOption:
    // a registry value outside it is refused, the option then takes
    // defaultValue).  flag is accepted and not stored.
    void defineNumeric(const std::string& name, double defaultValue, double min, double max,
                       bool persistent, bool flag);
    // The same for a text option; flag is accepted and not stored.
    void defineString(const std::string& name, const std::string& defaultValue,
                      bool persistent, bool flag);

    // The option defined under the name, or nullptr.
    ConfigOption* option(const std::string& name) const;
    // false (value untouched) when no option has the name; else its current value.
    bool getNumeric(const std::string& name, double& value) const;
    // As getNumeric; value = (current != 0).
    bool getBool(const std::string& name, bool& value) const;

    std::string activeSetName() const;

    // What the options refused of the registry's values (values outside
    // their ranges, texts that are not numbers), one text per value, in option name order; empty when
    // every value was taken.  A configuration with any is not to be used
    // as it stands: the refused options hold their built-in defaults.
    std::vector<std::string> refusalTexts() const;

    // Every option, in ascending name order (plain string comparison).
    std::vector<const ConfigOption*> options() const;
    Registry* registry() const;

    void resetAll();
    // Registry save with the same flag, then commit of every option (false)
    // or of every immediate option (true).  The full save first gives the
    // registry the values in use of refused options (ConfigOption::
    // storeHeldBack); a save of immediate values leaves the registry's values
    // of those options, and so the file, as they were.  The registry's
    // outcome (the options are committed also when it failed).
    Outcome save(bool onlyImmediate);
    bool anyChanged() const;
    // Deletes the option of that name; nothing when there is none.
    void removeOption(const std::string& name);

private:
    void store(const std::string& name, ConfigOption* option);

    std::map<NameKey, ConfigOption*> options_;   // owned
    Registry* registry_;                          // not owned
};
