// The Skew-T page over a real document of the example dropsonde.

#include <gtest/gtest.h>

#include "doc/CLoftaEdDoc.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "data/DataSeries.h"
#include "dialogs/DialogScript.h"
#include "graphctl/GraphWidget.h"
#include "skewt/PesgoPlotter.h"
#include "run/ProcessingRun.h"
#include "skewt/SkewT.h"
#include "skewt/TabSkewT.h"
#include "../support/ConfigSandbox.h"
#include "../support/MouseDrag.h"
#include "../support/TestApp.h"
#include "data/TimeAlignedTable.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QTemporaryDir>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

const std::string kDropsonde = std::string(TRESK_SOURCE_DIR) + "/examples/dropsonde_lofta.txt";

int countCalls(const GraphPropertyStore& g, const std::string& op, int id, const std::string& value)
{
    int n = 0;
    for (const auto& c : g.calls())
        if (c.op == op && c.id == id && c.value == value) ++n;
    return n;
}

// A document over copies of the default configuration files (named by
// TRESKCONFIG), run from an empty working directory so that no tresk.xml
// is found there; every dialog scripted.
class TabSkewTTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        DialogScript::enable();
        sandbox_ = std::make_unique<ConfigSandbox>();
        sandbox_->installConfig();
        doc_ = std::make_unique<CLoftaEdDoc>();
        parent_ = std::make_unique<QWidget>();
        parent_->resize(900, 700);
    }
    void TearDown() override
    {
        page_.reset();
        parent_.reset();
        doc_.reset();
        sandbox_.reset();
        DialogScript::disable();
    }
    void open() { ASSERT_TRUE(doc_->OnOpenDocument(kDropsonde)); }
    void makePage()
    {
        page_ = std::make_unique<TabSkewT>();
        page_->setDocument(doc_.get());
        ASSERT_TRUE(page_->create(parent_.get()));
        page_->resize(900, 700);
        page_->graph()->resize(800, 600);
        page_->graph()->setRecording(true);
    }
    void setOption(const char* name, double v) { doc_->configSet()->option(name)->setNumeric(v); }

    std::unique_ptr<ConfigSandbox> sandbox_;
    std::unique_ptr<CLoftaEdDoc> doc_;
    std::unique_ptr<QWidget> parent_;
    std::unique_ptr<TabSkewT> page_;
};

} // namespace

TEST_F(TabSkewTTest, WithoutDataThePageStaysEmpty)
{
    makePage();
    EXPECT_EQ(page_->parentWidget(), parent_.get());
    ASSERT_NE(page_->plotter(), nullptr);
    page_->refresh();
    EXPECT_EQ(page_->skewT(), nullptr);
    EXPECT_EQ(page_->qcGenerationShown(), -1);
    page_->graph()->clearCalls();
    page_->onUnzoom();
    page_->onMaximize();
    page_->onPrint();
    page_->onZoomed();
    EXPECT_TRUE(page_->graph()->calls().empty());
}

TEST_F(TabSkewTTest, RefreshDrawsTheQCProfile)
{
    open();
    makePage();
    EXPECT_EQ(page_->windBarbCount(), 20);
    page_->refresh();
    ASSERT_NE(page_->skewT(), nullptr);
    ProcessingRun* run = doc_->processingRun();
    EXPECT_EQ(page_->qcGenerationShown(), run->qcGeneration());
    GraphWidget* g = page_->graph();
    EXPECT_EQ(g->textValue(9), run->title());
    EXPECT_EQ(g->textValue(10), "");

    // The profiles hold every table row with a pressure and a temperature.
    TimeAlignedTable table;
    for (const char* n : {"QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir"})
        if (DataSeries* s = run->series(n)) table.addSeries(*s);
    table.build();
    const double* p = table.columnByName("QCPres");
    const double* t = table.columnByName("QCTdry");
    ASSERT_NE(p, nullptr);
    ASSERT_NE(t, nullptr);
    size_t rows = 0;
    for (int r = 0; r < table.rowCount(); ++r) rows += p[r] != -999.0 && t[r] != -999.0;
    ASSERT_GT(rows, 100u);
    EXPECT_EQ(page_->skewT()->temperatures().size(), rows);
    EXPECT_FALSE(page_->skewT()->dewPoints().empty());
    EXPECT_FALSE(page_->skewT()->windSpeeds().empty());
    EXPECT_GT(g->intValue(12), 0);
    // Wind barbs: at most one per bin.
    int markers = 0;
    for (double ty : g->array(3246)) markers += ty == 16;
    EXPECT_GT(markers, 0);
    EXPECT_LE(markers, 21);
    EXPECT_EQ(g->texts(3293).back(), "|l" + doc_->stampText());
}

