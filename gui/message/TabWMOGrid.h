#pragma once
// The "WMO" tab page: the coded message as a grid of groups, eleven to a
// row, with Delete, Insert Before, Insert After, Modify and Restore of
// single groups, Print, Save and Email. The page edits the document's
// message in place, but not while it is being transmitted.

#include <QWidget>

#include <string>

#include "message/WMOGridLayout.h"

class CLoftaEdDoc;
class ColorStatic;
class ConfigSet;
class GridControl;
class PrintPageList;
class QPushButton;

class TabWMOGrid : public QWidget {
    Q_OBJECT
public:
    TabWMOGrid();
    ~TabWMOGrid() override;

    // The page follows the document's news of the message coded anew
    // (CLoftaEdDoc::changes).
    void setDocument(CLoftaEdDoc* doc);
    // Builds the controls, takes the parent and fills the page.
    bool create(QWidget* parent);

    // Sets the grid up and fills it.
    void refresh();
    // Lays the message out in the grid; nothing without a message.
    void fillGrid();
    // Deleted groups plus the groups of the message flagged edited or
    // inserted: the hand edits of the message as it is coded now (the
    // deletions counted since the page last saw the message coded).
    int countEditedGroups() const;
    // countEditedGroups while the message differs from the one of the last
    // successful save (markSaved), else 0.
    int unsavedEditedGroups() const;
    // The message as it stands now was written to a file.
    void markSaved();
    // The pages of the printout (caller owns them); none without a message.
    PrintPageList* printPages();
    // File Save for this page over the given configuration set.
    bool save(ConfigSet* set);

    // Button handlers.
    void onDelete();
    void onInsertBefore();
    void onInsertAfter();
    void onModify();
    void onRestore();
    void onPrint();
    void onSave();
    void email();

    // For the view and the tests.
    GridControl* grid() const { return grid_; }
    const WMOGridLayout& layout() const { return layout_; }
    int deletedGroups() const { return deleted_; }
    const std::string& printTitle() const { return printTitle_; }
    ColorStatic* titleLabel() const { return title_; }
    ColorStatic* modifiedLabel() const { return modified_; }
    ColorStatic* originalLabel() const { return original_; }
    QPushButton* button(int id) const;

    static constexpr int kGroupsPerRow = WMOGridLayout::kColumns;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void insert(bool after);
    // Lets a long text that ends its row run over the empty cells after it.
    void spanLongGroups();
    // Every column a share of the grid's client width; run again whenever
    // that width changes.
    void sizeColumns();
    // While the document's message is being transmitted the group edits
    // are refused (it goes out as it stands); true then, after a message.
    bool refusedWhileTransmitting();
    // Stores the current cell as the selected one and refills.
    void finishCommand();
    // The editor of Insert (empty) and Modify (starting from text), refusing
    // a text that is not a group of the given section (the editor stays open
    // with it); true on OK, text then the editor's.
    bool editGroup(std::string& text, int sectionNumber, bool modify);
    // The number of the section of the group a command acts on; -1 without.
    int sectionNumberAt(bool searchLeft);
    // The end group "=" of a part stays the end of its part: Modify and
    // Delete on it and an insertion beside it (which would put a group into
    // the end section) are refused, with the reason, before the editor
    // opens. True when the command is refused.
    bool refusedAtEndOfPart(int sectionNumber, const char* command);
    // The message's text lines joined.
    std::string messageText() const;

    CLoftaEdDoc* doc_ = nullptr;
    ColorStatic* title_ = nullptr;
    ColorStatic* modified_ = nullptr;
    ColorStatic* original_ = nullptr;
    GridControl* grid_ = nullptr;
    QPushButton* buttons_[8] = {};
    int deleted_ = 0;
    // The message was coded anew since the page last filled from it (the
    // deletions counted belong to the message before).
    bool messageRenewed_ = true;
    // The message at the last save: still the one coded then, and its text
    // (none yet).
    bool savedMessageCurrent_ = false;
    std::string savedText_;
    int selectedRow_ = 0;
    int selectedCol_ = 0;
    WMOGridLayout layout_;
    std::string printTitle_;
};
