/*
 * Drives a GraphWidget only through numbered properties, set by setInt, setDouble and the indexed
 * setters and read back through doubleValue and readIntPair. It then renders the widget to an
 * image at its 400 by 300 size and checks pixel colours near points that mapToPixel places. The
 * fixture's helpers load subsets, pin a unit frame and send mouse events straight to the widget.
 * The anonymous namespace holds the fixture and every test.
 */
#include "graphctl/GraphWidget.h"

#include "dialogs/DialogScript.h"
#include "../support/TestApp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <cmath>
#include <string>
#include <vector>

namespace {

// COLORREF order puts red in the low byte, the reverse of QRgb, so kRed is 0x0000FF and kBlue
// 0xFF0000.
constexpr int kRed = 0x0000FF;   // COLORREF
constexpr int kBlue = 0xFF0000;
constexpr int kBlack = 0x000000;

// Antialiased lines blend with the background: a clear tint counts.
bool isRed(QRgb c) { return qRed(c) > 180 && qRed(c) - qGreen(c) > 60 && qRed(c) - qBlue(c) > 60; }
bool isBlue(QRgb c) { return qBlue(c) > 180 && qBlue(c) - qRed(c) > 60 && qBlue(c) - qGreen(c) > 60; }
bool isDark(QRgb c) { return qRed(c) < 120 && qGreen(c) < 120 && qBlue(c) < 120; }

// True when a pixel within radius of p satisfies test.
template <typename Test>
bool near(const QImage& img, QPointF p, Test test, int radius = 2)
{
    // Checks the (2·radius+1)² square around p rounded to the nearest pixel, 25 pixels for radius
    // 2; img.valid skips positions off the image, so near an edge fewer pixels are checked.
    int cx = static_cast<int>(std::lround(p.x()));
    int cy = static_cast<int>(std::lround(p.y()));
    for (int y = cy - radius; y <= cy + radius; ++y) {
        for (int x = cx - radius; x <= cx + radius; ++x) {
            if (img.valid(x, y) && test(img.pixel(x, y))) {
                return true;
            }
        }
    }
    return false;
}

class GraphWidgetTest : public ::testing::Test {
protected:
    void SetUp() override { w.resize(400, 300); }
    // Subsets of equal length, x and y given subset after subset.
    void setData(int subsets, const std::vector<float>& xs, const std::vector<float>& ys)
    {
        w.setInt(11, subsets);
        // Points per subset: 4 xs over 2 subsets gives 2; zero subsets gives 0 rather than
        // dividing by zero.
        w.setInt(12, subsets > 0 ? static_cast<int>(xs.size()) / subsets : 0);
        w.setFloatArray(2135, xs.data(), static_cast<int>(xs.size()));
        w.setFloatArray(2140, ys.data(), static_cast<int>(ys.size()));
        w.setInt(108, 0);
    }
    // Mode 3 on 58 fixes both ends of the 59/60 range, as RangeModesAndRounding shows, so 0..1 is
    // pinned; 55 with 56 and 57 is set the same way.
    void setUnitFrame()
    {
        w.setInt(58, 3);
        w.setInt(55, 3);
        w.setDouble(59, 0);
        w.setDouble(60, 1);
        w.setDouble(56, 0);
        w.setDouble(57, 1);
    }
    QImage image() { return w.renderImage(w.width(), w.height()); }
    void mouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent e(type, at, w.mapToGlobal(at), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(&w, &e);
    }

