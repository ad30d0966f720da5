/*
 * Exercises the main sounding page (TabMain) through a fixture that opens a sounding file into a
 * document, builds the page on a host widget and lets the fixture drop it through destroyPages.
 * The tests first read back what the page shows: the launch values reported in the file and the
 * results of processing. They then check which surface controls a dropsonde and an ascending
 * sounding leave enabled. Finally they drive the override edits, Clear buttons, Recompute button
 * and check boxes. Override text turns into non-persistent numeric options of the document's
 * configuration, and reprocessing is observed through the run's QC generation counter, which grows
 * on each recompute. Messages are captured through DialogScript or a recording prompts object, so
 * the tests can check what the user is told.
 */
#include "PageFixture.h"
#include "../support/FileText.h"
#include "../support/ModalDriver.h"
#include "../support/RecordingPrompts.h"

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorStatic.h"
#include "data/DataSeries.h"
#include "pages/TabMain.h"
#include "run/ProcessingRun.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <iterator>

namespace {

// Converts the Qt text to std::string so that gtest compares it with string literals by content.
std::string text(QLineEdit* edit)
{
    return edit->text().toStdString();
}

} // namespace

class TabMainTest : public PageFixture {
protected:
    // Releases the page when the fixture asks for it. The page holds the raw pointer doc_.get()
    // given by setDocument.
    void destroyPages() override { page_.reset(); }

    // The file is opened into doc_ before the page exists, and setDocument comes before create,
    // because the fields show the run's values as soon as the page is created.
    TabMain& createPage(const std::string& path)
    {
        open(path);
        page_ = std::make_unique<TabMain>();
        page_->setDocument(doc_.get());
        EXPECT_TRUE(page_->create(host()));
        return *page_;
    }

    ConfigSet* config() const { return doc_->configSet(); }

    // The page under test. It stays null until createPage runs or a test builds a page itself.
    std::unique_ptr<TabMain> page_;
    // For a document with prompts of its own; it outlives the document.
    RecordingPrompts prompts_;
};

// The reported fields show the file's launch values as written, with one decimal.
TEST_F(TabMainTest, DropsondeShowsReportedLaunchValuesAndResults)
{
    TabMain& page = createPage(dropsonde());
    EXPECT_EQ(page.titleLabel()->text().toStdString(), doc_->processingRun()->title());
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchPressure)), "120.0");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchTemperature)), "-52.7");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchRH)), "9.7");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchWindSpeed)), "5.8");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchWindDirection)), "267.5");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchLatitude)), "38.5");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchLongitude)), "-70.2");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchAltitude)), "15494.6");
    EXPECT_EQ(text(page.reportedField(TabMain::EndOfDrop)), "965.0");

    // Results of the height integration and the surface, one decimal.
    ProcessingRun* run = doc_->processingRun();
    // The expected texts of computed results are formatted from the run with the same "%.1f"
    // rather than hard-coded, so they follow any change in the height integration.
    double value = 0.0;
    ASSERT_TRUE(run->launchAltitude(value));
    char expected[64];
    std::snprintf(expected, sizeof expected, "%.1f", value);
    EXPECT_EQ(text(page.upwardField()), expected);
    ASSERT_TRUE(run->surfacePressure(value));
    std::snprintf(expected, sizeof expected, "%.1f", value);
    EXPECT_EQ(text(page.reportedField(TabMain::SurfacePressure)), expected);
    // Only the presence of a downward result is checked, not its value.
    EXPECT_FALSE(text(page.downwardField()).empty());

    // The label holds the launch time, four spaces, then day, abbreviated month and year.
    EXPECT_EQ(page.launchTimeLabel()->text().toStdString(), "17:45:00    12-Sep-2024");

    // A dropsonde keeps every surface control available.
    EXPECT_TRUE(page.hitSurfaceBox()->isEnabled());
    EXPECT_TRUE(page.surfaceAltitudeUnknownBox()->isEnabled());
    EXPECT_TRUE(page.overrideEdit(TabMain::SurfacePressure)->isEnabled());
    EXPECT_TRUE(page.clearButton(TabMain::SurfaceAltitude)->isEnabled());
}

