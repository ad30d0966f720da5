// Groups, sections and parts of a message, their editing, the layout into
// lines and the text output.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "sounding/SoundingHeader.h"
#include "wmo/WMOEndSection.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

namespace {

// A part with no sections, to be filled by hand.
WMOPart emptyPart(int index) {
    // A part built from a header gets the builder sections (see the order test), which are cleared
    // here so each test adds its own.
    WMOPart p(nullptr, index, SoundingHeader());
    p.sections().clear();
    return p;
}

WMOSection sectionOf(const std::vector<std::string>& texts, int newLineAt = -1) {
    WMOSection s(nullptr, 0);
    for (size_t i = 0; i < texts.size(); ++i)
        s.addGroup(WMOGroup(texts[i], static_cast<int>(i) == newLineAt));
    return s;
}

std::vector<std::string> groups(int n, const std::string& prefix = "G") {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
        // "G" plus 1000 + i, last five characters: i 11 gives "G1011".
        std::string t = prefix + std::to_string(1000 + i);
        out.push_back(t.substr(t.size() - 5));
    }
    return out;
}

std::vector<std::string> layout(const WMOSection& s) {
    // The lines of a one-part message show how the section is laid out.
    WMOMessage m;
    WMOPart p = emptyPart(0);
    p.addSection(s);
    m.addPart(p);
    return m.lines();
}

TEST(WMOGroupEditing, EditedRevertInserted) {
    WMOGroup g("12345", true);
    EXPECT_EQ(g.text(), "12345");
    EXPECT_EQ(g.originalText(), "12345");
    EXPECT_TRUE(g.startsNewLine());
    EXPECT_FALSE(g.isEdited());
    EXPECT_EQ(g.isInserted(), 0);

    // Text that differs only in surrounding blanks is not counted as edited, though text() keeps
    // the blanks.
    g.setText("  12345 ");
    EXPECT_FALSE(g.isEdited());
    EXPECT_EQ(g.text(), "  12345 ");
    g.setText("12346");
    EXPECT_TRUE(g.isEdited());
    EXPECT_EQ(g.originalText(), "12345");
    g.setText("12345");
    EXPECT_FALSE(g.isEdited());
    g.setText("99999");
    // Revert restores the original text and keeps the new-line flag.
    g.revert();
    EXPECT_EQ(g.text(), "12345");
    EXPECT_FALSE(g.isEdited());
    EXPECT_TRUE(g.startsNewLine());

    WMOSection s(nullptr, 0);
    s.addGroup(WMOGroup("AAAAA", false));
    s.insertGroup("BBBBB", 0);
    // An inserted group's original text is the one insertGroup gave, so revert returns to BBBBB
    // and keeps the inserted mark.
    s.groups()[0].setInserted(1);
    s.groups()[0].setText("CCCCC");
    s.groups()[0].revert();
    EXPECT_EQ(s.groups()[0].text(), "BBBBB");
    EXPECT_EQ(s.groups()[0].isInserted(), 1);
    EXPECT_FALSE(s.groups()[0].isEdited());
}

TEST(WMOSectionEditing, InsertClampsDeleteRemoves) {
    WMOSection s = sectionOf({"AAAAA", "BBBBB"});
    // Both an index past the end (99) and a negative one (-4) append, as the expected order shows.
    s.insertGroup("XXXXX", 1);
    s.insertGroup("YYYYY", 99);
    s.insertGroup("ZZZZZ", -4);
    std::vector<std::string> t;
    for (const WMOGroup& g : s.groups()) t.push_back(g.text());
    EXPECT_EQ(t, (std::vector<std::string>{"AAAAA", "XXXXX", "BBBBB", "YYYYY", "ZZZZZ"}));
    EXPECT_FALSE(s.groups()[1].startsNewLine());
    s.deleteGroup(0);
    s.deleteGroup(7);   // outside: nothing happens
    ASSERT_EQ(s.groups().size(), 4u);
    EXPECT_EQ(s.groups()[0].text(), "XXXXX");
    // updateGroups leaves hand-added groups as they are.
    s.updateGroups();
    EXPECT_EQ(s.groups()[0].text(), "XXXXX");
}

