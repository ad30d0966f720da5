/*
 * Drives the TabXYGraph page through its own widgets and checks what reaches its graph control.
 * SetUp requires that control to be a GraphPropertyStore and turns recording on, so each property
 * the page sets can be read back and each command appears in calls(). Buttons are found by their
 * visible text and clicked. Dialogs are answered from paths queued on DialogScript before the
 * click. The tests without a document cover controls, titles, grid, print and save;
 * TabXYGraphDocTest opens an example sounding over a private configuration copy and checks what a
 * refresh draws.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "doc/CLoftaEdDoc.h"
#include "dialogs/DialogScript.h"
#include "graphctl/GraphPropertyStore.h"
#include "run/ProcessingRun.h"
#include "xy/TabXYGraph.h"
#include "xy/XYGraph.h"
#include "xy/XYPlot.h"
#include "../support/TestApp.h"

namespace {

// Returns the first child of type T whose text() equals the UTF-8 text, or nullptr when none does;
// with duplicate labels the findChildren order decides. T needs a text() method, so it serves
// buttons and checkboxes but not the combo box.
template <class T>
T* child(QWidget& page, const char* text)
{
    for (T* w : page.findChildren<T*>()) {
        if (w->text() == QString::fromUtf8(text)) return w;
    }
    return nullptr;
}

class TabXYGraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DialogScript::enable();
        ASSERT_TRUE(page.create(nullptr));
        // Every later check reads values back from the control, so the page must hold a
        // GraphPropertyStore; ASSERT_NE ends SetUp otherwise.
        store = dynamic_cast<GraphPropertyStore*>(page.graphControl());
        ASSERT_NE(store, nullptr);
        // Recording keeps each call, so tests can search calls() for operations such as png, jpeg
        // or hit.
        store->setRecording(true);
    }
    // Scripting is switched off so it does not carry over into the next test.
    void TearDown() override { DialogScript::disable(); }

    void click(const char* radioOrBox)
    {
        // Works for radios, checkboxes and push buttons alike; ASSERT_NE in a void helper returns
        // only from the helper, and the message carries the missing label.
        QAbstractButton* b = child<QAbstractButton>(page, radioOrBox);
        ASSERT_NE(b, nullptr) << radioOrBox;
        b->click();
    }
    std::string title() const { return store->textValue(9); }

    // Members initialize in declaration order, which puts the application ahead of page.
    QApplication& application = app(); // before any widget
    TabXYGraph page;
    GraphPropertyStore* store = nullptr;
};

TEST_F(TabXYGraphTest, ControlsAndTheirInitialValues)
{
    for (const char* r : {"T-RH", "Spd-Dir", "Sats-Dz", "Pres-Alt", "Time", "Pres", "Alt"})
        EXPECT_NE(child<QRadioButton>(page, r), nullptr) << r;
    for (const char* b : {"Max", "Print", "UnZm", "Save"})
        EXPECT_NE(child<QPushButton>(page, b), nullptr) << b;
    EXPECT_TRUE(child<QRadioButton>(page, "T-RH")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(page, "Pres")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(page, "Raw")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "QC")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "Levels")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(page, "MarkPts")->isChecked());
    // The first QComboBox found is taken as the grid selector.
    QComboBox* grid = page.findChild<QComboBox*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->count(), 4);
    EXPECT_EQ(grid->itemText(0), "No Grid");
    EXPECT_EQ(grid->itemText(3), "XY Grid");
    // The fourth and last item, XY Grid, is selected at first.
    EXPECT_EQ(grid->currentIndex(), 3);
    EXPECT_EQ(page.plot()->plotKind(), XYPlot::TemperatureRH);
}

TEST_F(TabXYGraphTest, RadiosChooseKindAndVerticalVariable)
{
    click("Pres");
    EXPECT_EQ(page.plot()->xAxis(), XYPlot::PressureAxis);
    EXPECT_EQ(title(), "Temperature and Relative Humidity versus Pressure");
    // Pres stays checked, so each kind radio changes only the first half of the title; T-RH comes
    // last so the Alt and Time checks start from it.
    const std::pair<const char*, const char*> pairs[] = {
        {"Spd-Dir", "Wind Speed and Wind Direction versus Pressure"},
        {"Sats-Dz", "Number of satellites and dz/dt versus Pressure"},
        {"Pres-Alt", "Pressure and Altitude versus Pressure"},
        {"T-RH", "Temperature and Relative Humidity versus Pressure"},
    };
    for (auto [radio, expected] : pairs) {
        click(radio);
        EXPECT_EQ(title(), expected) << radio;
    }
    click("Alt");
    EXPECT_EQ(title(), "Temperature and Relative Humidity versus Altitude");
    click("Time");
    EXPECT_EQ(title(), "Temperature and Relative Humidity versus Time");
}

TEST_F(TabXYGraphTest, GridMarkPointsAndUnzoom)
{
    QComboBox* grid = page.findChild<QComboBox*>();
    // Each pair is a combo index and the value expected in int property 43, which is 3 minus the
    // index; for example index 1 gives 2.
    const std::pair<int, int> cases[] = {{0, 3}, {1, 2}, {2, 1}, {3, 0}};
    for (auto [index, property] : cases) {
        grid->setCurrentIndex(index);
        EXPECT_EQ(store->intValue(43), property) << index;
    }
    click("MarkPts");
    // One click ticks MarkPts, which sets property 66 to 1 and the graph's own flag together.
    EXPECT_EQ(store->intValue(66), 1);
    EXPECT_TRUE(page.graph()->markPoints());
    click("UnZm");
    EXPECT_EQ(store->intValue(108), 19);
}

TEST_F(TabXYGraphTest, PrintGoesThroughTheGraph)
{
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("graph.pdf").toStdString();
    // The print dialog's answer is queued before the click; the test only checks that a file
    // appears at that path.
    DialogScript::queuePrintFile(pdf);
    click("Print");
    EXPECT_TRUE(QFile::exists(QString::fromStdString(pdf)));
}

TEST_F(TabXYGraphTest, SaveWritesTheChosenImage)
{
    QTemporaryDir dir;
    // Each save takes its format from the extension, so the two paths must yield one png and one
    // jpeg call on the store.
    for (const char* name : {"graph.png", "graph.jpg"}) {
        const std::string path = dir.filePath(name).toStdString();
        DialogScript::queueFilePath(path);
        click("Save");
        EXPECT_TRUE(QFile::exists(QString::fromStdString(path))) << name;
    }
    const auto& calls = store->calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const GraphPropertyStore::Call& c) { return c.op == "png"; }));
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const GraphPropertyStore::Call& c) { return c.op == "jpeg"; }));
    // Cancelled: nothing exported.
    store->clearCalls();
    // An empty path acts as a cancelled dialog; after clearCalls no export call may follow.
    DialogScript::queueFilePath("");
    click("Save");
    for (const auto& c : store->calls()) {
        EXPECT_NE(c.op, "png");
        EXPECT_NE(c.op, "jpeg");
    }
}

TEST_F(TabXYGraphTest, RefreshWithoutDocumentDoesNothing)
{
    // With no document a refresh must leave the control alone, so the cleared list stays empty.
    store->clearCalls();
    page.refresh();
    EXPECT_TRUE(store->calls().empty());
}

// A document over a private copy of the configuration file.
class TabXYGraphDocTest : public TabXYGraphTest {
protected:
    void SetUp() override
    {
        TabXYGraphTest::SetUp();
        // The test will not run with a tresk.xml in the working directory, so only the copied
        // configuration is in play.
        ASSERT_FALSE(QFile::exists(QDir::current().filePath("tresk.xml")));
        const std::string src = std::string(TRESK_SOURCE_DIR) + "/config/";
        for (const char* f : {"tresk.xml", "tresk.dtd"}) {
            // QFile::copy keeps the source permissions, so the copy is then made owner-writable
            // even when the source files are read-only.
            ASSERT_TRUE(QFile::copy(QString::fromStdString(src + f), config.filePath(f)));
            QFile::setPermissions(config.filePath(f),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser);
        }
        // TRESKCONFIG is set before the document is made and unset in TearDown only after the
        // document is gone.
        setenv("TRESKCONFIG", config.path().toLocal8Bit().constData(), 1);
        doc = std::make_unique<CLoftaEdDoc>();
        ASSERT_TRUE(doc->OnOpenDocument(std::string(TRESK_SOURCE_DIR) +
                                        "/examples/dropsonde_lofta.txt"));
        // The example must load data, or the refresh checks below have nothing to draw.
        ASSERT_TRUE(doc->processingRun()->hasData());
        page.setDocument(doc.get());
    }
    void TearDown() override
    {
        // The page is detached before the document is destroyed, so it never keeps a pointer to a
        // freed document.
        page.setDocument(nullptr);
        doc.reset();
        unsetenv("TRESKCONFIG");
        TabXYGraphTest::TearDown();
    }

    QTemporaryDir config;
    std::unique_ptr<CLoftaEdDoc> doc;
};

TEST_F(TabXYGraphDocTest, FirstRefreshShowsTheDefaults)
{
    page.refresh();
    EXPECT_EQ(title(), "Temperature and Relative Humidity versus Pressure");
    // The run title, seven spaces and the stamp in parentheses.
    EXPECT_EQ(store->textValue(10),
              doc->processingRun()->title() + "       (" + doc->stampText() + ")");
    EXPECT_EQ(store->intValue(11), 2);
    EXPECT_EQ(store->indexedText(131, 0), "QC RH");
    EXPECT_EQ(store->indexedText(131, 1), "QC Temperature");
    EXPECT_EQ(store->intValue(43), 0);
    EXPECT_EQ(store->intValue(211), 1);
    EXPECT_TRUE(page.graph()->annotationsPresent());
    EXPECT_FALSE(page.plot()->ascending());
}

TEST_F(TabXYGraphDocTest, ControlChangesAfterRefresh)
{
    page.refresh();
    click("Raw");
    // Ticking Raw adds raw curves beside the QC ones, and property 11 goes from 2 to 4.
    EXPECT_EQ(store->intValue(11), 4);
    click("Levels");
    EXPECT_FALSE(page.graph()->annotationsPresent());
    click("Spd-Dir");
    EXPECT_EQ(store->indexedText(131, 0), "Raw Dir");
    EXPECT_EQ(store->indexedText(131, 2), "Raw Speed");
    // Group 0's range mode 3 and minimum 0 are exact; the maximum is only checked to be a multiple
    // of 5 after truncation to int.
    EXPECT_EQ(store->intValue(236), 3);
    EXPECT_EQ(store->doubleValue(237), 0);
    EXPECT_EQ(static_cast<int>(store->doubleValue(238)) % 5, 0);
}

TEST_F(TabXYGraphDocTest, MouseMovesReachTheGraph)
{
    page.refresh();
    ASSERT_TRUE(page.graph()->annotationsPresent());
    // Annotations exist, so mouseMoved holds a handler; calling it directly must lead to a
    // hit-test call.
    ASSERT_TRUE(static_cast<bool>(store->mouseMoved));
    store->clearCalls();
    store->mouseMoved(0, 0, 3, 4);
    const auto& calls = store->calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const GraphPropertyStore::Call& c) { return c.op == "hit"; }));
}

} // namespace
