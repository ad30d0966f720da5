// The XY Graph page shown in a tab of a window, as a person uses it: the
// hover tip over a level annotation and when it goes, the image save with
// its size range and its failures, the real Save As dialog, and the
// control keeping no history of the calls it was given.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <filesystem>
#include <map>
#include <set>
#include <memory>
#include <string>

#include "../support/ConfigSandbox.h"
#include "../support/ModalDriver.h"
#include "../support/TestApp.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "dialogs/DialogScript.h"
#include "dialogs/Tip.h"
#include "doc/CLoftaEdDoc.h"
#include "graphctl/GraphProperty.h"
#include "graphctl/GraphWidget.h"
#include "xy/TabXYGraph.h"
#include "xy/XYGraph.h"

namespace {

template <class T>
T* child(QWidget& page, const char* text)
{
    for (T* w : page.findChildren<T*>()) {
        if (w->text() == QString::fromUtf8(text)) return w;
    }
    return nullptr;
}

class XYGraphShownTest : public ::testing::Test, private WithApp {
protected:
    void SetUp() override
    {
        DialogScript::enable();
        sandbox_.installConfig();
        doc_ = std::make_unique<CLoftaEdDoc>();
        ASSERT_TRUE(doc_->OnOpenDocument(std::string(TRESK_SOURCE_DIR) +
                                        "/examples/dropsonde_lofta.txt"));
        window_ = std::make_unique<QTabWidget>();
        window_->resize(1000, 700);
        page_ = new TabXYGraph;
        page_->setDocument(doc_.get());
        ASSERT_TRUE(page_->create(nullptr));
        window_->addTab(page_, "XY Graph");
        window_->addTab(new QWidget, "Other");
        window_->show();
        QCoreApplication::processEvents();
        page_->refresh();
        QCoreApplication::processEvents();
        graph_ = dynamic_cast<GraphWidget*>(page_->graphControl());
        ASSERT_NE(graph_, nullptr);
    }
    void TearDown() override
    {
        window_.reset();
        doc_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DialogScript::disable();
    }

    void setOption(const char* name, double value)
    {
        doc_->configSet()->option(name)->setNumeric(value);
    }

