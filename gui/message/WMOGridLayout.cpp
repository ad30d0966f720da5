/*
 * Maps a coded message onto an 11-column grid and turns clicks on that grid back into edits of
 * single groups. build walks parts, sections and groups in order and places each group by the
 * layout rules. It records a Cell per shown line, holding index triples rather than pointers, then
 * derives rows_ and a row-major map_ of entries. The edit methods look a cell up through
 * selectedGroup, resolve the indexes against the message they are passed via sectionOf/groupOf,
 * and change that group. They are const and leave the layout as it was, so cells and map describe
 * the message as of the last build until build is called again.
 */
#include "message/WMOGridLayout.h"

#include <cstdio>

#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

std::string WMOGridLayout::cellText(const std::string& groupText) {
    std::string text = groupText;
    // Texts under five characters are padded on the left ("AB" gives "   AB "); longer texts stay
    // whole, making a wider cell.
    if (text.size() < 5) text.insert(0, 5 - text.size(), ' ');
    text += ' ';
    return text;
}

unsigned WMOGridLayout::colourOf(const WMOGroup& group) {
    // Inserted takes precedence, so a group that is both inserted and edited shows the inserted
    // colour.
    if (group.isInserted()) return kInsertedColour;
    if (group.isEdited()) return kEditedColour;
    return kPlainColour;
}

int WMOGridLayout::flaggedGroups(const WMOMessage& message) {
    int n = 0;
    for (const WMOPart& part : message.parts())
        for (const WMOSection& section : part.sections())
            for (const WMOGroup& group : section.groups())
                if (group.isEdited() || group.isInserted()) ++n;
    return n;
}

void WMOGridLayout::clear() {
    rows_ = 0;
    cells_.clear();
    map_.clear();
}

void WMOGridLayout::build(const WMOMessage& message) {
    // Starting from empty keeps repeated builds from piling up cells.
    clear();
    int row = 0;
    int col = 0;
    int partIndex = 0;
    for (const WMOPart& part : message.parts()) {
        // Every part begins in column 0 of a new row: when the last part
        // filled its last row, the current row is already a new one.
        if (col != 0) {
            ++row;
            col = 0;
        }
        int sectionIndex = 0;
        for (const WMOSection& section : part.sections()) {
            const std::vector<WMOGroup>& groups = section.groups();
            for (int g = 0; g < static_cast<int>(groups.size()); ++g) {
                const WMOGroup& group = groups[g];
                // End-section groups jump to the last column whatever the current column is, and
                // ignore the new-line flag. From (2,3) such a group lands at (2,10), and the next
                // group goes to (3,0).
                if (section.number() > 99) {
                    col = kColumns - 1;
                } else if (group.startsNewLine() && col != 0) {
                    ++row;
                    col = 0;
                }
                const bool isLong = group.text().size() >= WMOMessage::kLongGroup;
                // A long group takes rows of its own, as the message's
                // text lines do: it starts a row and ends at the line
                // where the message's lines cut it.
                if (isLong && col != 0 && section.number() <= 99) {
                    ++row;
                    col = 0;
                }
                std::vector<std::string> pieces;
                if (isLong)
                    pieces = WMOMessage::longGroupLines(group.text());
                else
                    pieces.push_back(cellText(group.text()));
                // Only the last piece gets the trailing blank; the earlier pieces are shown as the
                // line cutter returns them.
                if (isLong) pieces.back() += ' ';
                Cell cell;
                cell.row = row;
                cell.col = col;
                cell.text = pieces.front();
                cell.colour = colourOf(group);
                cell.entry.part = partIndex;
                cell.entry.section = sectionIndex;
                cell.entry.group = g;
                cells_.push_back(cell);
                if (pieces.size() > 1) {
                    // Continuation pieces in column 0 of the following rows.
                    for (std::size_t i = 1; i < pieces.size(); ++i) {
                        ++row;
                        // Continuation cells copy the entry and colour, so clicking any line of a
                        // long group selects that same group.
                        Cell piece = cell;
                        piece.row = row;
                        piece.col = 0;
                        piece.text = pieces[i];
                        cells_.push_back(piece);
                    }
                    // The next group continues in column 1 of the row holding the last piece.
                    col = 1;
                } else if (col == kColumns - 1) {
                    ++row;
                    col = 0;
                } else {
                    ++col;
                }
            }
            ++sectionIndex;
        }
        ++partIndex;
    }
    // rows_ is one more than the largest row any cell uses. A message with no groups gives 0 rows
    // and an empty map, and a row skipped at a part boundary with nothing in it adds no row.
    for (const Cell& c : cells_)
        if (c.row + 1 > rows_) rows_ = c.row + 1;
    map_.assign(static_cast<std::size_t>(rows_) * kColumns, Entry());
    // Row-major: cell (2,3) sits at index 2*11+3 = 25. A later cell at the same position replaces
    // the earlier entry.
    for (const Cell& c : cells_) map_[static_cast<std::size_t>(c.row) * kColumns + c.col] = c.entry;
}

