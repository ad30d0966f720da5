#pragma once
// The layout of a coded message in the message page's grid of groups and
// the edits of single groups through its cells.
//
// Layout rules (rows and columns counted from 0 here):
//  - every part begins in column 0 of a new row;
//  - a cell shows the group text formatted "%5s " (right-aligned in five
//    characters and one blank);
//  - a group of the end section (number above 99, "=") sits in the last
//    column (10) of the current row; any other group that starts a new line
//    and would not fall in column 0 moves to column 0 of the next row;
//  - after a group in the last column the next one goes to column 0 of the
//    next row, otherwise to the next column;
//  - a group of WMOMessage::kLongGroup characters or more starts a row and
//    is cut as the message's text lines cut it (WMOMessage::longGroupLines:
//    between words where it can), its first line in that row's column 0 and
//    each further line in column 0 of the following rows, the last followed
//    by a blank; the next group follows in column 1 of the row of the last
//    line. So the rows show the lines that are saved and sent.
// The cell map holds, for every cell of rows x 11, the group shown there as
// indexes (part, section within the part, group within the section; none
// for an empty cell). The edits resolve them in the message they are given
// and do nothing where an index no longer exists, so a map that outlived a
// change of the message can never reach freed memory.

#include <string>
#include <vector>

class WMOGroup;
class WMOMessage;
class WMOSection;

class WMOGridLayout {
public:
    static constexpr int kColumns = 11;

    // Cell text colours, COLORREF (0x00BBGGRR).
    static constexpr unsigned kInsertedColour = 0x00FF00;
    static constexpr unsigned kEditedColour = 0x0000FF;
    static constexpr unsigned kPlainColour = 0x000000;

    struct Entry {
        int part = -1;
        int section = -1;
        int group = -1;
        bool empty() const { return part < 0; }
    };
    struct Cell {
        int row = 0;
        int col = 0;
        std::string text;
        unsigned colour = kPlainColour;
        Entry entry;
    };

    WMOGridLayout() = default;

    // Lays out the message (its parts, sections and groups in order).
    void build(const WMOMessage& message);
    void clear();

    int rows() const { return rows_; }
    const std::vector<Cell>& cells() const { return cells_; }
    // The entry of a cell; an empty entry outside the grid.
    Entry entry(int row, int col) const;

    // The group a command acts on: the cell's own group, or, when
    // searchLeft and the cell is empty, the nearest cell to its left in the
    // same row that shows a group (fromLeft set then). False when none.
    // The entry is not checked against a message.
    bool selectedGroup(int row, int col, bool searchLeft, Entry& out, bool& fromLeft) const;

    // The edits. Each returns false and changes nothing when there is no
    // group to act on.
    // Delete: removes the cell's group; an original (not inserted) group
    // raises deletedCount by one.
    bool deleteAt(WMOMessage& message, int row, int col, int& deletedCount) const;
    // Insert: before (after = false) or after the selected group; for an
    // empty cell right after the nearest group to its left in both cases.
    // The new group is marked inserted.
    bool insertAt(WMOMessage& message, int row, int col, bool after,
                  const std::string& text) const;
    // The text the editor of Modify starts from; false without a group.
    bool groupText(WMOMessage& message, int row, int col, std::string& text) const;
    // Modify: new text, the starts-a-new-line flag kept as it was.
    bool modifyAt(WMOMessage& message, int row, int col, const std::string& text) const;
    // Restore: back to the original text (only on a cell showing a group).
    bool restoreAt(WMOMessage& message, int row, int col) const;

    // "%5s " of the group text.
    static std::string cellText(const std::string& groupText);
    // Green for an inserted group, else red for an edited one, else black.
    static unsigned colourOf(const WMOGroup& group);
    // Groups of the message whose edited or inserted flag is set.
    static int flaggedGroups(const WMOMessage& message);

    // The section and the group of an entry in the message; null when the
    // message has no such section or group.
    static WMOSection* sectionOf(WMOMessage& message, const Entry& e);
    static WMOGroup* groupOf(WMOMessage& message, const Entry& e);

private:

    int rows_ = 0;
    std::vector<Cell> cells_;
    std::vector<Entry> map_;   // rows_ * kColumns, row by row
};