    // Declared before w, so by C++ member order it is constructed before the widget and destroyed
    // after it.
    WithApp appFirst_;
    GraphWidget w;
};

TEST_F(GraphWidgetTest, SubsetLineInItsColourWithGapsAtNullData)
{
    w.setIndexedInt(132, 0, kRed);
    // (0,0)-(2,2), a gap, (8,8)-(10,10).
    setData(1, {0, 2, -999, 8, 10}, {0, 2, -999, 8, 10});
    QImage img = image();
    EXPECT_TRUE(near(img, w.mapToPixel(1, 1), isRed));
    EXPECT_TRUE(near(img, w.mapToPixel(9, 9), isRed));
    EXPECT_FALSE(near(img, w.mapToPixel(5, 5), isRed));  // the gap
    EXPECT_FALSE(near(img, w.mapToPixel(8, 2), isRed));  // off the line
    EXPECT_DOUBLE_EQ(w.doubleValue(59), 0);
    EXPECT_DOUBLE_EQ(w.doubleValue(60), 10);
}

TEST_F(GraphWidgetTest, DenseSubsetKeepsTheExtremesOfEachPixelRow)
{
    // Many points swinging between x = 1 and x = 9 within one pixel row,
    // framed by two points that fix the vertical range to 0..10.
    w.setIndexedInt(132, 0, kRed);
    std::vector<float> xs{0, -999};
    std::vector<float> ys{0, -999};
    for (int i = 0; i < 20000; ++i) {
        // i % 3 gives x 5, 5.5 or 6 for most points; the single points at 1 and 9 are the row's
        // leftmost and rightmost, which the thinning must keep.
        xs.push_back(i == 7777 ? 1.0f : i == 12345 ? 9.0f : 5.0f + 0.5f * (i % 3));
        ys.push_back(5.0f);
    }
    // The -999 pairs separate the framing points (0,0) and (10,10) from the dense run, so they set
    // the range without joining it.
    xs.insert(xs.end(), {-999, 10});
    ys.insert(ys.end(), {-999, 10});
    setData(1, xs, ys);
    QImage img = image();
    EXPECT_TRUE(near(img, w.mapToPixel(1.2, 5), isRed));
    EXPECT_TRUE(near(img, w.mapToPixel(8.8, 5), isRed));
    // x 3 lies between the leftmost point at 1 and the others, on the segment to and from it.
    EXPECT_TRUE(near(img, w.mapToPixel(3, 5), isRed));
    EXPECT_FALSE(near(img, w.mapToPixel(9.6, 5), isRed, 1));
}

TEST_F(GraphWidgetTest, InvertedAxisDrawsLargeTrueValuesLow)
{
    // A profile from 1000 mb at x = 0 to 100 mb at x = 10.
    w.setIndexedInt(132, 0, kRed);
    for (bool invert : {false, true}) {
        float s = invert ? -1.0f : 1.0f;
        w.setBool(211, invert);
        setData(1, {0, 10}, {1000 * s, 100 * s});
        QImage img = image();
        QRectF plot = w.plotArea();
        QPointF low = w.mapToPixel(0, 1000 * s);
        EXPECT_TRUE(near(img, low, isRed)) << invert;
        // Not inverted: 1000 mb at the top; inverted: at the bottom.
        if (invert) {
            EXPECT_GT(low.y(), plot.center().y());
        } else {
            EXPECT_LT(low.y(), plot.center().y());
        }
    }
}

TEST_F(GraphWidgetTest, LastSubsetsUseTheSecondAxis)
{
    w.setIndexedInt(132, 0, kRed);
    w.setIndexedInt(132, 1, kBlue);
    // With 232 at 1 the last subset goes on the second axis.
    w.setShort(232, 1);
    // Subset 0: x 0..10 on the primary axis; subset 1: x 100..200, second axis.
    setData(2, {0, 10, 100, 200}, {0, 20, 10, 10});
    // The second axis ranges over subset 1 alone, 100..200, and the primary maximum stays 10
    // instead of taking 200.
    EXPECT_DOUBLE_EQ(w.doubleValue(237), 100);
    EXPECT_DOUBLE_EQ(w.doubleValue(238), 200);
    EXPECT_DOUBLE_EQ(w.doubleValue(60), 10);
    QImage img = image();
    // The third argument maps on the second axis: 150, its midpoint, lands on the same column as 5
    // on 0..10.
    QPointF mid = w.mapToPixel(150, 10, true);
    EXPECT_NEAR(mid.x(), w.mapToPixel(5, 0).x(), 0.5);
    EXPECT_TRUE(near(img, mid, isBlue));

    // A fixed second range 0..400 puts 100..200 in the second quarter.
    w.setInt(236, 3);
    w.setDouble(237, 0);
    w.setDouble(238, 400);
    img = image();
    QRectF plot = w.plotArea();
    double yTop = w.mapToPixel(0, 10).y();
    EXPECT_TRUE(near(img, QPointF(plot.left() + plot.width() * 0.375, yTop), isBlue));
    EXPECT_FALSE(near(img, QPointF(plot.left() + plot.width() * 0.75, yTop), isBlue));
}

TEST_F(GraphWidgetTest, RangeModesAndRounding)
{
    struct Case {
        int mode;
        double min, max;
        double expectMin, expectMax;
    };
    // With data 0.3..9.7, mode 0 ignores the set ends, modes 1 and 2 keep one set end and round
    // the other from the data, and mode 3 keeps both.
    const Case cases[] = {
        {0, 0, 0, 0, 10},      // 0.3..9.7 rounded outward
        {1, -10, 0, -10, 10},  // fixed minimum
        {2, 0, 50, 0, 50},     // fixed maximum
        {3, -1, 101, -1, 101}, // both fixed
        {3, 5, 5, 4.5, 5.5},   // empty fixed range widened
    };
    setData(1, {0.3f, 9.7f}, {0, 1});
    for (const Case& c : cases) {
        w.setInt(58, c.mode);
        w.setDouble(59, c.min);
        w.setDouble(60, c.max);
        EXPECT_DOUBLE_EQ(w.doubleValue(59), c.expectMin) << c.mode;
        EXPECT_DOUBLE_EQ(w.doubleValue(60), c.expectMax) << c.mode;
    }
}

TEST_F(GraphWidgetTest, IndexedAnnotationsFoundByHitTest)
{
    setData(1, {0, 10}, {0, 10});
    // Index -1 clears the annotations, as the end of this test shows.
    w.setIndexedDouble(146, -1, 0);
    const double pos[][2] = {{2, 2}, {7, 3}};
    for (int i = 0; i < 2; ++i) {
        w.setIndexedDouble(146, i, pos[i][0]);
        w.setIndexedDouble(147, i, pos[i][1]);
        w.setIndexedInt(179, i, 15);
        w.setIndexedInt(174, i, kBlue);
        w.setIndexedText(148, i, "");
    }
    QImage img = image();
    for (int i = 0; i < 2; ++i) {
        QPoint p = w.mapToPixel(pos[i][0], pos[i][1]).toPoint();
        EXPECT_TRUE(near(img, p, isBlue, 1));
        // A hit two pixels right and one up still finds the annotation; the pair at 2610 then
        // holds type 6 and its index.
        w.hitTest(p.x() + 2, p.y() - 1);
        int type = 0, index = 0;
        w.readIntPair(2610, type, index);
        EXPECT_EQ(type, 6);
        EXPECT_EQ(index, i);
    }
    QPoint away = w.mapToPixel(5, 8).toPoint();
    w.hitTest(away.x(), away.y());
    int type = 0, index = 0;
    w.readIntPair(2610, type, index);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(index, -1);

    // Clearing removes them from the hit test.
    w.setIndexedDouble(146, -1, 0);
    QPoint p = w.mapToPixel(2, 2).toPoint();
    w.hitTest(p.x(), p.y());
    w.readIntPair(2610, type, index);
    EXPECT_EQ(type, 0);
}

TEST_F(GraphWidgetTest, AnnotationArraysInFrameMode)
{
    setUnitFrame();
    const double xs[] = {0.1, 0.9, 0.5, 0.3, 0.7};
    const double ys[] = {0.2, 0.2, 0.5, 0.8, 0.65};
    const int types[] = {38, 45, 16, 0, 0};
    const int colours[] = {kRed, kRed, kBlue, kBlack, kBlack};
    // Five tab-separated entries, one per annotation; the fourth and fifth carry the texts RIGHT
    // and LEFT that textSpan looks for.
    w.setTextArray(3293, "|l\t|l\t|c\t|rRIGHT\t|lLEFT\t", 5);
    w.setDoubleArray(3291, xs, 5);
    w.setDoubleArray(3292, ys, 5);
    w.setIntArray(3246, types, 5);
    w.setIntArray(3236, colours, 5);
    w.setInt(12, 0);
    w.setInt(108, 0);
    ASSERT_TRUE(w.frameMode());
    EXPECT_EQ(w.plotArea(), QRectF(w.rect()));

    QImage img = image();
    // The first two entries, both red at y 0.2 from x 0.1 to 0.9, are expected as a line between
    // them.
    EXPECT_TRUE(near(img, w.mapToPixel(0.5, 0.2), isRed));   // the line
    EXPECT_FALSE(near(img, w.mapToPixel(0.95, 0.2), isRed)); // past its end
    EXPECT_TRUE(near(img, w.mapToPixel(0.5, 0.5), isBlue));  // the marker

    // Dark text pixels in a band around a point, as the first and last column.
    auto textSpan = [&](QPointF at, int& first, int& last) {
        // first = width and last = -1 mean no dark pixel; the band is 13 rows high and spans the
        // full width.
        first = img.width();
        last = -1;
        for (int y = static_cast<int>(at.y()) - 6; y <= static_cast<int>(at.y()) + 6; ++y) {
            for (int x = 0; x < img.width(); ++x) {
                if (img.valid(x, y) && isDark(img.pixel(x, y))) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
    };
    int first = 0, last = 0;
    QPointF right = w.mapToPixel(0.3, 0.8);
    textSpan(right, first, last);
    ASSERT_GE(last, 0) << "right-aligned text drawn";
    // Right-aligned text ends at its point: the last dark column may lie up to 4 pixels left of it
    // or 1 right.
    EXPECT_LE(last, right.x() + 1);
    EXPECT_GE(last, right.x() - 4);
    QPointF left = w.mapToPixel(0.7, 0.65);
    textSpan(left, first, last);
    // Left-aligned text starts at its point, within 1 pixel left or 4 right.
    EXPECT_GE(first, left.x() - 1);
    EXPECT_LE(first, left.x() + 4);

    QPoint marker = w.mapToPixel(0.5, 0.5).toPoint();
    w.hitTest(marker.x(), marker.y());
    int type = 0, index = 0;
    w.readIntPair(2610, type, index);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(index, 2);
}

TEST_F(GraphWidgetTest, DragZoomsUnzoomRestores)
{
    setUnitFrame();
    w.setInt(108, 0);
    int zooms = 0;
    std::vector<int> moves;
    w.zoomed = [&] { ++zooms; };
    // Button and x packed in one number: left button 1 at x 300 gives 10300.
    w.mouseMoved = [&](short button, short, int x, int) { moves.push_back(button * 10000 + x); };

    // A drag of 2 pixels is a click, not a zoom.
    mouse(QEvent::MouseButtonPress, {100, 100}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {102, 102}, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(zooms, 0);
    EXPECT_DOUBLE_EQ(w.doubleValue(101), 1);

    mouse(QEvent::MouseButtonPress, {100, 75}, Qt::LeftButton, Qt::LeftButton);
    mouse(QEvent::MouseMove, {300, 225}, Qt::NoButton, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, {300, 225}, Qt::LeftButton, Qt::NoButton);
    // Frame mode makes the plot the whole 400 by 300 widget, so the drag over 100..300 by 75..225
    // is 0.25..0.75 of each axis, the values read back at 100 to 103.
    EXPECT_EQ(zooms, 1);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], 10000 + 300);
    int cx = 0, cy = 0;
    w.readIntPair(2637, cx, cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(cy, 225);
    EXPECT_NEAR(w.doubleValue(100), 0.25, 1e-9);
    EXPECT_NEAR(w.doubleValue(101), 0.75, 1e-9);
    EXPECT_NEAR(w.doubleValue(102), 0.25, 1e-9);
    EXPECT_NEAR(w.doubleValue(103), 0.75, 1e-9);
    EXPECT_DOUBLE_EQ(w.doubleValue(60), 1); // the full range stays

    // 108 set to 19 restores the full 0..1 view without calling zoomed.
    w.setInt(108, 19);
    EXPECT_EQ(zooms, 1); // unzoom is no user zoom
    EXPECT_DOUBLE_EQ(w.doubleValue(100), 0);
    EXPECT_DOUBLE_EQ(w.doubleValue(101), 1);
    EXPECT_DOUBLE_EQ(w.doubleValue(102), 0);
    EXPECT_DOUBLE_EQ(w.doubleValue(103), 1);
}

TEST_F(GraphWidgetTest, ExportWritesImagesOfTheRequestedSize)
{
    setData(1, {0, 10}, {0, 10});
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        bool jpeg;
        const char* name;
        const char* format;
    };
    for (const Case& c : {Case{true, "g.jpg", "jpeg"}, Case{false, "g.png", "png"}}) {
        std::string path = dir.filePath(c.name).toStdString();
        // Both writers are asked for 320 by 200, not the widget's 400 by 300; QImageReader::format
        // names the format it finds in the file.
        bool ok = c.jpeg ? w.exportJpeg(320, 200, path) : w.exportPng(320, 200, path);
        ASSERT_TRUE(ok) << c.name;
        QImageReader reader(QString::fromStdString(path));
        EXPECT_EQ(reader.format(), QByteArray(c.format));
        QImage img = reader.read();
        EXPECT_EQ(img.size(), QSize(320, 200));
    }
    // An unwritable path and a zero width both return false, and the zero width leaves no file.
    EXPECT_FALSE(w.exportPng(320, 200, "/nonexistent-dir/sub/g.png"));
    EXPECT_FALSE(w.exportJpeg(0, 200, dir.filePath("zero.jpg").toStdString()));
    EXPECT_FALSE(QFile::exists(dir.filePath("zero.jpg")));
}

TEST_F(GraphWidgetTest, EmptyControlDrawsAndFindsNothing)
{
    QImage img = image();
    EXPECT_FALSE(img.isNull());
    w.setInt(11, 3); // subsets announced, no data handed over
    w.setInt(12, 50);
    img = image();
    EXPECT_FALSE(img.isNull());
    w.hitTest(200, 150);
    int type = 1, index = 0;
    w.readIntPair(2610, type, index);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(index, -1);
    EXPECT_LT(w.doubleValue(59), w.doubleValue(60));
}

TEST_F(GraphWidgetTest, PrintGoesToTheScriptedFileOrIsCancelled)
{
    setData(1, {0, 10}, {0, 10});
    QTemporaryDir dir;
    QString pdf = dir.filePath("graph.pdf");
    DialogScript::enable();
    w.printGraph(true, 0, 0); // nothing queued: cancelled
    EXPECT_FALSE(QFile::exists(pdf));
    DialogScript::queuePrintFile(pdf.toStdString());
    // 108 set to 8 prints through the dialog to the queued file, which must begin with the %PDF
    // signature.
    w.setInt(108, 8);
    DialogScript::disable();
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST_F(GraphWidgetTest, MaximizeShowsACopy)
{
    setData(1, {0, 10}, {0, 10});
    w.setText(9, "Title");
    // 108 set to 4 opens a top-level copy holding the same data and title.
    w.setInt(108, 4);
    GraphWidget* copy = w.maximizedCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->isWindow());
    EXPECT_EQ(copy->array(2135).size(), 2u);
    EXPECT_EQ(copy->textValue(9), "Title");
    w.setInt(108, 4); // again: the same window
    EXPECT_EQ(w.maximizedCopy(), copy);
}

} // namespace
