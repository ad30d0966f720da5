#pragma once
// The configuration-set manager: lists the sets of a configuration file,
// lets the user choose the active set, copy a set under a new name and
// delete a set. Every change is written to the file at once with save,
// because the caller drops the registry afterwards without saving;
// afterwards the registry's activeSetName reports the choice.
// Its only button is Close (Esc and the close box the same): there is no
// Cancel, since nothing waits to be applied. While DialogScript is active
// DoModal only returns the queued sheet result (none queued = 2).

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;
class ConfigFileRegistry;

class ConfigManage : public QDialog {
    Q_OBJECT
public:
    ConfigManage(ConfigFileRegistry* registry, QWidget* parent = nullptr);
    ~ConfigManage() override;

    // 1 = closed (Close, Esc or the close box); scripted: the queued result.
    int DoModal();

    // The registry work behind the buttons; each writes the file when it
    // changed something and refreshes the list. They return false (and
    // change nothing) for an unknown set, an empty or taken new name or
    // the deletion of the active set, and false when the file could not be
    // written: the registry then reads the file again, so the dialog (and
    // the caller, through the registry) shows what the file holds.
    bool chooseActive(const std::string& name);
    bool copySet(const std::string& fromName, const std::string& toName);
    bool deleteSet(const std::string& name);

    // The set names as listed.
    std::vector<std::string> listedSets() const;

private:
    void refresh();
    // Saves the registry; when the file cannot be written, keeps why and
    // reads the file again. True when it was written.
    bool saveOrTakeBack();
    // Why an operation of the buttons failed, as the end of a sentence
    // (": the configuration file ... could not be written.").
    std::string failureReason() const;
    std::string selectedSet() const;
    void onActivate();
    void onCopy();
    void onDelete();

    ConfigFileRegistry* registry_;
    // Why the last save of the buttons failed (set only after a failure).
    std::optional<std::string> saveProblem_;
    QListWidget* list_ = nullptr;
    QLabel* activeLabel_ = nullptr;
    QPushButton* activateButton_ = nullptr;
    QPushButton* copyButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
};
