#pragma once

#include <string>
#include <vector>

class Registry;

// One processing option: numeric or text, with its current value, the value
// it had when loaded (or last committed) and its default.  A persistent
// option takes its values and its immediate flag from the registry when
// constructed and pushes every change back to it.  Values carry the unit of
// the option they stand for (see StandardConfigSet).
//
// A numeric option has a range, minimum to maximum (both included).  A
// value of the registry outside the range, or one that is not a number
// (NaN from the registry: a file's text that does not read as one), current
// or default, is refused when the option is made: the option then uses the
// default given by its definition in that place, counts as changed, and
// lists what it refused in refusedValues().  A refused current value is held
// back: the registry keeps the value it had, so that a save of immediate
// values (made on the way, without the user asking) leaves the file as the
// user wrote it; only ConfigSet::save(false), the save the user asks for,
// stores the value in use (storeHeldBack), as does any setter's change.  The
// default given by the definition itself is taken as it is.  The setters
// take what they are given: the places where a person enters a value (the
// options sheet, the Main page's check boxes) ask accepts() first.
class ConfigOption {
public:
    // A value of the registry that the option did not take.
    struct RefusedValue {
        bool isDefault = false;   // the stored default; otherwise the current value
        double value = 0.0;       // NaN when the registry's text is not a number
        std::string text;         // that text (cleaned), when the value is NaN
    };

    // Numeric option.  Persistent: current, default and immediate flag come
    // from Registry::getNumeric (the registry's flag replaces the given one),
    // each checked against the range as above.
    ConfigOption(const std::string& name, Registry* registry, double defaultValue,
                 double minimum, double maximum, bool persistent, bool immediate);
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

    // The range of a numeric option (a text option has none: its minimum
    // is +infinity and its maximum -infinity, so it accepts no number).
    double minimum() const;
    double maximum() const;
    // v is a finite number within the range.
    bool accepts(double v) const;
    // The registry's values this option refused (see above); empty when it
    // took them.
    const std::vector<RefusedValue>& refusedValues() const;
    // One line per refused value: the option's name, the value and the range,
    // e.g. "TdryOffset is 25, outside its range -20 to 20", or the text that
    // is not a number: "DoQC is \"abc\", not a number", "DoQC has the default
    // \"abc\", not a number" ("DoQC is empty, not a number", "DoQC has an
    // empty default, not a number" for an empty text; a text of more than
    // 40 bytes shows its first 40 and "...").
    std::vector<std::string> refusalTexts() const;
    // "%.10g" of a value, as the texts above write numbers.
    static std::string numberText(double v);

    // Always returns true.  A new value is pushed to the registry (persistent
    // options) and the changed flag follows current != value at load.
    bool setNumeric(double v);
    void setString(const std::string& v);
    // Back to the default, with the same registry call and changed rule.
    void resetToDefault();
    // Value at load = current; changed = false.  A held-back option (see
    // above) stays as it is: its value has not reached the registry.
    void commit();
    // A held-back value in use is given to the registry (so the next save
    // writes it); nothing otherwise.
    void storeHeldBack();
    // The value in use is a refused value's replacement that the registry
    // has not been given.
    bool isHeldBack() const;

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
    double minimum_;
    double maximum_;
    std::vector<RefusedValue> refused_;
    std::string currentText_;
    std::string atLoadText_;
    std::string defaultText_;
    bool persistent_ = false;
    bool numeric_ = true;
    bool immediate_ = false;
    bool changed_ = false;
    bool heldBack_ = false;
    bool typedBool_ = false;   // the registry's option takes "true" or "false" only
};
