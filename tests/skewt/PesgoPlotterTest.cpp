// The skew-T plotter on the graph control, seen through a property store.

#include <gtest/gtest.h>

#include "graphctl/GraphPropertyStore.h"
#include "skewt/PesgoPlotter.h"
#include "skewt/SkewT.h"

#include <string>
#include <vector>

namespace {

using Call = GraphPropertyStore::Call;

// Collects, in recording order, every recorded call whose op name and id both match; the results
// point into the list returned by calls() rather than copying its entries.
std::vector<const Call*> callsOf(const GraphPropertyStore& g, const std::string& op, int id)
{
    std::vector<const Call*> out;
    for (const Call& c : g.calls())
        if (c.op == op && c.id == id) out.push_back(&c);
    return out;
}

// Reads the array stored under 3246 as ints, so the expected code lists below can be written as
// plain integer vectors; the cast truncates.
std::vector<int> types(const GraphPropertyStore& g)
{
    std::vector<int> out;
    for (double v : g.array(3246)) out.push_back(static_cast<int>(v));
    return out;
}

class PesgoPlotterTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so graph exists before plotter binds to it, and
    // recording is switched on only in the body, after plotter's constructor has run: whatever
    // that constructor sends to the store is not logged.
    PesgoPlotterTest() { graph.setRecording(true); }
    GraphPropertyStore graph;
    PesgoPlotter plotter{graph};
};

} // namespace

TEST_F(PesgoPlotterTest, ResetSetsTheControlUpInOrder)
{
    // The flag is set before clearCalls so its own write drops out of the log and only what
    // reset() sends is compared; the "1" expected for bool 66 comes from this flag.
    plotter.setMarkPoints(true);
    graph.clearCalls();
    plotter.reset();
    struct Expected {
        const char* op;
        int id;
        int index;
        const char* value;
    };
    // The exact write sequence of reset(): op name, id, element index (-1 for writes that take
    // none) and value as text. Order is compared position by position, so adding or moving any
    // write in reset() means editing this table.
    const Expected expected[] = {
        {"bool", 14, -1, "0"},      {"bool", 3, -1, "1"},       {"bool", 271, -1, "1"},
        {"text", 9, -1, ""},        {"text", 10, -1, ""},       {"text", 20, -1, "Arial"},
        {"text", 24, -1, "Arial"},  {"int", 19, -1, "2"},       {"int", 58, -1, "3"},
        {"int", 55, -1, "3"},       {"double", 59, -1, "0"},    {"double", 60, -1, "1"},
        {"double", 56, -1, "0"},    {"double", 57, -1, "1"},    {"bool", 143, -1, "0"},
        {"bool", 165, -1, "1"},     {"int", 209, -1, "5"},      {"int", 207, -1, "5"},
        {"int", 43, -1, "3"},       {"double", 226, -1, "-999"}, {"double", 93, -1, "-999"},
        {"int", 98, -1, "3"},       {"int", 48, -1, "0"},       {"int", 4, -1, "16777215"},
        {"int", 5, -1, "16777215"}, {"int", 8, -1, "16777215"}, {"int", 86, -1, "0"},
        {"bool", 64, -1, "0"},      {"int", 83, -1, "3"},       {"int", 11, -1, "2"},
        {"ishort", 180, 0, "-1"},   {"iint", 133, 0, "3"},      {"iint", 133, 1, "3"},
        {"int", 42, -1, "1"},       {"int", 42, -1, "0"},       {"iint", 132, 0, "255"},
        {"iint", 132, 1, "16711680"}, {"bool", 66, -1, "1"},    {"short", 145, -1, "100"},
        {"itext", 148, -1, ""},     {"idouble", 146, -1, "0"},  {"idouble", 147, -1, "0"},
        {"iint", 179, -1, "0"},     {"iint", 174, -1, "0"},
    };
    const auto& calls = graph.calls();
    // Checking the count first with ASSERT stops the test before the loop could index past the end
    // of expected; the streamed i names the failing position.
    ASSERT_EQ(calls.size(), std::size(expected));
    for (size_t i = 0; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].op, expected[i].op) << i;
        EXPECT_EQ(calls[i].id, expected[i].id) << i;
        EXPECT_EQ(calls[i].index, expected[i].index) << i;
        EXPECT_EQ(calls[i].value, expected[i].value) << i;
    }

    // The flag survives the reset and is applied again each time.
    plotter.setMarkPoints(false);
    graph.clearCalls();
    plotter.reset();
    // Exactly one write to bool 66, now "0": reset() applies the stored flag rather than a fixed
    // value, and markPoints() still reports it.
    const auto marks = callsOf(graph, "bool", 66);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->value, "0");
    EXPECT_FALSE(plotter.markPoints());
}

