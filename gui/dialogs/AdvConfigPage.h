#pragma once
// The common part of the two option pages: a table of option name and
// value over a configuration set, the value column editable. setConfigSet
// fills the table; updateConfig writes back, through the option setters,
// the values that differ from the option's current value, so exactly those
// options are flagged changed. A numeric value that does not read as a
// number leaves its option as it was.

#include <QWidget>

#include <string>
#include <vector>

class ConfigOption;
class ConfigSet;
class QTableWidget;

class AdvConfigPage : public QWidget {
    Q_OBJECT
public:
    ~AdvConfigPage() override;

    void setConfigSet(ConfigSet* set);
    ConfigSet* configSet() const { return set_; }
    void updateConfig();

    // The options shown, in table order.
    std::vector<std::string> shownOptions() const;
    // The text shown as the value of an option (empty when not shown) and
    // its change, as the user's edit would make it; false when not shown.
    std::string shownValue(const std::string& name) const;
    bool setShownValue(const std::string& name, const std::string& value);

    QTableWidget* table() const { return table_; }

protected:
    AdvConfigPage();
    virtual bool shows(const std::string& name) const = 0;

private:
    int rowOf(const std::string& name) const;

    ConfigSet* set_ = nullptr;
    QTableWidget* table_;
    std::vector<std::string> names_;
};
