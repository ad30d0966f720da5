#include "config/ConfigOption.h"

#include <cmath>
#include <limits>

#include "config/Registry.h"

ConfigOption::ConfigOption(const std::string& name, Registry* registry, double defaultValue,
                           bool persistent, bool immediate)
    : name_(name), registry_(registry), persistent_(persistent && registry != nullptr),
      numeric_(true), immediate_(immediate)
{
    if (persistent_) {
        registry_->getNumeric(name_, defaultValue, current_, default_, immediate_);
    } else {
        current_ = defaultValue;
        default_ = defaultValue;
    }
    atLoad_ = current_;
}

ConfigOption::ConfigOption(const std::string& name, Registry* registry,
                           const std::string& defaultValue, bool persistent, bool immediate)
    : name_(name), registry_(registry), persistent_(persistent && registry != nullptr),
      numeric_(false), immediate_(immediate)
{
    if (persistent_) {
        registry_->getString(name_, defaultValue, currentText_, defaultText_, immediate_);
    } else {
        currentText_ = defaultValue;
        defaultText_ = defaultValue;
    }
    atLoadText_ = currentText_;
}

ConfigOption::~ConfigOption() = default;

double ConfigOption::numericValue() const
{
    return current_;
}

int ConfigOption::intValue() const
{
    // Truncation toward zero; values beyond the int range saturate instead of
    // being undefined.
    if (std::isnan(current_)) return 0;
    if (current_ >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (current_ <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(current_);
}

bool ConfigOption::boolValue() const
{
    return current_ != 0.0;
}

std::string ConfigOption::stringValue() const
{
    return currentText_;
}

double ConfigOption::defaultNumeric() const
{
    return default_;
}

std::string ConfigOption::defaultString() const
{
    return defaultText_;
}

bool ConfigOption::setNumeric(double v)
{
    if (v == current_) return true;
    current_ = v;
    if (persistent_) registry_->setNumeric(name_, v);
    changed_ = (current_ != atLoad_);
    return true;
}

void ConfigOption::setString(const std::string& v)
{
    if (v == currentText_) return;
    currentText_ = v;
    if (persistent_) registry_->setString(name_, v);
    changed_ = (currentText_ != atLoadText_);
}

void ConfigOption::resetToDefault()
{
    if (numeric_)
        setNumeric(default_);
    else
        setString(defaultText_);
}

void ConfigOption::commit()
{
    if (numeric_)
        atLoad_ = current_;
    else
        atLoadText_ = currentText_;
    changed_ = false;
}

bool ConfigOption::isChanged() const
{
    return changed_;
}

bool ConfigOption::isImmediate() const
{
    return immediate_;
}

bool ConfigOption::isNumeric() const
{
    return numeric_;
}

bool ConfigOption::isPersistent() const
{
    return persistent_;
}

std::string ConfigOption::name() const
{
    return name_;
}