TEST(WMOPartSections, OrderedByNumberNewBeforeEqual) {
    WMOPart p = emptyPart(0);
    // Sections 0, 1, 10, 100 from the part builders.
    WMOPart q(nullptr, 0, SoundingHeader());
    std::vector<int> n;
    for (const WMOSection& s : q.sections()) n.push_back(s.number());
    // A part built with a header holds sections numbered 2, 3, 4 and 7, in that order.
    EXPECT_EQ(n, (std::vector<int>{2, 3, 4, 7}));

    WMOEndSection end(nullptr, 0, "=");
    p.addSection(end);
    WMOSection s1(nullptr, 0);
    p.addSection(s1);   // number 0
    WMOEndSection end2(nullptr, 0, "+");
    // Sections stay ordered by number, and a new one goes before those of equal number, so "+"
    // comes first and findSection(100) returns it.
    p.addSection(end2);   // a second 100 goes before the first
    std::vector<std::string> order;
    for (const WMOSection& s : p.sections())
        order.push_back(std::to_string(s.number()) + (s.groups().empty() ? "" : s.groups()[0].text()));
    EXPECT_EQ(order, (std::vector<std::string>{"0", "100+", "100="}));
    EXPECT_EQ(p.findSection(100)->groups()[0].text(), "+");
    EXPECT_EQ(p.findSection(9), nullptr);
}

TEST(WMOLayout, ElevenGroupsALine) {
    // Each group is laid out with a trailing blank: 11 groups of 6 characters make 66, and a 12th
    // goes to a second line.
    std::vector<std::string> l = layout(sectionOf(groups(11)));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].size(), 66u);
    EXPECT_EQ(l[0].back(), ' ');

    l = layout(sectionOf(groups(12)));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], "G1011 ");

    WMOMessage m;
    WMOPart p = emptyPart(0);
    p.addSection(sectionOf(groups(11)));
    m.addPart(p);
    std::ostringstream out;
    // write drops the trailing blank and ends the line with '\n'.
    m.write(out, false);
    EXPECT_EQ(out.str(), "G1000 G1001 G1002 G1003 G1004 G1005 G1006 G1007 G1008 G1009 G1010\n");
    EXPECT_EQ(out.str().size(), 66u);   // 65 characters and the line end
}

TEST(WMOLayout, NewLineGroups) {
    // A new-line group after three groups ends the line; the count restarts.
    std::vector<std::string> g = groups(14);
    std::vector<std::string> l = layout(sectionOf(g, 3));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0], "G1000 G1001 G1002 ");
    EXPECT_EQ(l[1].substr(0, 6), "G1003 ");
    EXPECT_EQ(l[1].size(), 66u);   // eleven groups from G1003 on
    // A first group with the new-line flag gives no empty line.
    l = layout(sectionOf(groups(2), 0));
    EXPECT_EQ(l, (std::vector<std::string>{"G1000 G1001 "}));
}

TEST(WMOLayout, LongGroups) {
    std::string g64(64, 'a'), g65(65, 'b'), g130 = std::string(65, 'c') + std::string(65, 'd');
    // A 64-character group stays on the line with its neighbours, even though the line then
    // exceeds 66 characters.
    std::vector<std::string> l = layout(sectionOf({"11111", g64, "22222"}));
    EXPECT_EQ(l, (std::vector<std::string>{"11111 " + g64 + " 22222 "}));

    std::vector<std::string> after = groups(11, "H");
    std::vector<std::string> texts = {"11111", g65};
    texts.insert(texts.end(), after.begin(), after.end());
    // A 65-character group starts a new line and counts as one of its eleven groups.
    l = layout(sectionOf(texts));
    ASSERT_EQ(l.size(), 3u);
    EXPECT_EQ(l[0], "11111 ");
    // The long group and ten more groups, then the eleventh on a new line.
    EXPECT_EQ(l[1], g65 + " H1000 H1001 H1002 H1003 H1004 H1005 H1006 H1007 H1008 H1009 ");
    EXPECT_EQ(l[2], "H1010 ");

    // A 130-character group is cut into 65-character pieces, and the last piece continues with the
    // groups after it.
    l = layout(sectionOf({g130, "33333"}));
    EXPECT_EQ(l, (std::vector<std::string>{std::string(65, 'c'), std::string(65, 'd') + " 33333 "}));

}