TEST_F(TabMainTest, AbsentLaunchValueIsEmptyAndZeroShowsZero)
{
    // The dropsonde with its launch RH missing (999) and a launch
    // temperature of exactly 0.
    std::string contents = readFile(dropsonde());
    const std::string launch = "174500.00 120.0 -52.7 9.7 267.5";
    // ASSERT_NE stops the test if the sample file no longer holds this exact launch line.
    const std::string::size_type at = contents.find(launch);
    ASSERT_NE(at, std::string::npos);
    contents.replace(at, launch.size(), "174500.00 120.0 0.0 999 267.5");
    const std::string path = workDir() + "/modified.txt";
    // Binary mode writes the contents back byte for byte, line endings included.
    std::ofstream(path.c_str(), std::ios::binary) << contents;

    TabMain& page = createPage(path);
    // A missing value shows as an empty field, while an exact zero shows "0.0", so zero is not
    // taken for missing.
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchRH)), "");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchTemperature)), "0.0");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchPressure)), "120.0");
}

TEST_F(TabMainTest, AscendingSoundingDisablesSurfaceControls)
{
    TabMain& page = createPage(upsonde());
    EXPECT_FALSE(page.hitSurfaceBox()->isEnabled());
    EXPECT_FALSE(page.surfaceAltitudeUnknownBox()->isEnabled());
    EXPECT_TRUE(page.heightsMissingBox()->isEnabled());
    // Both surface rows have their edit and Clear button disabled, while launch rows such as
    // pressure stay editable.
    for (int row : {TabMain::SurfacePressure, TabMain::SurfaceAltitude}) {
        EXPECT_FALSE(page.overrideEdit(row)->isEnabled()) << row;
        EXPECT_FALSE(page.clearButton(row)->isEnabled()) << row;
    }
    EXPECT_TRUE(page.overrideEdit(TabMain::LaunchPressure)->isEnabled());
    // The surface altitude of an upsonde is its launch altitude.
    EXPECT_EQ(text(page.reportedField(TabMain::SurfaceAltitude)), "220.0");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchAltitude)), "220.0");
    // No height integration of a drop.
    EXPECT_EQ(text(page.upwardField()), "");
    EXPECT_EQ(text(page.reportedField(TabMain::SurfacePressure)), "");
}

// Without an opened file the document has no processing run, so every field stays empty and the
// title label holds three spaces.
TEST_F(TabMainTest, PageWithoutDocumentRunStaysEmpty)
{
    // A document that never opened a file: only the controls exist.
    doc_ = std::make_unique<CLoftaEdDoc>();
    page_ = std::make_unique<TabMain>();
    page_->setDocument(doc_.get());
    EXPECT_TRUE(page_->create(host()));
    EXPECT_EQ(page_->titleLabel()->text().toStdString(), "   ");
    EXPECT_EQ(text(page_->reportedField(TabMain::EndOfDrop)), "");
    EXPECT_EQ(text(page_->reportedField(TabMain::LaunchPressure)), "");
    page_->onRecompute();   // nothing to process; must not fail
    EXPECT_EQ(text(page_->upwardField()), "");
}

// One override input: the typed text, whether the option should exist afterwards, and the value it
// should hold if it does.
struct OverrideCase {
    const char* text;
    bool defined;
    double value;
};

