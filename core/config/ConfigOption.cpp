/*
 * Holds one option's value, as a number or as text, beside its value at load and its default; a
 * persistent option reads these from the registry at construction and pushes each setter's change
 * back. The numeric constructor checks the registry's default and current value against the range,
 * replacing refused ones with the definition's default and recording them for refusalTexts.
 * Setters recompute the changed flag against the value at load, which commit moves forward unless
 * a held-back value awaits storeHeldBack or a setter.
 */
#include "config/ConfigOption.h"

#include <cmath>
#include <limits>

#include "config/Registry.h"
#include "data/TextHelpers.h"

ConfigOption::ConfigOption(const std::string& name, Registry* registry, double defaultValue,
                           double minimum, double maximum, bool persistent, bool immediate)
    : name_(name), registry_(registry), minimum_(minimum), maximum_(maximum),
      persistent_(persistent && registry != nullptr), numeric_(true), immediate_(immediate)
{
    // Without a registry the definition's default serves as current, default and load value alike,
    // unchecked against the range.
    if (!persistent_) {
        current_ = defaultValue;
        default_ = defaultValue;
        atLoad_ = current_;
        return;
    }
    // The load value is taken before the range check, so a refused current value stays there and
    // the option reads as changed until it is set back to that value.
    registry_->getNumeric(name_, defaultValue, current_, default_, immediate_);
    atLoad_ = current_;
    // The registry's texts, for the telling of values that are not numbers.
    std::string currentText;
    std::string defaultText;
    // Texts are fetched only when a value is NaN; the flag passed is a local, so immediate_ keeps
    // what getNumeric gave it.
    if (std::isnan(current_) || std::isnan(default_)) {
        bool flag = false;
        registry_->getString(name_, std::string(), currentText, defaultText, flag);
        typedBool_ = registry_->isBoolOption(name_);
    }
    // The default is checked first, so refusedValues lists a refused default before a refused
    // current value.
    if (!accepts(default_)) {
        refused_.push_back({true, default_, defaultText});
        default_ = defaultValue;
    }
    if (!accepts(current_)) {
        refused_.push_back({false, current_, currentText});
        // The definition's default in its place.  The registry keeps the
        // value read (no save made on the way writes the default over it)
        // until a full save; the option counts as changed.
        current_ = defaultValue;
        heldBack_ = true;
        changed_ = true;
    }
}

// An empty range, +infinity to -infinity, makes accepts refuse every number; no value is checked
// here.
ConfigOption::ConfigOption(const std::string& name, Registry* registry,
                           const std::string& defaultValue, bool persistent, bool immediate)
    : name_(name), registry_(registry),
      minimum_(std::numeric_limits<double>::infinity()),
      maximum_(-std::numeric_limits<double>::infinity()),
      persistent_(persistent && registry != nullptr),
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

// E.g. 3.9 gives 3, -3.9 gives -3, and 1e12 gives the int maximum.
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

double ConfigOption::minimum() const
{
    return minimum_;
}

double ConfigOption::maximum() const
{
    return maximum_;
}

bool ConfigOption::accepts(double v) const
{
    // NaN and infinities fail isfinite, so a registry text read as NaN is always refused.
    return std::isfinite(v) && v >= minimum_ && v <= maximum_;
}

const std::vector<ConfigOption::RefusedValue>& ConfigOption::refusedValues() const
{
    return refused_;
}

std::string ConfigOption::numberText(double v)
{
    return formatDouble("%.10g", v);
}

// A text as a refusal shows it: at most kShownTextBytes bytes (cut before
// a UTF-8 character that would not fit whole), then "..." when cut.
static std::string shownText(const std::string& text)
{
    // E.g. if a two-byte character spans bytes 39 and 40, byte 40 is a continuation byte, cut
    // steps back to 39 and bytes 0 to 38 are kept.
    const std::string::size_type kShownTextBytes = 40;
    if (text.size() <= kShownTextBytes) return text;
    std::string::size_type cut = kShownTextBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "...";
}

std::vector<std::string> ConfigOption::refusalTexts() const
{
    std::vector<std::string> texts;
    for (const RefusedValue& r : refused_) {
        const std::string head = name_ + (r.isDefault ? " has the default " : " is ");
        // A text that is not "true" or "false" of an option typed "bool"
        // may well be a number ("1").
        const char* const takesBool = ": an option typed \"bool\" takes true or false";
        // Bool-typed wording comes before the generic not-a-number one; typedBool_ is set only
        // when the constructor saw a NaN, and any non-NaN value gets the range wording.
        if (std::isnan(r.value) && typedBool_ && r.text.empty())
            texts.push_back(name_ + (r.isDefault ? " has an empty default" : " is empty") +
                            takesBool);
        else if (std::isnan(r.value) && typedBool_)
            texts.push_back(head + '"' + shownText(r.text) + '"' + takesBool);
        else if (std::isnan(r.value) && r.text.empty())
            texts.push_back(name_ + (r.isDefault ? " has an empty default" : " is empty") +
                            ", not a number");
        else if (std::isnan(r.value))
            texts.push_back(head + '"' + shownText(r.text) + "\", not a number");
        else
            texts.push_back(head + numberText(r.value) + ", outside its range " +
                            numberText(minimum_) + " to " + numberText(maximum_));
    }
    return texts;
}

bool ConfigOption::setNumeric(double v)
{
    // An equal value returns at once, leaving the registry, the changed flag and the held-back
    // state untouched.
    if (v == current_) return true;
    current_ = v;
    if (persistent_) registry_->setNumeric(name_, v);
    // Any real change ends a holdback, since a persistent option's registry now has the value in
    // use.
    heldBack_ = false;
    changed_ = (current_ != atLoad_);
    return true;
}

void ConfigOption::storeHeldBack()
{
    // Only the persistent constructor sets heldBack_, so registry_ is non-null whenever this goes
    // on to the registry.
    if (!heldBack_) return;
    registry_->setNumeric(name_, current_);
    heldBack_ = false;
}

bool ConfigOption::isHeldBack() const
{
    return heldBack_;
}

void ConfigOption::setString(const std::string& v)
{
    if (v == currentText_) return;
    currentText_ = v;
    if (persistent_) registry_->setString(name_, v);
    // Compared with the text at load, so setting that text back clears the changed flag.
    changed_ = (currentText_ != atLoadText_);
}

// Goes through the setters, so a persistent option pushes the default to the registry and the
// changed flag follows the usual rule.
void ConfigOption::resetToDefault()
{
    if (numeric_)
        setNumeric(default_);
    else
        setString(defaultText_);
}

void ConfigOption::commit()
{
    // The registry was not given the value in use: it is not saved yet.
    if (heldBack_) return;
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
