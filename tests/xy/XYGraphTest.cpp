/*
 * Unit tests for XYGraph against a recording GraphPropertyStore, where HotSpotStore overrides the
 * hit test so a test decides what lies under the mouse. Each test adds GraphSeries to group 0 or
 * 1, calls draw, and then inspects either the ordered call list or the last value stored under a
 * property id. indexOf and countOf search that list by operation, id and index. Covered are the
 * order of the appearance calls, the layout of the joined data arrays, fixed axis ranges per
 * group, annotation placement and tips, and the commands passed to the control.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "graphctl/GraphPropertyStore.h"
#include "dialogs/Tip.h"
#include "xy/XYGraph.h"
#include "../support/TestApp.h"

namespace {

// A store whose hit test finds the hot spot the test chose.
class HotSpotStore : public GraphPropertyStore {
public:
    // Recording starts at construction, so calls the graph makes from its own constructor are kept
    // too.
    HotSpotStore() { setRecording(true); }
    // Returned by every hit test; tests set {6, n} to put annotation n under the cursor, and other
    // pairs such as {3, 1} or {0, -1} for none.
    std::pair<int, int> hot{0, -1};

protected:
    // The coordinates are ignored, so the result depends only on hot.
    std::pair<int, int> hotSpotAt(int, int) const override { return hot; }
};

using Call = GraphPropertyStore::Call;

// Position of the first call with that operation and id; -1 when none.
int indexOf(const std::vector<Call>& calls, const std::string& op, int id, int index = -2)
{
    for (size_t i = 0; i < calls.size(); ++i) {
        // The default -2 matches any index, which leaves -1 free to ask for a call made without an
        // index.
        if (calls[i].op == op && calls[i].id == id && (index == -2 || calls[i].index == index)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int countOf(const std::vector<Call>& calls, const std::string& op)
{
    // Counts by operation name alone, whatever the id or index.
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [&](const Call& c) { return c.op == op; }));
}

class XYGraphTest : public ::testing::Test {
protected:
    QApplication& application = app(); // before any widget
    HotSpotStore store;
    QWidget owner;
    // Built after store and owner and destroyed before them, so the graph never outlives the
    // control it writes to.
    XYGraph graph{store, &owner};
};

TEST_F(XYGraphTest, DrawSetsTheAppearanceInItsOrder)
{
    const double x0[] = {1, 2};
    const double y0[] = {10, 20};
    const double x1[] = {3, 4, 5};
    const double y1[] = {30, 40, 50};
    graph.addSeries(0, GraphSeries("A", x0, y0, 2));
    graph.addSeries(1, GraphSeries("B", x1, y1, 3));
    graph.setTexts("Title", "G0 label", "G1 label", "Vertical", "stamp text");
    graph.setGridLines(1);
    graph.setMarkPoints(true);
    // Calls from the setters are dropped so the list starts at draw's first property.
    store.clearCalls();
    graph.draw(true, "file.txt");

    // Every scalar property of the appearance step, in order, up to the
    // first subset name.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"short 232", "1"}, {"bool 14", "0"}, {"double 226", "-999"}, {"double 93", "-999"},
        {"int 4", "0"}, {"int 5", "16777215"}, {"int 8", "16777215"}, {"bool 3", "1"},
        {"bool 271", "1"}, {"int 11", "2"}, {"text 33", "Vertical"}, {"text 32", "G1 label"},
        {"text 233", "G0 label"}, {"text 9", "Title"},
        {"text 10", "file.txt       (stamp text)"}, {"int 42", "0"},
        {"iint 133[0]", "3"}, {"iint 134[0]", "0"}, {"iint 133[1]", "3"}, {"iint 134[1]", "0"},
        {"int 98", "3"}, {"bool 74", "0"}, {"bool 223", "1"}, {"bool 280", "1"},
        {"int 184", "0"}, {"int 40", "1"}, {"int 41", "1"}, {"int 55", "0"}, {"int 83", "0"},
        {"int 48", "0"}, {"int 86", "0"}, {"bool 211", "1"}, {"bool 144", "1"},
        {"bool 165", "1"}, {"bool 143", "1"}, {"bool 153", "1"}, {"int 19", "2"},
        {"int 210", "2"}, {"short 54", "0"}, {"bool 66", "1"}, {"int 43", "2"},
        {"itext 131[0]", "B"}, {"itext 131[1]", "A"}, {"int 12", "3"}, {"farray 2135", "6"},
        {"farray 2140", "6"}};
    const auto& calls = store.calls();
    ASSERT_GE(calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Keys take the form op, id and [index] for indexed calls. B comes before A because group
        // 1 goes first; int 11 is 2 subsets and int 12 is 3, the longest series, so each farray
        // holds 2 × 3 = 6 values. Calls past the expected list are checked separately below.
        std::string key = calls[i].op + " " + std::to_string(calls[i].id);
        if (calls[i].index != -1) {
            key += "[" + std::to_string(calls[i].index) + "]";
        }
        EXPECT_EQ(key, expected[i].first) << "call " << i;
        EXPECT_EQ(calls[i].value, expected[i].second) << "call " << i;
    }
    // The control handle is read at each draw; annotations come between
    // the actions 1 and 2, which end the draw.
    const int begin = indexOf(calls, "int", 108);
    ASSERT_GE(begin, 0);
    EXPECT_EQ(calls[begin].value, "1");
    // The last call of all is int 108 set to 2, so nothing is written after the end action.
    EXPECT_EQ(calls.back().op, "int");
    EXPECT_EQ(calls.back().id, 108);
    EXPECT_EQ(calls.back().value, "2");
    EXPECT_GT(indexOf(calls, "idouble", 146, -1), begin);
}

TEST_F(XYGraphTest, DataGoesGroupOneFirstPaddedAndSigned)
{
    const double g0x[] = {5, -999};
    const double g0y[] = {-999, 700};
    const double g1x[] = {1, 2, 3};
    const double g1y[] = {1000, 900, 800};
    const double g1bx[] = {7};
    const double g1by[] = {600};
    graph.addSeries(0, GraphSeries("zero", g0x, g0y, 2));
    graph.addSeries(1, GraphSeries("one", g1x, g1y, 3));
    graph.addSeries(1, GraphSeries("one-b", g1bx, g1by, 1));

    // The same graph is drawn twice; each draw writes the arrays afresh rather than appending to
    // the first.
    for (bool invert : {false, true}) {
        SCOPED_TRACE(invert);
        graph.draw(invert, "");
        const double s = invert ? -1 : 1;
        EXPECT_EQ(store.intValue(12), 3);
        EXPECT_EQ(store.indexedText(131, 0), "one");
        EXPECT_EQ(store.indexedText(131, 1), "one-b");
        EXPECT_EQ(store.indexedText(131, 2), "zero");
        // Group 1 first, each series padded with -999 to the longest length 3: one gives 1,2,3,
        // one-b gives 7 and two pads, zero gives 5 and two pads. Inverting negates real y values
        // but leaves every -999 as it is.
        const std::vector<double> x = {1, 2, 3, 7, -999, -999, 5, -999, -999};
        const std::vector<double> y = {1000 * s, 900 * s, 800 * s, 600 * s, -999, -999,
                                       -999,     700 * s, -999};
        EXPECT_EQ(store.array(2135), x);
        EXPECT_EQ(store.array(2140), y);
    }
}

TEST_F(XYGraphTest, SeriesWithoutArraysOrPointsAreAllMissing)
{
    const double y[] = {1, 2};
    // A null x array gives -999 for each x while y keeps 1 and 2; the empty series still takes two
    // padded slots, making four entries.
    graph.addSeries(1, GraphSeries("no values", nullptr, y, 2));
    graph.addSeries(0, GraphSeries("empty", nullptr, nullptr, 0));
    graph.draw(false, "");
    EXPECT_EQ(store.array(2135), std::vector<double>(4, -999));
    EXPECT_EQ(store.array(2140), (std::vector<double>{1, 2, -999, -999}));
}

TEST_F(XYGraphTest, NoSeriesStillSetsTheProperties)
{
    graph.draw(false, "t");
    EXPECT_EQ(store.intValue(11), 0);
    EXPECT_EQ(store.intValue(12), 0);
    // With no series the arrays are still written, empty, while neither group's range mode, 58 or
    // 236, is set.
    EXPECT_GE(indexOf(store.calls(), "farray", 2135), 0);
    EXPECT_TRUE(store.array(2135).empty());
    EXPECT_FALSE(store.hasValue(58));
    EXPECT_FALSE(store.hasValue(236));
    EXPECT_FALSE(graph.annotationsPresent());
}

TEST_F(XYGraphTest, FixedRangesFromTheFirstSeriesOfEachGroup)
{
    struct Case {
        bool hasMin, hasMax;
        int mode;
    };
    // The mode is 1 for a minimum alone, 2 for a maximum alone, 3 for both and 0 for neither.
    const Case cases[] = {{true, true, 3}, {true, false, 1}, {false, true, 2}, {false, false, 0}};
    const double v[] = {1};
    for (const Case& c : cases) {
        for (int group : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "group " << group << " mode " << c.mode);
            // Group 1 uses ids 58, 59, 60 and group 0 uses 236, 237, 238 for mode, minimum and
            // maximum.
            const int modeId = group == 1 ? 58 : 236;
            const int minId = group == 1 ? 59 : 237;
            const int maxId = group == 1 ? 60 : 238;
            // A fresh store and graph per case keep earlier values out of hasValue.
            HotSpotStore s;
            XYGraph g(s, nullptr);
            GraphSeries first("first", v, v, 1);
            if (c.hasMin) first.setFixedMinimum(-3.5);
            if (c.hasMax) first.setFixedMaximum(42);
            // Its range 100..200 must not show up, as only the first series of a group sets the
            // fixed range.
            GraphSeries second("second", v, v, 1);
            second.setFixedRange(100, 200);
            g.addSeries(group, first);
            g.addSeries(group, second);
            g.draw(false, "");
            EXPECT_EQ(s.intValue(modeId), c.mode);
            EXPECT_EQ(s.hasValue(minId), c.hasMin);
            EXPECT_EQ(s.hasValue(maxId), c.hasMax);
            if (c.hasMin) {
                EXPECT_EQ(s.doubleValue(minId), -3.5);
            }
            if (c.hasMax) {
                EXPECT_EQ(s.doubleValue(maxId), 42);
            }
            // The other group is empty and sets nothing.
            EXPECT_FALSE(s.hasValue(group == 1 ? 236 : 58));
        }
    }
}

// Group 1 on 0..100, group 0 on 10..20, annotated.
class AnnotationTest : public XYGraphTest {
protected:
    void SetUp() override
    {
        // g1 is added after plain, so plain's 0..100 sets group 1's range; annotations are
        // gathered group 1 first, g1's two, then g0's three.
        GraphSeries g1("rh", v, v, 1);
        g1.setFixedRange(0, 5); // not the first series of its group: ignored
        g1.setAnnotations({GraphPoint(40, 500, "Standard at 500.0 mb"),
                           GraphPoint(60, 400, "Significant at 400.0 mb")});
        GraphSeries g0("t", v, v, 1);
        g0.setFixedRange(10, 20);
        g0.setAnnotations({GraphPoint(10, 850, "Standard at 850.0 mb"),
                           GraphPoint(20, 300, "Tropopause at 300.0 mb"),
                           GraphPoint(15, -999, "Surface")});
        graph.addSeries(0, g0);
        GraphSeries plain("plain", v, v, 1);
        plain.setFixedRange(0, 100);
        graph.addSeries(1, plain);
        graph.addSeries(1, g1);
    }
    // One point serves as x and y of every series; these tests examine the annotations, not the
    // data.
    const double v[1] = {1};
};

TEST_F(AnnotationTest, PlacementSymbolsAndColours)
{
    graph.draw(true, "");
    ASSERT_TRUE(graph.annotationsPresent());
    EXPECT_EQ(graph.annotationLabels(),
              (std::vector<std::string>{"Standard at 500.0 mb", "Significant at 400.0 mb",
                                        "Standard at 850.0 mb", "Tropopause at 300.0 mb",
                                        "Surface"}));
    // Group 1: x as given, y negated when inverting.
    EXPECT_EQ(store.indexedDouble(146, 0), 40);
    EXPECT_EQ(store.indexedDouble(147, 0), -500);
    EXPECT_EQ(store.indexedDouble(146, 1), 60);
    // Group 0: moved onto the group-1 scale: min -> min, max -> max.
    EXPECT_DOUBLE_EQ(store.indexedDouble(146, 2), 0);
    EXPECT_DOUBLE_EQ(store.indexedDouble(146, 3), 100);
    // 15 lies halfway along 10..20, so it lands at 50, halfway along 0..100.
    EXPECT_DOUBLE_EQ(store.indexedDouble(146, 4), 50);
    EXPECT_EQ(store.indexedDouble(147, 3), -300);
    EXPECT_EQ(store.indexedDouble(147, 4), 999); // annotations are plain points: no null value
    // Symbols: 22 for a "Standard" label of group 1, 24 of group 0, else 15.
    const int symbols[] = {22, 15, 24, 15, 15};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(store.indexedInt(179, i), symbols[i]) << i;
        // The per-annotation text 148 is set to an empty string for each annotation.
        EXPECT_EQ(store.indexedText(148, i), "") << i;
    }
    // Colours: the subset colour of each series' subset (group 1 first).
    EXPECT_EQ(store.indexedInt(174, 0), store.indexedInt(132, 1));
    EXPECT_EQ(store.indexedInt(174, 2), store.indexedInt(132, 2));
    EXPECT_NE(store.indexedInt(132, 1), store.indexedInt(132, 2));
}

TEST_F(AnnotationTest, NotInvertedKeepsTheVerticalSign)
{
    graph.draw(false, "");
    // Without inversion both groups' vertical values are stored unchanged.
    EXPECT_EQ(store.indexedDouble(147, 0), 500);
    EXPECT_EQ(store.indexedDouble(147, 2), 850);
}

TEST_F(XYGraphTest, GroupZeroAnnotationsWithAnEmptyRangeStayFinite)
{
    const double v[] = {1};
    GraphSeries g0("t", v, v, 1); // no fixed range: the store reads back 0..0
    g0.setAnnotations({GraphPoint(12.5, 700, "Significant")});
    graph.addSeries(0, g0);
    graph.draw(false, "");
    ASSERT_TRUE(graph.annotationsPresent());
    // With a 0..0 range x is left at 12.5, unscaled, rather than divided by a zero width.
    EXPECT_TRUE(std::isfinite(store.indexedDouble(146, 0)));
    EXPECT_EQ(store.indexedDouble(146, 0), 12.5);
}

TEST_F(AnnotationTest, RedrawForgetsTheEarlierLabels)
{
    graph.draw(false, "");
    // clear drops the series, so the second draw has no annotations and the labels from the first
    // are gone.
    graph.clear();
    graph.draw(false, "");
    EXPECT_FALSE(graph.annotationsPresent());
    EXPECT_TRUE(graph.annotationLabels().empty());
}

TEST_F(AnnotationTest, TipOnlyOverAnAnnotation)
{
    graph.draw(false, "");
    // The cursor point the control reports; hit tests and the tip's position use it, not
    // mouseMove's arguments.
    store.setIntPair(2637, 10, 20);

    // Not an annotation: the hit test runs at the control's cursor point.
    store.clearCalls();
    store.hot = {3, 1};
    graph.mouseMove(0, 0, 999, 999);
    ASSERT_EQ(countOf(store.calls(), "hit"), 1);
    // One hit test at 10,20 although mouseMove was given 999,999.
    EXPECT_EQ(store.calls()[indexOf(store.calls(), "hit", 55)].value, "10,20");
    EXPECT_EQ(graph.tip(), nullptr);

    // An annotation: a tip with its label, below the cursor point.
    store.hot = {6, 3};
    graph.mouseMove(0, 0, 0, 0);
    Tip* tip = graph.tip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), "Tropopause at 300.0 mb");
    EXPECT_EQ(graph.tipIndex(), 3);
    // The tip sits 150 pixels below the cursor point, mapped through owner to global coordinates.
    EXPECT_EQ(tip->pos(), owner.mapToGlobal(QPoint(10, 20)) + QPoint(0, 150));

    // The same annotation again: the tip stays as it is.
    graph.mouseMove(0, 0, 0, 0);
    // The same pointer, so the tip object is kept rather than made again.
    EXPECT_EQ(graph.tip(), tip);
    EXPECT_EQ(graph.tipIndex(), 3);

    // Another annotation while the tip is shown: the tip follows it.
    store.hot = {6, 0};
    graph.mouseMove(0, 0, 0, 0);
    ASSERT_NE(graph.tip(), nullptr);
    EXPECT_EQ(graph.tip()->text(), graph.annotationLabels()[0]);
    EXPECT_NE(graph.tip()->text(), "Tropopause at 300.0 mb");
    EXPECT_EQ(graph.tipIndex(), 0);

    // Leaving the annotation destroys the tip.
    store.hot = {0, -1};
    // {0, -1} puts nothing under the cursor, and the tip is destroyed.
    graph.mouseMove(0, 0, 0, 0);
    EXPECT_EQ(graph.tip(), nullptr);
}

TEST_F(AnnotationTest, NoTipForAnUnknownAnnotationIndex)
{
    graph.draw(false, "");
    // Index 17 lies past the five labels, so no tip is made.
    store.hot = {6, 17};
    graph.mouseMove(0, 0, 0, 0);
    EXPECT_EQ(graph.tip(), nullptr);
}

TEST_F(XYGraphTest, WithoutAnnotationsTheMouseIsIgnored)
{
    graph.draw(false, "");
    store.hot = {6, 0};
    store.clearCalls();
    graph.mouseMove(0, 0, 5, 5);
    // Without annotations mouseMove makes no hit test at all, even with hot naming an annotation.
    EXPECT_EQ(countOf(store.calls(), "hit"), 0);
    EXPECT_EQ(graph.tip(), nullptr);
}

TEST_F(XYGraphTest, GridIndexMapsAndPersists)
{
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    for (auto [index, property] : cases) {
        graph.setGridLines(index);
        EXPECT_EQ(store.intValue(43), property) << index;
        // Overwriting 43 with -1 proves that draw writes the chosen value back, not whatever the
        // control holds.
        store.setInt(43, -1);
        graph.draw(false, "");
        EXPECT_EQ(store.intValue(43), property) << index;
    }
}

TEST_F(XYGraphTest, MarkPointsPersists)
{
    graph.setMarkPoints(true);
    EXPECT_EQ(store.intValue(66), 1);
    // The same for mark points: draw restores 66 after the control's value is cleared.
    store.setBool(66, false);
    graph.draw(false, "");
    EXPECT_EQ(store.intValue(66), 1);
}

TEST_F(XYGraphTest, DefaultGridIsNone)
{
    graph.draw(false, "");
    // With no setter called, draw writes 43 as 3 and 66 as 0.
    EXPECT_EQ(store.intValue(43), 3);
    EXPECT_EQ(store.intValue(66), 0);
}

TEST_F(XYGraphTest, CommandsReachTheControl)
{
    graph.print();
    graph.unzoom();
    // unzoom and maximize both write 108, so each is checked right after its call.
    EXPECT_EQ(store.intValue(108), 19);
    graph.maximize();
    EXPECT_EQ(store.intValue(108), 4);
    graph.exportImage("/tmp/a.jpg", 1000, 700, ImageKind::Jpeg);
    graph.exportImage("/tmp/b.png", 640, 480, ImageKind::Png);
    const auto& calls = store.calls();
    const int print = indexOf(calls, "print", 126);
    ASSERT_GE(print, 0);
    EXPECT_EQ(calls[print].value, "1");
    const int jpeg = indexOf(calls, "jpeg", 498);
    const int png = indexOf(calls, "png", 499);
    ASSERT_GE(jpeg, 0);
    ASSERT_GE(png, 0);
    // Each export is recorded as width x height then the path, under its own operation and id; two
    // exports give exactly two such calls.
    EXPECT_EQ(calls[jpeg].value, "1000x700 /tmp/a.jpg");
    EXPECT_EQ(calls[png].value, "640x480 /tmp/b.png");
    EXPECT_EQ(countOf(calls, "jpeg") + countOf(calls, "png"), 2);
}

} // namespace