TEST_F(TabMainTest, OverrideTextDefinesOrRemovesTheOption)
{
    createPage(dropsonde());
    // Surrounding whitespace is ignored, and a leading number is kept from "12.5xyz". Text with no
    // number, the overflowing "1e999" and "nan" still define the option, with 0.0. Blank or empty
    // text removes the option.
    const OverrideCase cases[] = {
        {" 1013.5 ", true, 1013.5}, {"\t-12.25\n", true, -12.25}, {"12.5xyz", true, 12.5},
        {"abc", true, 0.0},         {"+7", true, 7.0},            {"1e999", true, 0.0},
        {"nan", true, 0.0},         {"   ", false, 0.0},          {"", false, 0.0}};
    for (const OverrideCase& c : cases) {
        // Each case starts from a defined override so that removal shows.
        config()->defineNumeric("launchPresOverride", 1.0, 1.0, 1.0, false, false);
        page_->applyOverride("launchPresOverride", c.text);
        const ConfigOption* option = config()->option("launchPresOverride");
        if (!c.defined) {
            EXPECT_EQ(option, nullptr) << "'" << c.text << "'";
            continue;
        }
        ASSERT_NE(option, nullptr) << "'" << c.text << "'";
        EXPECT_TRUE(option->isNumeric());
        // The typed value becomes both the current and the default value, and the option is never
        // persistent.
        EXPECT_DOUBLE_EQ(option->numericValue(), c.value) << "'" << c.text << "'";
        EXPECT_DOUBLE_EQ(option->defaultNumeric(), c.value) << "'" << c.text << "'";
        EXPECT_FALSE(option->isPersistent());
    }
    // Removing an override that does not exist changes nothing.
    page_->applyOverride("sfcAltOverride", " ");
    EXPECT_EQ(config()->option("sfcAltOverride"), nullptr);
}

// Every row gets the text row + 1, then launch pressure gets " 1013.5 " with padding. One click on
// Recompute must apply all of them and reprocess once or more.
TEST_F(TabMainTest, RecomputeAppliesEveryEditAndReprocesses)
{
    TabMain& page = createPage(dropsonde());
    ProcessingRun* run = doc_->processingRun();
    const int before = run->qcGeneration();
    for (int row = 0; row < TabMain::RowCount; ++row) {
        page.overrideEdit(row)->setText(QString::number(row + 1));
    }
    page.overrideEdit(TabMain::LaunchPressure)->setText(" 1013.5 ");
    page.recomputeButton()->click();
    EXPECT_GT(run->qcGeneration(), before);
    for (int row = 0; row < TabMain::RowCount; ++row) {
        // overrideOption maps a row index to the name of its configuration option.
        const ConfigOption* option = config()->option(TabMain::overrideOption(row));
        ASSERT_NE(option, nullptr) << TabMain::overrideOption(row);
        EXPECT_DOUBLE_EQ(option->numericValue(), row == TabMain::LaunchPressure ? 1013.5 : row + 1)
            << TabMain::overrideOption(row);
    }
    // The reprocessed run's launch point carries the pressure override.
    const DataSeries* pressure = run->series("QCPres");
    ASSERT_NE(pressure, nullptr);
    // Index 0 of QCPres is the launch point, which takes the override after reprocessing.
    EXPECT_DOUBLE_EQ(pressure->y(0), 1013.5);

    // Overrides are not persistent: a full save leaves them out of the file.
    config()->save(false);
    const std::string file = readFile(configDir() + "/tresk.xml");
    EXPECT_EQ(file.find("launchPresOverride"), std::string::npos);
    EXPECT_EQ(file.find("lastDataTimeOverride"), std::string::npos);
}

// Clear empties only its own edit and leaves the option alone. The launch temperature override
// disappears only at the next recompute, which finds the edit blank, while the RH override stays.
TEST_F(TabMainTest, ClearEmptiesTheEditAndOnlyRecomputeRemovesTheOption)
{
    TabMain& page = createPage(dropsonde());
    page.overrideEdit(TabMain::LaunchTemperature)->setText("-40");
    page.overrideEdit(TabMain::LaunchRH)->setText("50");
    page.onRecompute();
    ASSERT_NE(config()->option("launchTdryOverride"), nullptr);

    page.clearButton(TabMain::LaunchTemperature)->click();
    EXPECT_EQ(text(page.overrideEdit(TabMain::LaunchTemperature)), "");
    EXPECT_EQ(text(page.overrideEdit(TabMain::LaunchRH)), "50");
    EXPECT_NE(config()->option("launchTdryOverride"), nullptr);

    page.onRecompute();
    EXPECT_EQ(config()->option("launchTdryOverride"), nullptr);
    EXPECT_NE(config()->option("launchRhOverride"), nullptr);
}