WMOGridLayout::Entry WMOGridLayout::entry(int row, int col) const {
    // An empty Entry has part -1, so empty() is true for anything outside the grid.
    if (row < 0 || row >= rows_ || col < 0 || col >= kColumns) return Entry();
    return map_[static_cast<std::size_t>(row) * kColumns + col];
}

bool WMOGridLayout::selectedGroup(int row, int col, bool searchLeft, Entry& out,
                                  bool& fromLeft) const {
    fromLeft = false;
    Entry e = entry(row, col);
    if (!e.empty()) {
        out = e;
        return true;
    }
    if (!searchLeft || row < 0 || row >= rows_) return false;
    // A column past the grid is clamped, so the scan starts at column 10; col 15 scans 10 down to
    // 0.
    if (col > kColumns) col = kColumns;
    for (int c = col - 1; c >= 0; --c) {
        e = entry(row, c);
        if (!e.empty()) {
            out = e;
            fromLeft = true;
            return true;
        }
    }
    return false;
}

WMOSection* WMOGridLayout::sectionOf(WMOMessage& message, const Entry& e) {
    // These bounds checks turn indexes left over from an older build into null instead of an
    // out-of-range access.
    if (e.part < 0 || e.part >= static_cast<int>(message.parts().size())) return nullptr;
    std::vector<WMOSection>& sections = message.parts()[e.part].sections();
    if (e.section < 0 || e.section >= static_cast<int>(sections.size())) return nullptr;
    return &sections[e.section];
}

WMOGroup* WMOGridLayout::groupOf(WMOMessage& message, const Entry& e) {
    WMOSection* s = sectionOf(message, e);
    if (!s || e.group < 0 || e.group >= static_cast<int>(s->groups().size())) return nullptr;
    return &s->groups()[e.group];
}

bool WMOGridLayout::deleteAt(WMOMessage& message, int row, int col, int& deletedCount) const {
    Entry e;
    bool fromLeft;
    if (!selectedGroup(row, col, false, e, fromLeft)) return false;
    WMOGroup* g = groupOf(message, e);
    if (!g) return false;
    // Counted before deletion. Deleting a group that was itself inserted does not count, since the
    // original message never had it.
    if (!g->isInserted()) ++deletedCount;
    sectionOf(message, e)->deleteGroup(e.group);
    return true;
}

bool WMOGridLayout::insertAt(WMOMessage& message, int row, int col, bool after,
                             const std::string& text) const {
    Entry e;
    bool fromLeft;
    if (!selectedGroup(row, col, true, e, fromLeft) || !groupOf(message, e)) return false;
    WMOSection* s = sectionOf(message, e);
    // Clicking the empty cell right of group 4 inserts at index 5 even when after is false, so the
    // new group follows the one on its left.
    const int index = (after || fromLeft) ? e.group + 1 : e.group;
    s->insertGroup(text, index);
    int placed = index;
    const int size = static_cast<int>(s->groups().size());
    // If index falls outside the groups after the insert, the last group is the one marked
    // inserted.
    if (placed < 0 || placed >= size) placed = size - 1;
    s->groups()[placed].setInserted(true);
    return true;
}

bool WMOGridLayout::groupText(WMOMessage& message, int row, int col, std::string& text) const {
    Entry e;
    bool fromLeft;
    // This searches left exactly as modifyAt does, so Modify edits the same group whose text the
    // editor was shown.
    if (!selectedGroup(row, col, true, e, fromLeft)) return false;
    WMOGroup* g = groupOf(message, e);
    if (!g) return false;
    text = g->text();
    return true;
}

bool WMOGridLayout::modifyAt(WMOMessage& message, int row, int col, const std::string& text) const {
    Entry e;
    bool fromLeft;
    if (!selectedGroup(row, col, true, e, fromLeft)) return false;
    WMOGroup* g = groupOf(message, e);
    if (!g) return false;
    // The flag is read before setText and written back after it, so the group keeps its line break
    // whatever setText does.
    const bool newLine = g->startsNewLine();
    g->setText(text);
    g->setNewLine(newLine);
    return true;
}

bool WMOGridLayout::restoreAt(WMOMessage& message, int row, int col) const {
    Entry e;
    bool fromLeft;
    // No left search here: restoring from an empty cell does nothing.
    if (!selectedGroup(row, col, false, e, fromLeft)) return false;
    WMOGroup* g = groupOf(message, e);
    if (!g) return false;
    g->revert();
    return true;
}