// A remarks line of 65 characters or more breaks at the last blank that
// keeps a line within 65 characters, the blank dropped; only a word longer
// than 65 characters is cut.
TEST(WMOLayout, RemarksBreakBetweenWords) {
    using Lines = std::vector<std::string>;
    const std::string e64(64, 'e'), w60(60, 'w'), x70(70, 'x');
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    // "blank at the 65th character": e64 + " fff" breaks at that blank and drops it.
    const Case cases[] = {
        {"blank at the 65th character", e64 + " fff", {e64, "fff "}},
        {"blank just past the 65", e64 + "e fff", {e64 + "e", "fff "}},
        {"word across the 65th character", w60 + " DLM WND 25526", {w60 + " DLM", "WND 25526 "}},
        {"word longer than 65", x70 + " AB", {std::string(65, 'x'), "xxxxx AB "}},
        {"words after a long word", "AB " + x70, {"AB", std::string(65, 'x'), "xxxxx "}},
        {"three lines",
         std::string(40, 'a') + " " + std::string(40, 'b') + " " + std::string(40, 'c'),
         {std::string(40, 'a'), std::string(40, 'b'), std::string(40, 'c') + " "}},
        {"62626 remarks",
         "62626 EYEWALL 045 SPL 2440N08045W 1418 MBL WND 25526 AEV 10000 DLM WND 25526 "
         "011996 WL150 26030 083 LAST REPORT OBS 01 THRU 99 TO KNHC",
         {"62626 EYEWALL 045 SPL 2440N08045W 1418 MBL WND 25526 AEV 10000",
          "DLM WND 25526 011996 WL150 26030 083 LAST REPORT OBS 01 THRU 99",
          "TO KNHC "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines l = layout(sectionOf({"11111", c.text, "22222"}));
        Lines want = {"11111 "};
        want.insert(want.end(), c.lines.begin(), c.lines.end());
        want.back() += "22222 ";
        EXPECT_EQ(l, want);
        // The 66 allows 65 characters plus the trailing blank.
        for (const std::string& line : l) EXPECT_LE(line.size(), 66u) << line;
    }
}

TEST(WMOLayout, EndGroupAndParts) {
    std::vector<std::string> g = groups(10);
    g.push_back("=");
    std::vector<std::string> l = layout(sectionOf(g));
    ASSERT_EQ(l.size(), 1u);
    // "=" counts as a group: ten groups plus "=" fit one line, while eleven push "=" onto a line
    // of its own.
    EXPECT_EQ(l[0].substr(l[0].size() - 2), "= ");
    g = groups(11);
    g.push_back("=");
    l = layout(sectionOf(g));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[1], "= ");

    // Every part begins a line.
    WMOMessage m;
    WMOPart a = emptyPart(0), b = emptyPart(1);
    a.addSection(sectionOf({"AAAAA"}));
    b.addSection(sectionOf({"BBBBB"}));
    m.addPart(a);
    m.addPart(b);
    // Each part begins a new line; groupCount counts across all parts.
    EXPECT_EQ(m.lines(), (std::vector<std::string>{"AAAAA ", "BBBBB "}));
    EXPECT_EQ(m.groupCount(), 2);
}

TEST(WMOWrite, NNNNAndEmptyMessage) {
    WMOMessage empty;
    std::ostringstream a, b;
    empty.write(a, false);
    empty.write(b, true);
    // An empty message writes nothing, or only "NNNN" with no line end.
    EXPECT_EQ(a.str(), "");
    EXPECT_EQ(b.str(), "NNNN");
    EXPECT_TRUE(empty.lines().empty());

    WMOMessage m;
    WMOPart p = emptyPart(0);
    p.addSection(sectionOf({"AAAAA", "=   "}));
    m.addPart(p);
    std::ostringstream c;
    m.write(c, true);
    // "=   " is written without its blanks, the line's trailing blank is dropped, and NNNN follows
    // the last line end.
    EXPECT_EQ(c.str(), "AAAAA =\nNNNN");
}

}  // namespace