// After recompute the surface altitude field shows the override (250 becomes "250.0"). The launch
// pressure field keeps the value read from the file, not 130.
TEST_F(TabMainTest, RecomputeUpdatesResultsButNotTheReportedLaunchValues)
{
    TabMain& page = createPage(dropsonde());
    const std::string reported = text(page.reportedField(TabMain::LaunchPressure));
    page.overrideEdit(TabMain::SurfaceAltitude)->setText("250");
    page.overrideEdit(TabMain::LaunchPressure)->setText("130");
    page.onRecompute();
    EXPECT_EQ(text(page.reportedField(TabMain::SurfaceAltitude)), "250.0");
    EXPECT_EQ(text(page.reportedField(TabMain::LaunchPressure)), reported);
}

// DropsondeHitSfc is read as a bool, while SetHtsMissing and SfcAltUnknown are numeric 0 or 1. A
// click stores the new state at once, marks the option changed and does not reprocess.
// loadCheckBoxes re-reads the options after they are changed from outside the page.
TEST_F(TabMainTest, CheckBoxesStoreAndLoadTheirOptions)
{
    TabMain& page = createPage(dropsonde());
    const ConfigOption* hit = config()->option("DropsondeHitSfc");
    const ConfigOption* missing = config()->option("SetHtsMissing");
    const ConfigOption* unknown = config()->option("SfcAltUnknown");
    ASSERT_TRUE(hit && missing && unknown);
    EXPECT_EQ(page.hitSurfaceBox()->isChecked(), hit->boolValue());
    EXPECT_EQ(page.heightsMissingBox()->isChecked(), missing->boolValue());
    EXPECT_EQ(page.surfaceAltitudeUnknownBox()->isChecked(), unknown->boolValue());

    const bool hitBefore = hit->boolValue();
    const int qcBefore = doc_->processingRun()->qcGeneration();
    page.hitSurfaceBox()->click();
    EXPECT_EQ(hit->boolValue(), !hitBefore);
    page.heightsMissingBox()->click();
    EXPECT_EQ(missing->numericValue(), page.heightsMissingBox()->isChecked() ? 1.0 : 0.0);
    page.surfaceAltitudeUnknownBox()->click();
    EXPECT_EQ(unknown->numericValue(), page.surfaceAltitudeUnknownBox()->isChecked() ? 1.0 : 0.0);
    EXPECT_TRUE(unknown->isChanged());
    // Nothing is recomputed.
    EXPECT_EQ(doc_->processingRun()->qcGeneration(), qcBefore);

    // Options changed elsewhere (the Options sheet) reach the boxes.
    config()->option("SetHtsMissing")->setNumeric(0.0);
    config()->option("SfcAltUnknown")->setNumeric(1.0);
    config()->option("DropsondeHitSfc")->setNumeric(1.0);
    page.loadCheckBoxes();
    EXPECT_FALSE(page.heightsMissingBox()->isChecked());
    EXPECT_TRUE(page.surfaceAltitudeUnknownBox()->isChecked());
    EXPECT_TRUE(page.hitSurfaceBox()->isChecked());
}

