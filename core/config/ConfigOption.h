#pragma once

#include <string>

class Registry;

// One processing option: numeric or text, with its current value, the value
// it had when loaded (or last committed) and its default.  A persistent
// option takes its values and its immediate flag from the registry when
// constructed and pushes every change back to it.  Values carry the unit of
// the option they stand for (see StandardConfigSet).
class ConfigOption {
public:
    // Numeric option.  Persistent: current, default and immediate flag come
    // from Registry::getNumeric (the registry's flag replaces the given one).
    ConfigOption(const std::string& name, Registry* registry, double defaultValue,
                 bool persistent, bool immediate);
    // Text option, likewise through Registry::getString.
    ConfigOption(const std::string& name, Registry* registry, const std::string& defaultValue,
                 bool persistent, bool immediate);
    virtual ~ConfigOption();

    double numericValue() const;
    // Current value truncated toward zero (clamped to the int range; NaN gives 0).
    int intValue() const;
    bool boolValue() const;          // current value != 0
    std::string stringValue() const;
    double defaultNumeric() const;
    std::string defaultString() const;

    // Always returns true.  A new value is pushed to the registry (persistent
    // options) and the changed flag follows current != value at load.
    bool setNumeric(double v);
    void setString(const std::string& v);
    // Back to the default, with the same registry call and changed rule.
    void resetToDefault();
    // Value at load = current; changed = false.
    void commit();

    bool isChanged() const;
    bool isImmediate() const;
    bool isNumeric() const;
    bool isPersistent() const;
    std::string name() const;

private:
    std::string name_;
    Registry* registry_;   // not owned
    double current_ = 0.0;
    double atLoad_ = 0.0;
    double default_ = 0.0;
    std::string currentText_;
    std::string atLoadText_;
    std::string defaultText_;
    bool persistent_ = false;
    bool numeric_ = true;
    bool immediate_ = false;
    bool changed_ = false;
};