    // Moves the mouse over the graph to the first level annotation; true
    // when one was found.
    bool hoverAnnotation()
    {
        for (int i : graph_->indexes(146)) {
            if (i < 0) continue;
            const QPointF at = graph_->mapToPixel(graph_->indexedDouble(146, i),
                                                  graph_->indexedDouble(147, i));
            QMouseEvent move(QEvent::MouseMove, at, graph_->mapToGlobal(at), Qt::NoButton,
                             Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(graph_, &move);
            if (tipShown()) return true;
        }
        return false;
    }
    bool tipShown() const
    {
        Tip* tip = page_->graph()->tip();
        return tip && tip->isVisible();
    }
    // A visible tip window anywhere.
    static int visibleTips()
    {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<Tip*>(w) && w->isVisible()) ++n;
        return n;
    }
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ConfigSandbox sandbox_;
    std::unique_ptr<CLoftaEdDoc> doc_;
    std::unique_ptr<QTabWidget> window_;
    TabXYGraph* page_ = nullptr;
    GraphWidget* graph_ = nullptr;
};

TEST_F(XYGraphShownTest, HoverTipGoesWithRedrawTabSwitchAndFocusLoss)
{
    // Redraw: another choice of series draws the graph again.
    ASSERT_TRUE(hoverAnnotation());
    EXPECT_EQ(visibleTips(), 1);
    child<QCheckBox>(*page_, "Raw")->click();
    settle();
    EXPECT_EQ(visibleTips(), 0);
    EXPECT_EQ(page_->graph()->tip(), nullptr);

    // Tab switch.
    ASSERT_TRUE(hoverAnnotation());
    window_->setCurrentIndex(1);
    settle();
    EXPECT_EQ(visibleTips(), 0);
    EXPECT_EQ(page_->graph()->tip(), nullptr);
    window_->setCurrentIndex(0);
    settle();

    // Focus loss: another window becomes the active one.
    ASSERT_TRUE(hoverAnnotation());
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    settle();
    EXPECT_EQ(visibleTips(), 0);
    // A new hover shows a tip again.
    QApplication::setActiveWindow(window_.get());
    settle();
    EXPECT_TRUE(hoverAnnotation());
}

// The mouse moved by Qt's input events over the shown window: onto a
// level annotation (a tip), then off the graph onto the page beside it,
// out of the window, and back onto the annotation and away within the
// graph. No tip stays once the cursor is off the annotation.
TEST_F(XYGraphShownTest, TipGoesWhenTheMouseLeavesTheGraph)
{
    QWidget* top = window_.get();
    auto moveTo = [&](QWidget* over, QPoint at) {
        QTest::mouseMove(top, over->mapTo(top, at));
        settle();
    };
    QPoint annotation;
    for (int i : graph_->indexes(146)) {
        if (i < 0) continue;
        annotation = graph_->mapToPixel(graph_->indexedDouble(146, i),
                                        graph_->indexedDouble(147, i)).toPoint();
        moveTo(graph_, annotation);
        if (tipShown()) break;
    }
    ASSERT_TRUE(tipShown());
    EXPECT_FALSE(page_->graph()->tip()->text().empty());

    QCheckBox* beside = child<QCheckBox>(*page_, "Raw");
    ASSERT_NE(beside, nullptr);
    moveTo(beside, beside->rect().center());
    EXPECT_EQ(visibleTips(), 0);
    EXPECT_EQ(page_->graph()->tip(), nullptr);

    moveTo(graph_, annotation);
    ASSERT_TRUE(tipShown());
    // Off the window altogether: the window sees the mouse leave.
    QTest::mouseMove(top, QPoint(top->width() + 50, top->height() + 50));
    settle();
    EXPECT_EQ(visibleTips(), 0);

    moveTo(graph_, annotation);
    ASSERT_TRUE(tipShown());
    moveTo(graph_, QPoint(2, 2));
    EXPECT_EQ(visibleTips(), 0);
}

// The mouse moved by Qt's input events straight from one level annotation
// onto another with a different label (no move off the marks between): the
// tip shows the new annotation's label.
TEST_F(XYGraphShownTest, TipFollowsTheMouseFromOneAnnotationToAnother)
{
    QWidget* top = window_.get();
    auto moveTo = [&](QPoint at) {
        QTest::mouseMove(top, graph_->mapTo(top, at));
        settle();
    };
    const std::vector<std::string>& labels = page_->graph()->annotationLabels();
    std::string firstText;
    int firstIndex = -1;
    bool followed = false;
    for (int i : graph_->indexes(146)) {
        if (i < 0) continue;
        const QPoint at = graph_->mapToPixel(graph_->indexedDouble(146, i),
                                             graph_->indexedDouble(147, i)).toPoint();
        if (firstIndex < 0) {
            moveTo(at);
            if (!tipShown()) continue;
            firstIndex = page_->graph()->tipIndex();
            firstText = page_->graph()->tip()->text();
            continue;
        }
        if (static_cast<std::size_t>(i) >= labels.size() || labels[i] == firstText) continue;
        moveTo(at);
        if (page_->graph()->tipIndex() == firstIndex) continue;   // the hit is still the first
        ASSERT_TRUE(tipShown());
        EXPECT_EQ(visibleTips(), 1);
        EXPECT_EQ(page_->graph()->tip()->text(), labels[page_->graph()->tipIndex()]);
        EXPECT_NE(page_->graph()->tip()->text(), firstText);
        followed = true;
        break;
    }
    ASSERT_GE(firstIndex, 0);
    EXPECT_TRUE(followed);
}

TEST_F(XYGraphShownTest, ControlKeepsNoHistoryOfItsCalls)
{
    EXPECT_FALSE(graph_->recording());
    for (int i = 0; i < 20; ++i) child<QCheckBox>(*page_, "Raw")->click();
    page_->refresh();
    // The graph was drawn (it holds the data) and no call was kept.
    EXPECT_GT(graph_->array(2135).size(), 100u);
    EXPECT_TRUE(graph_->calls().empty());
    // A test that asks gets them.
    graph_->setRecording(true);
    child<QCheckBox>(*page_, "Raw")->click();
    EXPECT_FALSE(graph_->calls().empty());
}

// Sizes outside 32..2000 pixels are held to that range; the written image
// has the size.
TEST_F(XYGraphShownTest, ImageSizeIsHeldToItsRange)
{
    struct Case {
        double x, y;
        int width, height;
    };
    const Case cases[] = {{40000, 700, 2000, 700}, {5, -3, 32, 32}, {640, 2001, 640, 2000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " x " << c.y);
        setOption("PlotPixelsX", c.x);
        setOption("PlotPixelsY", c.y);
        const std::string path = sandbox_.workDir() + "/sized.png";
        std::filesystem::remove(path);
        DialogScript::queueFilePath(path);
        child<QPushButton>(*page_, "Save")->click();
        const QImage image(QString::fromStdString(path));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.width(), c.width);
        EXPECT_EQ(image.height(), c.height);
    }
    EXPECT_TRUE(DialogScript::messages().empty());
}

