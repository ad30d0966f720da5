// The grid layout of a coded message and the edits through its cells, on
// messages built by hand.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <vector>

#include "message/WMOGridLayout.h"
#include "sounding/SoundingHeader.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

namespace {

// A section of any number (the number is set by the derived class).
class NumberedSection : public WMOSection {
public:
    explicit NumberedSection(int number) : WMOSection(nullptr, 0) { number_ = number; }
};

// A part without the sections a part normally starts with.
class BarePart : public WMOPart {
public:
    explicit BarePart(int part) : WMOPart(nullptr, part, SoundingHeader()) { sections_.clear(); }
};

struct G {
    std::string text;
    bool newLine = false;
};
struct S {
    int number;
    std::vector<G> groups;
};
using P = std::vector<S>;

WMOMessage makeMessage(const std::vector<P>& parts) {
    WMOMessage m;
    int index = 0;
    for (const P& p : parts) {
        BarePart part(index++);
        for (const S& s : p) {
            NumberedSection section(s.number);
            for (const G& g : s.groups) section.addGroup(WMOGroup(g.text, g.newLine));
            part.sections().push_back(section);
        }
        m.addPart(part);
    }
    return m;
}

std::vector<G> fives(int n, char c = 'A') {
    std::vector<G> out;
    for (int i = 0; i < n; ++i) out.push_back({std::string(5, static_cast<char>(c + i % 26))});
    return out;
}

// (row, col, first characters of the cell text)
using Placed = std::tuple<int, int, std::string>;

struct LayoutCase {
    const char* name;
    std::vector<P> parts;
    int rows;
    std::vector<Placed> expected;   // checked cells (all cells when `all`)
    bool all;
};

std::vector<Placed> placed(const WMOGridLayout& layout) {
    std::vector<Placed> out;
    for (const auto& c : layout.cells()) out.emplace_back(c.row, c.col, c.text);
    return out;
}

}  // namespace

class LayoutTable : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTable, PlacesEveryCell) {
    const LayoutCase& c = GetParam();
    WMOMessage m = makeMessage(c.parts);
    WMOGridLayout layout;
    layout.build(m);
    EXPECT_EQ(layout.rows(), c.rows);
    const std::vector<Placed> got = placed(layout);
    if (c.all) {
        EXPECT_EQ(got, c.expected);
    } else {
        for (const Placed& want : c.expected)
            EXPECT_NE(std::find(got.begin(), got.end(), want), got.end())
                << std::get<0>(want) << "," << std::get<1>(want) << " '" << std::get<2>(want) << "'";
    }
}