TEST_F(PesgoPlotterTest, ResetEmptiesWhatWasCollected)
{
    plotter.addPoint1(0.1, 0.2);
    plotter.addPoint2(0.3, 0.4);
    plotter.addText("|lx", 0.5, 0.5, 0);
    plotter.reset();
    // Two points and a text were collected, then reset; render() must then write a count of 0
    // under int 12 and an empty text array.
    EXPECT_EQ(plotter.annotationCount(), 0);
    plotter.render();
    EXPECT_EQ(graph.intValue(12), 0);
    EXPECT_TRUE(graph.texts(3293).empty());
}

TEST_F(PesgoPlotterTest, JoinedSegmentsFormOnePolyline)
{
    plotter.reset();
    plotter.addSegment(0.1, 0.1, 0.2, 0.2, 2, false);
    plotter.addSegment(0.2, 0.2, 0.3, 0.1, 2, false);
    plotter.render();
    // Two segments of colour code 2, the second starting at the first's end, give three points: 38
    // for the start and 45 for each following point, all with colourOf(2), 0x00FF00.
    EXPECT_EQ(types(graph), (std::vector<int>{38, 45, 45}));
    EXPECT_EQ(graph.array(3291), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_EQ(graph.array(3292), (std::vector<double>{0.1, 0.2, 0.1}));
    EXPECT_EQ(graph.texts(3293), (std::vector<std::string>{"|l", "|l", "|l"}));
    EXPECT_EQ(graph.array(3236), (std::vector<double>{0x00FF00, 0x00FF00, 0x00FF00}));
}

TEST_F(PesgoPlotterTest, PolylinesBreak)
{
    struct Case {
        const char* name;
        int colour2;
        bool dashed2;
        double startX2;
        int between;  // 0 nothing, 1 text, 2 marker
        std::vector<int> types;
    } cases[] = {
        {"joined", 1, false, 0.2, 0, {38, 45, 45}},
        {"text between", 1, false, 0.2, 1, {38, 45, 0, 38, 45}},
        {"marker between", 1, false, 0.2, 2, {38, 45, 16, 38, 45}},
        {"colour change", 3, false, 0.2, 0, {38, 45, 38, 45}},
        {"dashed after solid", 1, true, 0.2, 0, {38, 45, 40, 45}},
        {"other start", 1, false, 0.25, 0, {38, 45, 38, 45}},
        // Codes that give the same colour value continue the line.
        {"same colour value", 1, false, 0.2, 0, {38, 45, 45}},
    };
    // Each case uses its own store and plotter, so nothing carries over between cases; recording
    // stays off since only arrays are read. A text between the segments adds a 0 entry and a
    // marker a 16, and either makes the second segment open a new 38 run; a dashed second segment
    // opens with 40; a start x of 0.25 misses the previous end at 0.2 and breaks the run too.
    for (const Case& c : cases) {
        GraphPropertyStore g;
        PesgoPlotter p(g);
        p.reset();
        p.addSegment(0.1, 0.1, 0.2, 0.2, 1, false);
        if (c.between == 1) p.addText("|cT", 0.5, 0.5, 0);
        if (c.between == 2) p.addMarker(0.5, 0.5, 3);
        p.addSegment(c.startX2, 0.2, 0.3, 0.3, c.colour2, c.dashed2);
        p.render();
        EXPECT_EQ(types(g), c.types) << c.name;
    }
    // Black by code 0 and by an unknown code continue each other.
    GraphPropertyStore g;
    PesgoPlotter p(g);
    p.reset();
    // Codes 0 and 7 both map to colour 0 through colourOf, so the second dashed segment extends
    // the first: one 40 start, then two 45s.
    p.addSegment(0.1, 0.1, 0.2, 0.2, 0, true);
    p.addSegment(0.2, 0.2, 0.3, 0.3, 7, true);
    p.render();
    EXPECT_EQ(types(g), (std::vector<int>{40, 45, 45}));
}

TEST_F(PesgoPlotterTest, ResetEndsTheCurrentPolyline)
{
    // The annotations of the earlier diagram are gone after a reset, so a
    // segment from the same point starts a line of its own.
    plotter.reset();
    plotter.addSegment(0.1, 0.1, 0.2, 0.2, 1, false);
    plotter.reset();
    plotter.addSegment(0.2, 0.2, 0.3, 0.3, 1, false);
    plotter.render();
    EXPECT_EQ(types(graph), (std::vector<int>{38, 45}));
}

TEST_F(PesgoPlotterTest, TextsAndMarkers)
{
    plotter.reset();
    plotter.addText("|r 500", 0.04, 0.3, 1);
    plotter.addMarker(0.95, 0.5, 3);
    plotter.render();
    // A text and a marker give one entry each, codes 0 and 16; the marker is stored with text
    // "|c", and colour codes 1 and 3 become 0x0000FF and 0xFF0000.
    EXPECT_EQ(types(graph), (std::vector<int>{0, 16}));
    EXPECT_EQ(graph.texts(3293), (std::vector<std::string>{"|r 500", "|c"}));
    EXPECT_EQ(graph.array(3236), (std::vector<double>{0x0000FF, 0xFF0000}));
    EXPECT_EQ(plotter.annotationCount(), 2);
    // All texts reach the store in a single tarray write during render().
    const auto text = callsOf(graph, "tarray", 3293);
    ASSERT_EQ(text.size(), 1u);
}

TEST_F(PesgoPlotterTest, ColourCodes)
{
    // Codes 0 to 4 map to fixed RGB values; codes outside that range, such as -1, 5 and 99, fall
    // back to 0, the same as code 0.
    const std::pair<int, int> codes[] = {{0, 0},        {1, 0x0000FF}, {2, 0x00FF00},
                                         {3, 0xFF0000}, {4, 0x808080}, {-1, 0},
                                         {5, 0},        {99, 0}};
    for (const auto& [code, colour] : codes) EXPECT_EQ(PesgoPlotter::colourOf(code), colour) << code;
}

TEST_F(PesgoPlotterTest, RenderHandsOverAnnotationsThenSubsets)
{
    plotter.reset();
    // 300 temperature points go through addPoint2 and 250 dew points through addPoint1, so the
    // subsets differ in length.
    for (int i = 0; i < 300; ++i) plotter.addPoint2(i * 0.001, 0.5);
    for (int i = 0; i < 250; ++i) plotter.addPoint1(0.5, i * 0.002);
    plotter.addText("|la", 0.1, 0.1, 0);
    graph.clearCalls();
    plotter.render();

    // Double writes at ids of 100 or more are filtered out; what remains shows the annotation
    // arrays first, then the count under int 12, the two float arrays, and int 108 last.
    std::vector<std::string> sequence;
    for (const Call& c : graph.calls())
        if (c.op != "double" || c.id < 100) sequence.push_back(c.op + " " + std::to_string(c.id));
    EXPECT_EQ(sequence, (std::vector<std::string>{"tarray 3293", "darray 3291", "darray 3292",
                                                  "iarray 3246", "iarray 3236", "int 12",
                                                  "farray 2135", "farray 2140", "int 108"}));
    // The count is the longer subset, 300; each data array holds two subsets of that length, 2 *
    // 300 = 600 values, temperatures at 0..299 and dew points from 300, with the 50 slots the dew
    // subset lacks, 550..599, set to -999 in both arrays.
    EXPECT_EQ(graph.intValue(12), 300);
    EXPECT_EQ(graph.intValue(108), 0);
    const auto& xs = graph.array(2135);
    const auto& ys = graph.array(2140);
    ASSERT_EQ(xs.size(), 600u);
    ASSERT_EQ(ys.size(), 600u);
    // The temperature subset first, then the dew point padded with -999.
    EXPECT_FLOAT_EQ(xs[299], 0.299f);
    EXPECT_FLOAT_EQ(ys[300 + 249], static_cast<float>(249 * 0.002));
    for (int i = 300 + 250; i < 600; ++i) {
        EXPECT_EQ(xs[i], -999.0) << i;
        EXPECT_EQ(ys[i], -999.0) << i;
    }
    // Index 300 is the first dew point, whose x was 0.5.
    EXPECT_EQ(xs[300], 0.5f);
}

TEST_F(PesgoPlotterTest, NoPointsMeansNoDataArrays)
{
    plotter.reset();
    plotter.addText("|lonly", 0.1, 0.1, 0);
    plotter.render();
    // With only a text collected, int 12 is written once as 0 and neither float array is written,
    // while the text still goes out.
    EXPECT_EQ(graph.intValue(12), 0);
    EXPECT_TRUE(callsOf(graph, "int", 12).size() == 1);
    EXPECT_TRUE(callsOf(graph, "farray", 2135).empty());
    EXPECT_TRUE(callsOf(graph, "farray", 2140).empty());
    EXPECT_EQ(graph.texts(3293), (std::vector<std::string>{"|lonly"}));
    EXPECT_EQ(graph.intValue(108), 0);
}

TEST_F(PesgoPlotterTest, ControlOperations)
{
    // Ids 100 to 103 are read back by axisExtents in the order xmin, xmax, ymin, ymax.
    graph.setDouble(100, 0.1);
    graph.setDouble(101, 0.6);
    graph.setDouble(102, 0.2);
    graph.setDouble(103, 0.7);
    double a = 0, b = 0, c = 0, d = 0;
    plotter.axisExtents(a, b, c, d);
    EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{0.1, 0.6, 0.2, 0.7}));

    graph.setWindowSize(800, 600);
    // The ratio is height over width, 600 / 800 = 0.75; a zero-sized window gives 1.0.
    EXPECT_DOUBLE_EQ(plotter.aspectRatio(), 0.75);
    graph.setWindowSize(0, 0);
    EXPECT_DOUBLE_EQ(plotter.aspectRatio(), 1.0);  // not shown yet

    graph.clearCalls();
    plotter.setTitle("Title");
    plotter.setSubtitle("Sub");
    // print, unzoom and maximize each write one int 108 value, 8, 19 and 4 in turn; each export is
    // logged with its kind as op name and the path and size inside the value text.
    plotter.print();
    plotter.unzoom();
    plotter.maximize();
    plotter.exportImage("/tmp/a.jpg", 1000, 700, ImageKind::Jpeg);
    plotter.exportImage("/tmp/a.png", 640, 480, ImageKind::Png);
    std::vector<std::string> seen;
    for (const Call& call : graph.calls())
        seen.push_back(call.op + " " + std::to_string(call.id) + " " + call.value);
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "text 9 Title");
    EXPECT_EQ(seen[1], "text 10 Sub");
    EXPECT_EQ(seen[2], "int 108 8");
    EXPECT_EQ(seen[3], "int 108 19");
    EXPECT_EQ(seen[4], "int 108 4");
    EXPECT_EQ(graph.calls()[5].op, "jpeg");
    EXPECT_NE(graph.calls()[5].value.find("/tmp/a.jpg"), std::string::npos);
    EXPECT_NE(graph.calls()[5].value.find("1000"), std::string::npos);
    EXPECT_EQ(graph.calls()[6].op, "png");
    EXPECT_NE(graph.calls()[6].value.find("/tmp/a.png"), std::string::npos);
}