// A configuration file holding values outside their options' ranges, or a
// text that is not a number: the document says so when it opens, and the
// check boxes show the built-in defaults, not the values of the file; a
// click stores the box's value.
TEST_F(TabMainTest, RefusedCheckBoxOptionsAreToldWhenTheSoundingOpens)
{
    // The configuration file on disk is edited before the sounding opens. Each ASSERT stops the
    // test if setOptionCurrent reports failure.
    const std::string file = configDir() + "/tresk.xml";
    std::string text = readFile(file);
    ASSERT_TRUE(setOptionCurrent(text, "SfcAltUnknown", "2.000000"));
    ASSERT_TRUE(setOptionCurrent(text, "SetHtsMissing", "-1.000000"));
    ASSERT_TRUE(setOptionCurrent(text, "DropsondeHitSfc", "yes"));
    writeFile(file, text);

    DialogScript::clearMessages();
    TabMain& page = createPage(dropsonde());
    // Exactly one message is shown, naming each refused option in alphabetical order with its
    // value and the reason.
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_EQ(DialogScript::messages()[0],
              "The XML configuration file (" + file + ")\nholds values that Tresk cannot use:\n\n"
              "DropsondeHitSfc is \"yes\", not a number\n"
              "SetHtsMissing is -1, outside its range 0 to 1\n"
              "SfcAltUnknown is 2, outside its range 0 to 1\n\n"
              "Tresk does not use them: these options hold their built-in\ndefaults instead. "
              "The file keeps your values until you save\nthe processing options; saving "
              "writes these defaults.");
    EXPECT_FALSE(page.surfaceAltitudeUnknownBox()->isChecked());
    EXPECT_FALSE(page.heightsMissingBox()->isChecked());
    // "yes" is not read as 0: the box shows the built-in default, on.
    EXPECT_TRUE(page.hitSurfaceBox()->isChecked());
    // The refused 2 is replaced by the built-in 0, so the box starts unchecked.
    EXPECT_EQ(config()->option("SfcAltUnknown")->numericValue(), 0);

    // Toggling through the keyboard stores 1 the same way a mouse click does.
    pressKey(page.surfaceAltitudeUnknownBox(), Qt::Key_Space, " ");
    EXPECT_TRUE(page.surfaceAltitudeUnknownBox()->isChecked());
    EXPECT_EQ(config()->option("SfcAltUnknown")->numericValue(), 1);
}

// The page's boxes go through its document's prompts: the refusal of an
// override that is no number in its range, with nothing recomputed, and
// the notice of an override that had no effect after the recompute.
TEST_F(TabMainTest, TheRefusalAndTheNoticeAreToldThroughTheDocument)
{
    // The document is built with prompts_, so what it tells the user is recorded there.
    RecordingPrompts& prompts = prompts_;
    doc_ = std::make_unique<CLoftaEdDoc>(&prompts);
    ASSERT_TRUE(doc_->OnOpenDocument(dropsonde()));
    page_ = std::make_unique<TabMain>();
    page_->setDocument(doc_.get());
    ASSERT_TRUE(page_->create(host()));
    // The host is shown and events are processed so that focus and typed keys reach the edit.
    host()->show();
    QCoreApplication::processEvents();
    ProcessingRun* run = doc_->processingRun();

    struct Case {
        int row;
        const char* typed;
        bool recomputed;
        const char* said;   // how the one text told begins
    };
    // "1O12" contains a letter O and is refused before anything is recomputed. Wind speed 12 is
    // accepted and reprocessed, and afterwards a notice says it had no effect.
    const Case cases[] = {
        {TabMain::SurfacePressure, "1O12", false,
         "Surface Pressure (mb) override: \"1O12\" is not a number from 1 to 1200."},
        {TabMain::LaunchWindSpeed, "12", true,
         "The Launch Wind Speed (m/s) override had no effect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        prompts.said.clear();
        const int generation = run->qcGeneration();
        QLineEdit* edit = page_->overrideEdit(c.row);
        edit->setFocus();
        QTest::keyClicks(edit, c.typed);
        QPushButton* recompute = page_->recomputeButton();
        QTest::mouseClick(recompute, Qt::LeftButton, Qt::NoModifier, recompute->rect().center());
        EXPECT_EQ(run->qcGeneration() != generation, c.recomputed);
        ASSERT_EQ(prompts.said.size(), 1u);
        EXPECT_EQ(prompts.said[0].kind, "tell");
        // rfind with position 0 succeeds only at the start, which makes this a prefix check of the
        // one recorded text.
        EXPECT_EQ(prompts.said[0].text.rfind(c.said, 0), 0u) << prompts.said[0].text;
        EXPECT_TRUE(DialogScript::messages().empty()) << DialogScript::messages()[0];
        // Clearing the edit makes the next case start from an empty override.
        edit->clear();
    }
}
