/*
 * Tests CLoftaEdDoc against the configuration that DocFixture sets up in a sandbox. Creation
 * parses the file and stamps the time, and OnOpenDocument reads and processes a sounding while it
 * reports through a StatusBarReporter. Closing with changed options asks whether to save them, and
 * commands given from inside the document's own processing are refused. What the dialogs would
 * show is read back from DialogScript::messages(), and the answers are queued in advance. What was
 * really saved is checked by parsing the configuration file again, apart from the document's own
 * options.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>

#include "doc/CLoftaEdDoc.h"
#include "config/ConfigOption.h"
#include "DocFixture.h"
#include "run/ProcessingRun.h"
#include "config/StandardConfigSet.h"
#include "doc/StatusBarReporter.h"
#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"
#include "doc/ViewCommands.h"
#include "config/XmlRegistry.h"

namespace {

// The example files are found through the TRESK_SOURCE_DIR macro. Opening the dropsonde file sets
// DataDir to kExamples, its directory.
const std::string kExamples = std::string(TRESK_SOURCE_DIR) + "/examples";
const std::string kDrop = kExamples + "/dropsonde_lofta.txt";

// The view commands do nothing here; only reloadCheckBoxes is counted, so the tests can see
// whether onOptions reloaded the view.
class FakeView : public ViewCommands {
public:
    void filePrint() override {}
    void fileSave() override {}
    void recomputeAll() override {}
    void reloadCheckBoxes() override { ++reloads; }
    int reloads = 0;
};

class CLoftaEdDocTest : public DocFixture {
protected:

    // Returns a reference, so each later call sees the messages recorded since.
    const std::vector<std::string>& messages() { return DialogScript::messages(); }

    // The current text of an option in the file on disk (a fresh parse).
    std::string savedText(const std::string& name)
    {
        // A new registry on each call parses the file as it is now, so a value set only in the
        // document's options never shows up here.
        XmlRegistry registry(sandbox.configFile(), "");
        std::string current, def;
        bool immediate = false;
        // Only the current text is kept; the default and the immediate flag that come back are
        // dropped.
        registry.getString(name, "", current, def, immediate);
        return current;
    }
    double savedNumber(const std::string& name)
    {
        XmlRegistry registry(sandbox.configFile(), "");
        double current = 0, def = 0;
        bool immediate = false;
        registry.getNumeric(name, -1, current, def, immediate);
        return current;
    }

};

TEST_F(CLoftaEdDocTest, CreationParsesTheConfigurationAndStamps)
{
    const std::time_t before = std::time(nullptr);
    CLoftaEdDoc doc;
    const std::time_t after = std::time(nullptr);
    EXPECT_EQ(doc.configPath(), sandbox.configFile());
    ASSERT_NE(doc.options(), nullptr);
    EXPECT_EQ(doc.configSet(), doc.options());
    EXPECT_NE(doc.options()->option("DoQC"), nullptr);
    // The stamp is set 120 seconds after construction. Bracketing it between before + 120 and
    // after + 120 allows for a clock tick during construction: with before 1000 and after 1001 it
    // must be 1120 or 1121.
    EXPECT_GE(doc.stamp(), before + 120);
    EXPECT_LE(doc.stamp(), after + 120);
    std::tm expected{};
    const std::time_t s = doc.stamp();
    // headerTime must be the stamp as UTC broken-down time. Converting it back with timegm gives
    // the stamp, and its hour matches what gmtime_r gives.
    gmtime_r(&s, &expected);
    const std::tm t = doc.headerTime();
    EXPECT_EQ(timegm(const_cast<std::tm*>(&t)), doc.stamp());
    EXPECT_EQ(t.tm_hour, expected.tm_hour);
    EXPECT_EQ(doc.processingRun(), nullptr);
    EXPECT_EQ(doc.levels(), nullptr);
    EXPECT_EQ(doc.wmoMessage(), nullptr);
    // A new empty document is refused; only opening a file makes a sounding.
    EXPECT_FALSE(doc.OnNewDocument());
    // rfind with position 0 only matches at the start, so this checks the text begins with the
    // program name and version.
    EXPECT_EQ(doc.stampText().rfind("Tresk V1.0.0, ", 0), 0u);
}

TEST_F(CLoftaEdDocTest, OpeningTheDropsondeProcessesIt)
{
    // A label named kMessagePartName gets the reporter's text; the test further down covers a bar
    // without one.
    QStatusBar bar;
    QLabel* part = new QLabel(&bar);
    part->setObjectName(StatusBarReporter::kMessagePartName);
    bar.addWidget(part);
    {
        CLoftaEdDoc doc;
        ASSERT_TRUE(doc.OnOpenDocument(kDrop, &bar));
        ProcessingRun* run = doc.processingRun();
        ASSERT_NE(run, nullptr);
        EXPECT_TRUE(run->isLoaded());
        EXPECT_EQ(run->programTitle(), "1.0.0");
        EXPECT_EQ(run->configSet(), doc.options());
        EXPECT_GE(run->qcGeneration(), 1);
        EXPECT_NE(doc.levels(), nullptr);
        EXPECT_NE(doc.wmoMessage(), nullptr);
        EXPECT_EQ(doc.path(), kDrop);
        EXPECT_FALSE(doc.isBusy());
        EXPECT_EQ(doc.options()->option("DataDir")->stringValue(), kExamples);
        // "DataDir" is immediate in the file: it is there at once.
        EXPECT_EQ(savedText("DataDir"), kExamples);
        EXPECT_EQ(part->text().toStdString(), "Ready");
        EXPECT_TRUE(messages().empty());
    }
    // Nothing pending: closing asks nothing.
    EXPECT_TRUE(messages().empty());
}

TEST_F(CLoftaEdDocTest, ReporterWithoutMessagePartUsesThePlainMessage)
{
    QStatusBar bar;
    CLoftaEdDoc doc;
    StatusBarReporter reporter(&bar, &doc);
    // With interval 0 every progress step is shown at once, and it is appended to the last status.
    reporter.setStepInterval(0);
    reporter.status("QC processing...");
    reporter.progress("buddy check");
    EXPECT_EQ(reporter.shownText(), "QC processing...buddy check");
    EXPECT_EQ(bar.currentMessage().toStdString(), "QC processing...buddy check");
    reporter.status("Ready");
    EXPECT_EQ(bar.currentMessage().toStdString(), "Ready");
    // With no bar and no document the reporter still keeps the text it would show.
    StatusBarReporter silent(nullptr, nullptr);
    silent.status("x");
    EXPECT_EQ(silent.shownText(), "x");
}

TEST_F(CLoftaEdDocTest, StepsFasterThanTheIntervalAreNotShownButStillDispatchMessages)
{
    QStatusBar bar;
    QLabel* part = new QLabel(&bar);
    part->setObjectName(StatusBarReporter::kMessagePartName);
    bar.addWidget(part);
    CLoftaEdDoc doc;
    StatusBarReporter reporter(&bar, &doc);
    // An interval of one hour means no progress step in this test is shown.
    reporter.setStepInterval(3600 * 1000);
    int dispatched = 0;
    reporter.status("Levels...");
    // A zero-delay timer fires only when events are dispatched. The count of 1 right after
    // progress shows that the step dispatched events even though its text was not shown.
    QTimer::singleShot(0, [&] { ++dispatched; });
    reporter.progress("tropopause");
    EXPECT_EQ(dispatched, 1);   // the step dispatched the waiting message
    EXPECT_EQ(part->text().toStdString(), "Levels...");
    EXPECT_EQ(reporter.shownText(), "Levels...");
    reporter.status("Ready");   // a status is shown at once
    EXPECT_EQ(part->text().toStdString(), "Ready");
    // Once the interval is 0 the next step shows at once, appended to the status "Ready", which
    // gives "Ready done".
    reporter.setStepInterval(0);
    reporter.progress(" done");
    EXPECT_EQ(part->text().toStdString(), "Ready done");
}

TEST_F(CLoftaEdDocTest, OpeningWithoutStatusBarWorks)
{
    CLoftaEdDoc doc;
    // The status bar is left out here, and the sounding still opens and yields a WMO message.
    EXPECT_TRUE(doc.OnOpenDocument(std::string(TRESK_SOURCE_DIR) + "/examples/upsonde_pirl.txt"));
    EXPECT_NE(doc.wmoMessage(), nullptr);
}

TEST_F(CLoftaEdDocTest, UnacceptableFileGivesTheFormatMessage)
{
    const std::string path = sandbox.workDir() + "/notasounding.txt";
    // Text that the readers cannot take as a sounding.
    writeFile(path, "this is not a sounding\n1 2 3\n");
    CLoftaEdDoc doc;
    EXPECT_FALSE(doc.OnOpenDocument(path));
    ASSERT_EQ(messages().size(), 1u);
    // The message is the path, a fixed sentence, then the run's reader error on a new line. The
    // run exists even though the read failed.
    const std::string expected = path + ": file is not in an acceptable format for Tresk.\n" +
                                 doc.processingRun()->readerError();
    EXPECT_EQ(messages()[0], expected);
    // The directory was recorded before the file was read.
    EXPECT_EQ(savedText("DataDir"), sandbox.workDir());
}

TEST_F(CLoftaEdDocTest, MissingFileIsRefusedBeforeAnythingChanges)
{
    const std::string before = readFile(sandbox.configFile());
    CLoftaEdDoc doc;
    // The path cannot exist, so the document creates no run and the configuration file stays the
    // same byte for byte.
    EXPECT_FALSE(doc.OnOpenDocument("/nonexistent/dir/D20060501_120000.1"));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("/nonexistent/dir/D20060501_120000.1"), std::string::npos);
    EXPECT_EQ(doc.processingRun(), nullptr);
    EXPECT_EQ(readFile(sandbox.configFile()), before);
}

TEST_F(CLoftaEdDocTest, PathWithoutSeparatorIsItsOwnDirectory)
{
    // The copy is opened by its bare name. With no separator, the whole name becomes DataDir.
    std::filesystem::copy_file(kDrop, sandbox.workDir() + "/D20060501_120000.1");
    CLoftaEdDoc doc;
    ASSERT_TRUE(doc.OnOpenDocument("D20060501_120000.1"));
    EXPECT_EQ(doc.options()->option("DataDir")->stringValue(), "D20060501_120000.1");
}

// Closing asks this when an option in use differs from the file.
const char* const kQuestion =
    "QC processing options were changed. Do you want to save them as the current processing "
    "options for the 'Default' configuration set?";

TEST_F(CLoftaEdDocTest, ClosingWithChangedOptionAsksAndNoLeavesFileAlone)
{
    const std::string before = readFile(sandbox.configFile());
    {
        CLoftaEdDoc doc;
        doc.options()->option("ChuteArea")->setNumeric(700);
        // The answer must be queued before the scope ends, because the question comes from the
        // document's destructor.
        DialogScript::queueQueryAnswer(false);
    }
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], kQuestion);
    EXPECT_EQ(readFile(sandbox.configFile()), before);
}

TEST_F(CLoftaEdDocTest, ClosingWithChangedOptionAndYesSavesEverything)
{
    {
        CLoftaEdDoc doc;
        doc.options()->option("ChuteArea")->setNumeric(700);
        DialogScript::queueQueryAnswer(true);
    }
    // Yes gives the question, then the saving notice, and the file then holds the new value.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0], kQuestion);
    EXPECT_EQ(messages()[1], "The configuration 'Default' is being saved...");
    EXPECT_DOUBLE_EQ(savedNumber("ChuteArea"), 700);
}

TEST_F(CLoftaEdDocTest, ClosingSaveThatFailsIsReported)
{
    {
        CLoftaEdDoc doc;
        doc.options()->option("ChuteArea")->setNumeric(700);
        DialogScript::queueQueryAnswer(true);
        // Something that is not a file now stands where the file was.
        std::filesystem::remove(sandbox.configFile());
        std::filesystem::create_directory(sandbox.configFile());
    }
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[1], "The configuration 'Default' is being saved...");
    EXPECT_EQ(messages()[2], "The configuration 'Default' could not be saved to " +
                                 sandbox.configFile() +
                                 ": it is not a regular file.\nThe file is as it was before.");
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.configFile()));
}

// A refused value (outside its range, or not a number) stays in the file as
// the user wrote it through every save Tresk makes on its own: the immediate
// values saved when a sounding opens and by the Options command. Closing
// asks, as for any option in use that differs from the file; no keeps the
// file's texts, yes writes the defaults the notice named.
TEST_F(CLoftaEdDocTest, RefusedValuesStayInTheFileUntilTheOptionsAreSaved)
{
    std::string text = readFile(sandbox.configFile());
    // "ACtype" is saved at once (immediate), "TdryOffset" is not.
    ASSERT_TRUE(setOptionCurrent(text, "ACtype", "7"));
    ASSERT_TRUE(setOptionCurrent(text, "TdryOffset", "1O"));
    writeFile(sandbox.configFile(), text);

    // The "no" pass keeps 7 and "1O" in the file, so the "yes" pass loads the same refused values.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Cleared so that index 0 is this load's notice about the refused values.
        DialogScript::clearMessages();
        {
            CLoftaEdDoc doc;
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_NE(messages()[0].find("ACtype is 7, outside its range 0 to 1\n"
                                         "TdryOffset is \"1O\", not a number\n"),
                      std::string::npos)
                << messages()[0];
            // In memory the refused value becomes the default 0; the file keeps 7.
            EXPECT_EQ(doc.options()->option("ACtype")->numericValue(), 0);
            ASSERT_TRUE(doc.OnOpenDocument(kDrop));
            // The save of the opening was made: "DataDir" is in the file.
            EXPECT_EQ(savedText("DataDir"), kExamples);
            EXPECT_EQ(savedText("ACtype"), "7");
            EXPECT_EQ(savedText("TdryOffset"), "1O");

            doc.options()->option("CallSign")->setString("XYZ");
            // Result 1 takes the OK path, the one that saves immediate values, as the options test
            // further down shows.
            DialogScript::queueSheetResult(1);
            doc.onOptions();
            EXPECT_EQ(savedText("CallSign"), "XYZ");
            EXPECT_EQ(savedText("ACtype"), "7");
            EXPECT_EQ(savedText("TdryOffset"), "1O");
            // Cleared so that the first message after closing is the question.
            DialogScript::clearMessages();
            DialogScript::queueQueryAnswer(yes);
        }
        ASSERT_FALSE(messages().empty());
        // The question names the opened sounding.
        EXPECT_EQ(messages()[0], std::string(kQuestion) + "\n\nSounding: dropsonde_lofta.txt");
        // Yes writes the in-memory defaults, formatted as "0.000000", over the refused texts.
        EXPECT_EQ(savedText("ACtype"), yes ? "0.000000" : "7");
        EXPECT_EQ(savedText("TdryOffset"), yes ? "0.000000" : "1O");
    }
}

TEST_F(CLoftaEdDocTest, RestoreDefaultsResetsAndTellsButSavesNothing)
{
    const std::string before = readFile(sandbox.configFile());
    // Held by a unique_ptr, so the close can run at a chosen point through reset, after the answer
    // has been queued.
    auto doc = std::make_unique<CLoftaEdDoc>();
    ConfigOption* area = doc->options()->option("ChuteArea");
    area->setNumeric(700);
    doc->onRestoreDefaults();
    // The defaults are restored only in memory; the file stays as it was.
    EXPECT_DOUBLE_EQ(area->numericValue(), area->defaultNumeric());
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "\nQC Processing options have been set to default values. You can save them when "
              "you close this sounding.");
    EXPECT_EQ(readFile(sandbox.configFile()), before);
    DialogScript::clearMessages();
    DialogScript::queueQueryAnswer(false);
    // Destroying the document closes it. The option is back at its value from load, so it does not
    // differ from the file and nothing is asked.
    doc.reset();
    // The option went back to the value it had at load: nothing to ask.
    EXPECT_TRUE(messages().empty());
}

TEST_F(CLoftaEdDocTest, OptionsOkSavesImmediateValuesAndReloadsTheView)
{
    CLoftaEdDoc doc;
    FakeView view;
    // Without a view there would be nothing for onOptions to reload.
    doc.setView(&view);
    ConfigOption* sign = doc.options()->option("CallSign");
    // CallSign is immediate, so OK saves it at once instead of waiting for the close.
    ASSERT_TRUE(sign->isImmediate());
    sign->setString("XYZ");

    // Result 2 is not OK: no reload, no notice, and the file still holds "CALL".
    DialogScript::queueSheetResult(2);
    doc.onOptions();
    EXPECT_EQ(view.reloads, 0);
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(savedText("CallSign"), "CALL");

    DialogScript::queueSheetResult(1);
    doc.onOptions();
    EXPECT_EQ(view.reloads, 1);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0], "Immediate values for configuration 'Default' are being saved...");
    EXPECT_EQ(savedText("CallSign"), "XYZ");
    // After the save no option counts as changed, so closing would ask nothing.
    EXPECT_FALSE(doc.options()->anyChanged());

    // OK without any change: no notice, the view is still reloaded.
    DialogScript::clearMessages();
    DialogScript::queueSheetResult(1);
    doc.onOptions();
    EXPECT_EQ(view.reloads, 2);
    EXPECT_TRUE(messages().empty());
}

TEST_F(CLoftaEdDocTest, CommandsFromInsideItsOwnProcessingAreRefused)
{
    CLoftaEdDoc doc;
    bool fired = false;
    bool busyInside = false;
    int generationBefore = -1, generationAfter = -1;
    // Waits (through the messages the run dispatches) until the sounding
    // is loaded and being processed, then tries to reprocess and reset.
    std::function<void()> probe = [&] {
        ProcessingRun* run = doc.processingRun();
        if (!run || !run->isLoaded()) {
            QTimer::singleShot(0, probe);
            return;
        }
        fired = true;
        busyInside = doc.isBusy();
        generationBefore = run->qcGeneration();
        doc.process();
        doc.onRestoreDefaults();
        generationAfter = run->qcGeneration();
    };
    // Queued before the opening; nothing runs it until the processing dispatches events.
    QTimer::singleShot(0, probe);
    ASSERT_TRUE(doc.OnOpenDocument(kDrop));
    ASSERT_TRUE(fired);
    EXPECT_TRUE(busyInside);
    // An unchanged QC generation shows that process was refused while the document was busy.
    EXPECT_EQ(generationAfter, generationBefore);
    EXPECT_TRUE(messages().empty());   // no Restore Defaults message
    EXPECT_FALSE(doc.isBusy());

    // Outside processing the same commands work.
    const int generation = doc.processingRun()->qcGeneration();
    doc.process();
    // Outside processing, one process call raises the generation by exactly one.
    EXPECT_EQ(doc.processingRun()->qcGeneration(), generation + 1);
}

}  // namespace