TEST_F(TabSkewTTest, RebuildsOnlyWhenQCRanAgain)
{
    open();
    makePage();
    page_->refresh();
    ASSERT_NE(page_->skewT(), nullptr);
    GraphWidget* g = page_->graph();

    // The user zooms: the diagram takes the visible part as its ranges.
    const QRectF plot = g->plotArea();
    drag(g, (plot.topLeft() + QPointF(plot.width() * 0.3, plot.height() * 0.3)).toPoint(),
         (plot.topLeft() + QPointF(plot.width() * 0.7, plot.height() * 0.7)).toPoint());
    SkewT* d = page_->skewT();
    ASSERT_GT(d->topPressure(), 100.0);
    const double zoomedTop = d->topPressure();
    EXPECT_LT(d->bottomPressure(), 1050.0);
    EXPECT_GT(d->minTemperature(), -40.0);

    // Selecting the tab again keeps the diagram and its zoom.
    g->clearCalls();
    page_->refresh();
    EXPECT_TRUE(g->calls().empty());
    EXPECT_EQ(page_->skewT(), d);
    EXPECT_DOUBLE_EQ(page_->skewT()->topPressure(), zoomedTop);

    // A recompute that re-runs QC draws the new profile at the default ranges.
    const int before = page_->qcGenerationShown();
    doc_->process();
    ASSERT_NE(doc_->processingRun()->qcGeneration(), before);
    page_->refresh();
    EXPECT_EQ(page_->qcGenerationShown(), doc_->processingRun()->qcGeneration());
    EXPECT_GT(countCalls(*g, "int", 108, "0"), 0);
    EXPECT_DOUBLE_EQ(page_->skewT()->topPressure(), 100.0);
    EXPECT_DOUBLE_EQ(page_->skewT()->bottomPressure(), 1050.0);
    EXPECT_DOUBLE_EQ(page_->skewT()->minTemperature(), -40.0);
}

TEST_F(TabSkewTTest, ButtonsActOnTheDiagram)
{
    open();
    makePage();
    page_->refresh();
    GraphWidget* g = page_->graph();
    g->clearCalls();
    page_->onPrint();
    EXPECT_EQ(countCalls(*g, "int", 108, "8"), 1);
    page_->onMaximize();
    EXPECT_EQ(countCalls(*g, "int", 108, "4"), 1);
    page_->onUnzoom();
    EXPECT_EQ(countCalls(*g, "int", 108, "19"), 1);

    // MkPts: the flag goes to the control and survives the next reset.
    page_->markPointsBox()->click();
    EXPECT_EQ(g->intValue(66), 1);
    EXPECT_TRUE(page_->plotter()->markPoints());
    g->clearCalls();
    page_->onUnzoom();
    EXPECT_EQ(countCalls(*g, "bool", 66, "1"), 1);
    EXPECT_EQ(g->intValue(66), 1);
    if (GraphWidget* copy = g->maximizedCopy()) copy->close();
}

TEST_F(TabSkewTTest, WindBarbCountComesFromTheOptions)
{
    open();
    setOption("NumberSkewTWinds", 0);
    makePage();
    EXPECT_EQ(page_->windBarbCount(), 0);
    page_->refresh();
    for (double ty : page_->graph()->array(3246)) EXPECT_NE(ty, 16.0);

    // Read when the document is set and again when a Recompute gives new
    // QC data: a change alone does not reach the page's diagram.
    setOption("NumberSkewTWinds", 3.9);
    EXPECT_EQ(page_->windBarbCount(), 0);
    TabSkewT other;
    other.setDocument(doc_.get());
    EXPECT_EQ(other.windBarbCount(), 3);

    // Values beyond the option's range 0..500 are held to it.
    setOption("NumberSkewTWinds", 1e12);
    TabSkewT huge;
    huge.setDocument(doc_.get());
    EXPECT_EQ(huge.windBarbCount(), 500);
    setOption("NumberSkewTWinds", -7);
    TabSkewT negative;
    negative.setDocument(doc_.get());
    EXPECT_EQ(negative.windBarbCount(), 0);
}

TEST_F(TabSkewTTest, SaveWritesTheImageAndStoresTheDirectory)
{
    open();
    makePage();
    page_->refresh();
    QTemporaryDir out;
    const std::string path = out.path().toStdString() + "/skewt.png";
    DialogScript::queueFilePath(path);
    page_->graph()->clearCalls();
    page_->onSave();
    // Default "PlotPixelsX" x "PlotPixelsY", written by the name the save
    // gives the control (the pipe into the chosen file's temporary file):
    // the chosen file then holds the whole image.
    int exports = 0;
    for (const auto& c : page_->graph()->calls())
        if (c.op == "png" && c.id == 499 && c.value.rfind("1000x700 ", 0) == 0) ++exports;
    EXPECT_EQ(exports, 1);
    EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
    EXPECT_EQ(doc_->configSet()->option("SkewTPlotSaveDir")->stringValue(),
              out.path().toStdString());

    // Cancelled: nothing is exported.
    page_->graph()->clearCalls();
    DialogScript::queueFilePath("");
    page_->onSave();
    for (const auto& c : page_->graph()->calls()) EXPECT_NE(c.op, "png");
}

// Image sides outside 32..2000 pixels are held to that range; a file that
// cannot be written is said and its directory is not remembered.
TEST_F(TabSkewTTest, ImageSizeIsHeldToItsRangeAndFailuresAreSaid)
{
    open();
    makePage();
    page_->refresh();
    QTemporaryDir out;
    const std::string path = out.path().toStdString() + "/skewt.png";
    setOption("PlotPixelsX", 40000);
    setOption("PlotPixelsY", 5);
    DialogScript::queueFilePath(path);
    page_->onSave();
    const QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 2000);
    EXPECT_EQ(image.height(), 32);
    EXPECT_TRUE(DialogScript::messages().empty());

    ConfigOption* dir = doc_->configSet()->option("SkewTPlotSaveDir");
    const std::string before = dir->stringValue();
    const std::string missing = out.path().toStdString() + "/none/skewt.png";
    DialogScript::queueFilePath(missing);
    page_->onSave();
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_NE(DialogScript::messages()[0].find(missing), std::string::npos);
    EXPECT_EQ(dir->stringValue(), before);
}