static const std::string k64(64, 'x');
static const std::string k65(65, 'y');
static const std::string k130(130, 'y');
// A remarks line whose 65th character falls inside "DLM".
static const std::string kRemarks =
    "62626 SPL 2512N08012W 1855 MBL WND 26015 AEV 10000 LAST REPORT DLM WND 25526";

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTable,
    ::testing::Values(
        // A group of 64 characters makes a cell text of exactly 65: one cell.
        LayoutCase{"cell text of 65", {P{S{2, {{k64}, {"11111"}}}}}, 1,
                   {Placed{0, 0, k64 + " "}, Placed{0, 1, "11111 "}}, true},
        // 65 characters are one line of the message's text: one cell of
        // its own row, the next group beside it.
        LayoutCase{"group of 65", {P{S{2, {{"AAAAA"}, {k65}, {"11111"}}}}}, 2,
                   {Placed{0, 0, "AAAAA "}, Placed{1, 0, k65 + " "}, Placed{1, 1, "11111 "}},
                   true},
        // 130 characters without a blank: cut after 65; the next group
        // follows in column 1 of the continuation row.
        LayoutCase{"group of 130", {P{S{2, {{k130}, {"11111"}}}}}, 2,
                   {Placed{0, 0, k65}, Placed{1, 0, k65 + " "}, Placed{1, 1, "11111 "}}, true},
        // Words are cut between them, as the saved and sent lines are.
        LayoutCase{"remarks cut between words",
                   {P{S{2, {{"AAAAA"}}}, S{10, {{kRemarks, true}}}, S{100, {{"="}}}}}, 3,
                   {Placed{0, 0, "AAAAA "}, Placed{1, 0, kRemarks.substr(0, 62)},
                    Placed{2, 0, "DLM WND 25526 "}, Placed{2, 10, "    = "}},
                   true},
        // Short texts are right-aligned in five characters.
        LayoutCase{"short text", {P{S{2, {{"ab"}}}}}, 1, {Placed{0, 0, "   ab "}}, true},
        // The end group sits in the last column even on an almost empty row.
        LayoutCase{"end group in column 10",
                   {P{S{1, {{"AAAAA"}, {"BBBBB"}}}, S{100, {{"="}}}}}, 1,
                   {Placed{0, 0, "AAAAA "}, Placed{0, 1, "BBBBB "}, Placed{0, 10, "    = "}}, true},
        // A full last row: the next part starts on the next row, no empty
        // row in between.
        LayoutCase{"full row then new part",
                   {P{S{2, fives(11)}}, P{S{5, {{"ZZZZZ"}}}}}, 2,
                   {Placed{0, 10, "KKKKK "}, Placed{1, 0, "ZZZZZ "}}, false},
        // A part ending in the middle of a row: the next part begins on the
        // next row.
        LayoutCase{"part ends mid row", {P{S{2, fives(3)}}, P{S{5, {{"ZZZZZ"}}}}}, 2,
                   {Placed{0, 2, "CCCCC "}, Placed{1, 0, "ZZZZZ "}}, false},
        // Twelve groups wrap after column 10.
        LayoutCase{"wrap after column 10", {P{S{2, fives(12)}}}, 2,
                   {Placed{1, 0, "LLLLL "}}, false},
        // A new-line group moves to the next row unless it is in column 0.
        LayoutCase{"new line", {P{S{7, {{"31313", true}, {"AAAAA"}, {"61616", true}}}}}, 2,
                   {Placed{0, 0, "31313 "}, Placed{0, 1, "AAAAA "}, Placed{1, 0, "61616 "}}, true},
        // The end group after a full row lands in column 10 of a row whose
        // other cells are empty.
        LayoutCase{"end group alone on its row", {P{S{2, fives(11)}, S{100, {{"="}}}}}, 2,
                   {Placed{1, 10, "    = "}}, false}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

TEST(WMOGridLayout, EmptyCellsMapToNothingAndPiecesToTheirGroup) {
    WMOMessage m = makeMessage({P{S{2, {{k130}, {"11111"}}}}});
    WMOGridLayout layout;
    layout.build(m);
    WMOSection* s = &m.parts()[0].sections()[0];
    EXPECT_EQ(WMOGridLayout::sectionOf(m, layout.entry(0, 0)), s);
    EXPECT_EQ(WMOGridLayout::sectionOf(m, layout.entry(1, 0)), s);
    EXPECT_EQ(layout.entry(1, 0).group, 0);
    EXPECT_EQ(layout.entry(1, 1).group, 1);
    EXPECT_TRUE(layout.entry(0, 5).empty());
    EXPECT_TRUE(layout.entry(7, 0).empty());    // outside the grid
    EXPECT_TRUE(layout.entry(0, -1).empty());
}

TEST(WMOGridLayout, ColoursFollowTheFlags) {
    WMOMessage m = makeMessage({P{S{2, fives(3)}}});
    auto& g = m.parts()[0].sections()[0].groups();
    g[0].setText("QQQQQ");
    g[1].setInserted(true);
    g[1].setText("RRRRR");   // inserted wins over edited
    WMOGridLayout layout;
    layout.build(m);
    EXPECT_EQ(layout.cells()[0].colour, WMOGridLayout::kEditedColour);
    EXPECT_EQ(layout.cells()[1].colour, WMOGridLayout::kInsertedColour);
    EXPECT_EQ(layout.cells()[2].colour, WMOGridLayout::kPlainColour);
    EXPECT_EQ(WMOGridLayout::flaggedGroups(m), 2);
}

// ---- Edits through cells

namespace {

std::vector<std::string> texts(const WMOMessage& m) {
    std::vector<std::string> out;
    for (const auto& p : m.parts())
        for (const auto& s : p.sections())
            for (const auto& g : s.groups()) out.push_back(g.text());
    return out;
}

}  // namespace

TEST(WMOGridEdits, DeleteCountsOnlyOriginalGroups) {
    WMOMessage m = makeMessage({P{S{2, fives(3)}}});
    WMOGridLayout layout;
    layout.build(m);
    int deleted = 0;
    ASSERT_TRUE(layout.insertAt(m, 0, 0, false, "NEW01"));
    layout.build(m);
    EXPECT_EQ(texts(m), (std::vector<std::string>{"NEW01", "AAAAA", "BBBBB", "CCCCC"}));
    ASSERT_TRUE(layout.deleteAt(m, 0, 0, deleted));   // the inserted one
    EXPECT_EQ(deleted, 0);
    layout.build(m);
    ASSERT_TRUE(layout.deleteAt(m, 0, 1, deleted));   // BBBBB, an original
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(texts(m), (std::vector<std::string>{"AAAAA", "CCCCC"}));
    layout.build(m);
    EXPECT_FALSE(layout.deleteAt(m, 0, 5, deleted));  // empty cell: nothing
    EXPECT_FALSE(layout.restoreAt(m, 0, 5));
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(texts(m).size(), 2u);
}

TEST(WMOGridEdits, InsertAfterOnEmptyCellEqualsInsertBeforeThere) {
    WMOMessage after = makeMessage({P{S{2, fives(3)}, S{5, {{"ZZZZZ", true}}}}});
    WMOMessage before = makeMessage({P{S{2, fives(3)}, S{5, {{"ZZZZZ", true}}}}});
    WMOGridLayout la, lb;
    la.build(after);
    lb.build(before);
    // Row 0 holds AAAAA BBBBB CCCCC; column 7 is empty.
    ASSERT_TRUE(la.entry(0, 7).empty());
    ASSERT_FALSE(la.entry(0, 2).empty());
    ASSERT_TRUE(la.insertAt(after, 0, 7, true, "NEW01"));
    ASSERT_TRUE(lb.insertAt(before, 0, 7, false, "NEW01"));
    const std::vector<std::string> want{"AAAAA", "BBBBB", "CCCCC", "NEW01", "ZZZZZ"};
    EXPECT_EQ(texts(after), want);
    EXPECT_EQ(texts(before), want);
    EXPECT_TRUE(after.parts()[0].sections()[0].groups()[3].isInserted());
    // On a group itself Before and After differ.
    la.build(after);
    ASSERT_TRUE(la.insertAt(after, 0, 1, false, "B4"));
    la.build(after);
    ASSERT_TRUE(la.insertAt(after, 0, 0, true, "AF"));
    EXPECT_EQ(texts(after),
              (std::vector<std::string>{"AAAAA", "AF", "B4", "BBBBB", "CCCCC", "NEW01", "ZZZZZ"}));
}

TEST(WMOGridEdits, NothingToTheLeftDoesNothing) {
    // Row 1: the end group alone in column 10; columns 0..9 are empty.
    WMOMessage m = makeMessage({P{S{2, fives(11)}, S{100, {{"="}}}}});
    WMOGridLayout layout;
    layout.build(m);
    const auto before = texts(m);
    EXPECT_FALSE(layout.insertAt(m, 1, 3, false, "X"));
    EXPECT_FALSE(layout.insertAt(m, 1, 3, true, "X"));
    EXPECT_FALSE(layout.modifyAt(m, 1, 3, "X"));
    std::string text;
    EXPECT_FALSE(layout.groupText(m, 1, 3, text));
    EXPECT_EQ(texts(m), before);
}

TEST(WMOGridEdits, ModifyKeepsNewLineAndRestoreReverts) {
    WMOMessage m = makeMessage({P{S{7, {{"31313", true}, {"AAAAA"}}}}});
    WMOGridLayout layout;
    layout.build(m);
    // An empty cell right of AAAAA modifies AAAAA.
    ASSERT_TRUE(layout.modifyAt(m, 0, 4, "MMMMM"));
    ASSERT_TRUE(layout.modifyAt(m, 0, 0, "EDIT1"));
    const auto& g = m.parts()[0].sections()[0].groups();
    EXPECT_EQ(g[0].text(), "EDIT1");
    EXPECT_TRUE(g[0].startsNewLine());
    EXPECT_TRUE(g[0].isEdited());
    EXPECT_EQ(g[1].text(), "MMMMM");
    ASSERT_TRUE(layout.restoreAt(m, 0, 0));
    EXPECT_EQ(g[0].text(), "31313");
    EXPECT_FALSE(g[0].isEdited());
    std::string text;
    ASSERT_TRUE(layout.groupText(m, 0, 9, text));
    EXPECT_EQ(text, "MMMMM");
}

TEST(WMOGridEdits, StaleMapCannotReachMissingGroups) {
    WMOMessage m = makeMessage({P{S{2, fives(3)}}});
    WMOGridLayout layout;
    layout.build(m);
    // The message shrinks behind the map's back (another page edited it).
    WMOMessage other = makeMessage({P{S{2, fives(1)}}});
    int deleted = 0;
    EXPECT_FALSE(layout.deleteAt(other, 0, 2, deleted));
    EXPECT_FALSE(layout.modifyAt(other, 0, 2, "X"));
    EXPECT_FALSE(layout.insertAt(other, 0, 2, true, "X"));
    EXPECT_FALSE(layout.restoreAt(other, 0, 2));
    WMOMessage none;
    EXPECT_FALSE(layout.deleteAt(none, 0, 0, deleted));
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(texts(other), std::vector<std::string>{"AAAAA"});
}