TEST_F(PesgoPlotterTest, WholeDiagramOnTheControl)
{
    const double t[] = {20.0, 0.0, -30.0};
    const double rh[] = {80.0, 60.0, 40.0};
    const double ws[] = {5.0, 15.0, 30.0};
    const double wd[] = {200.0, 250.0, 270.0};
    const double p[] = {1000.0, 700.0, 400.0};
    // Three complete rows and an empty subtitle; the SkewT constructor draws straight into the
    // plotter, so the store is inspected right after it.
    SkewT diagram(&plotter, 3, t, rh, ws, wd, p, 20, "Sounding", "", "Stamp");
    EXPECT_EQ(graph.textValue(9), "Sounding");
    EXPECT_EQ(graph.textValue(10), "");
    EXPECT_EQ(graph.intValue(12), 3);
    const auto& texts = graph.texts(3293);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "|lStamp");
    // One entry per annotation: the text array, the x array and annotationCount() agree, and the
    // stamp, prefixed "|l", is the last text.
    EXPECT_EQ(static_cast<int>(texts.size()), plotter.annotationCount());
    EXPECT_EQ(graph.array(3291).size(), texts.size());
    // Three barbs, each with its marker.
    int markers = 0;
    // Entries with code 16 are markers; each of the three wind rows gives one.
    for (int ty : types(graph)) markers += ty == 16;
    EXPECT_EQ(markers, 3);
    // Both subsets are full: three points each, no padding.
    for (double v : graph.array(2135)) EXPECT_NE(v, -999.0);
}