// A file that cannot be written is said, and its directory not remembered.
TEST_F(XYGraphShownTest, FailedImageSaveIsSaidAndForgotten)
{
    ConfigOption* dir = doc_->configSet()->option("XYPlotSaveDir");
    const std::string before = dir->stringValue();
    const std::string path = sandbox_.workDir() + "/no/such/dir/graph.png";
    DialogScript::queueFilePath(path);
    child<QPushButton>(*page_, "Save")->click();
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_NE(DialogScript::messages()[0].find(path), std::string::npos);
    EXPECT_EQ(dir->stringValue(), before);
    // A good one then is remembered.
    DialogScript::queueFilePath(sandbox_.workDir() + "/graph.png");
    child<QPushButton>(*page_, "Save")->click();
    EXPECT_EQ(dir->stringValue(), sandbox_.workDir());
    EXPECT_EQ(DialogScript::messages().size(), 1u);
}

// The real dialog: JPEG picked, a bare name typed, a JPEG file written.
TEST_F(XYGraphShownTest, PickedImageTypeGivesTheFile)
{
    DialogScript::disable();
    TestEnvironment env;
    env.set("HOME", sandbox_.workDir());
    std::string openedAt;
    saveThroughNextFileDialog(1, "filtertest", &openedAt);
    child<QPushButton>(*page_, "Save")->click();
    EXPECT_EQ(openedAt, sandbox_.workDir());
    const std::string path = sandbox_.workDir() + "/filtertest.jpg";
    ASSERT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(QImageReader(QString::fromStdString(path)).format(), "jpeg");
    EXPECT_FALSE(std::filesystem::exists(sandbox_.workDir() + "/filtertest.png"));
}

// The colour of each curve the graph draws, by its legend name.
std::map<std::string, int> curveColours(GraphWidget& graph)
{
    std::map<std::string, int> colours;
    for (int k = 0; k < graph.intValue(GraphProperty::kSubsets); ++k)
        colours[graph.indexedText(GraphProperty::kSubsetLabel, k)] =
            graph.indexedInt(GraphProperty::kSubsetColour, k);
    return colours;
}

// Each pair of variables chosen with the mouse, with QC alone and then with
// Raw ticked: a QC curve keeps its colour, and no two curves share one.
TEST_F(XYGraphShownTest, OneColourPerCurveWhateverElseIsShown)
{
    QCheckBox* raw = child<QCheckBox>(*page_, "Raw");
    ASSERT_NE(raw, nullptr);
    ASSERT_FALSE(raw->isChecked());
    for (const char* pair : {"T-RH", "Spd-Dir", "Sats-Dz", "Pres-Alt"}) {
        SCOPED_TRACE(pair);
        QRadioButton* button = child<QRadioButton>(*page_, pair);
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                          QPoint(button->height() / 2, button->height() / 2));
        settle();
        const std::map<std::string, int> alone = curveColours(*graph_);
        ASSERT_FALSE(alone.empty());
        QTest::mouseClick(raw, Qt::LeftButton, Qt::NoModifier, QPoint(raw->height() / 2, raw->height() / 2));
        settle();
        ASSERT_TRUE(raw->isChecked());
        const std::map<std::string, int> together = curveColours(*graph_);
        EXPECT_GT(together.size(), alone.size());
        for (const auto& [name, colour] : alone) {
            ASSERT_TRUE(together.count(name)) << name;
            EXPECT_EQ(together.at(name), colour) << name << " changes its colour with Raw";
        }
        std::set<int> distinct;
        for (const auto& [name, colour] : together) distinct.insert(colour);
        EXPECT_EQ(distinct.size(), together.size()) << "two curves share a colour";
        QTest::mouseClick(raw, Qt::LeftButton, Qt::NoModifier, QPoint(raw->height() / 2, raw->height() / 2));
        settle();
    }
}

// Sats-Dz with Raw ticked: the satellites axis starts at the count's floor,
// none, and the data lie on it.
TEST_F(XYGraphShownTest, SatellitesAxisStartsAtNone)
{
    QRadioButton* button = child<QRadioButton>(*page_, "Sats-Dz");
    QCheckBox* raw = child<QCheckBox>(*page_, "Raw");
    ASSERT_NE(button, nullptr);
    ASSERT_NE(raw, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier,
                      QPoint(button->height() / 2, button->height() / 2));
    QTest::mouseClick(raw, Qt::LeftButton, Qt::NoModifier, QPoint(raw->height() / 2, raw->height() / 2));
    settle();
    ASSERT_EQ(curveColours(*graph_).count("Satellites"), 1u);
    EXPECT_EQ(graph_->doubleValue(GraphProperty::kSecondMin), 0.0);
    EXPECT_GT(graph_->doubleValue(GraphProperty::kSecondMax), 0.0);
}

}  // namespace
