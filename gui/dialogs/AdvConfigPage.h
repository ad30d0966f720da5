#pragma once
// The common part of the two option pages: a table of option name, value
// and when a change takes effect (OptionEffect) over a configuration set,
// the value column editable. setConfigSet
// fills the table; updateConfig writes back, through the option setters,
// the values that differ from the option's current value, so exactly those
// options are flagged changed. A numeric value must be a number within its
// option's range: any other entry is refused as it is made (the cell goes
// back to the value it had, and the page's note says why), so the set never
// receives it.

#include <QWidget>

#include <string>
#include <vector>

class ConfigOption;
class ConfigSet;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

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
    // its change, as the user's edit would make it (and refused as that
    // would be); false when not shown.
    std::string shownValue(const std::string& name) const;
    bool setShownValue(const std::string& name, const std::string& value);

    QTableWidget* table() const { return table_; }
    // The note above the table: how to edit, or why the last entry was
    // refused. Its height is fixed, so the table stays where it is.
    QLabel* note() const { return note_; }

protected:
    AdvConfigPage();
    virtual bool shows(const std::string& name) const = 0;

private:
    int rowOf(const std::string& name) const;
    // An entry made in a value cell: refused (the cell back to its last
    // accepted text) when its option does not take it.
    void checkEntry(QTableWidgetItem* item);

    ConfigSet* set_ = nullptr;
    QTableWidget* table_;
    QLabel* note_;
    bool restoring_ = false;
    std::vector<std::string> names_;
};
