// The document's decisions read through its prompts, without any widget:
// what it says and asks, and what it does with each answer. Nothing goes
// to a message box when the document has prompts of its own.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DocFixture.h"
#include "../support/RecordingPrompts.h"
#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "dialogs/DialogScript.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocPrompts.h"
#include "doc/ViewCommands.h"

namespace {

// The dropsonde example from the source tree, opened by the tests that need a loaded sounding.
const std::string kDrop = std::string(TRESK_SOURCE_DIR) + "/examples/dropsonde_lofta.txt";

// A view whose counts and save result each case sets by hand. The recompute cases set edits and
// the close cases set unsaved. The file, print and recompute commands do nothing.
class EditsView : public ViewCommands {
public:
    void filePrint() override {}
    void fileSave() override {}
    void recomputeAll() override {}
    void reloadCheckBoxes() override {}
    int handEdits() const override { return edits; }
    int unsavedHandEdits() const override { return unsaved; }
    // Counts each call so a case can check that Yes saves once and that No or Cancel never saves.
    // The returned saveWorks decides whether closing may go on.
    bool saveMessage() override
    {
        ++saves;
        return saveWorks;
    }
    int edits = 0;
    int unsaved = 0;
    bool saveWorks = true;
    int saves = 0;
};

// Every test here ends by checking that the dialog script recorded no message box.
class DocPromptsTest : public DocFixture {
protected:
    void TearDown() override
    {
        // No box was shown: everything went through the prompts.
        EXPECT_TRUE(DialogScript::messages().empty());
        // Runs only after the check above has read the script's messages.
        DocFixture::TearDown();
    }

    // Shared by the tests that build a single document. Tests with several cases make a fresh
    // RecordingPrompts per case, so each case starts with its own answers and an empty record.
    RecordingPrompts prompts;
};

// edits is the view's hand-edit count, answers are the replies queued in order, goesOn is what
// mayRecompute must return, and said is every prompt expected (kind and text).
struct RecomputeCase {
    int edits;
    std::deque<int> answers;
    bool goesOn;
    std::vector<RecordingPrompts::Said> said;
};

TEST_F(DocPromptsTest, RecomputeGoesOnWithoutHandEditsOrOnlyOnYes)
{
    // With one edit the wording is singular ("1 hand edit", "a group", "is lost"). With three it
    // is plural ("3 hand edits", "groups", "are lost").
    const std::string one =
        "Recomputing the sounding codes the WMO message again, and its 1 hand edit (a group "
        "deleted, inserted or modified on the WMO page) is lost.\nDo you want to go on?";
    const std::string three =
        "Recomputing the sounding codes the WMO message again, and its 3 hand edits (groups "
        "deleted, inserted or modified on the WMO page) are lost.\nDo you want to go on?";
    // With 0 edits nothing is asked and recompute goes on. Otherwise a single "ask/cancel" prompt
    // is asked, and only Yes goes on; No and Cancel both stop it.
    const RecomputeCase cases[] = {
        {0, {}, true, {}},
        {1, {DocPrompts::Yes}, true, {{"ask/cancel", one}}},
        {1, {DocPrompts::No}, false, {{"ask/cancel", one}}},
        {3, {DocPrompts::Cancel}, false, {{"ask/cancel", three}}},
        {3, {DocPrompts::Yes}, true, {{"ask/cancel", three}}},
    };
    for (const RecomputeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.edits) + " edits");
        RecordingPrompts asked;
        asked.answers = c.answers;
        EditsView view;
        view.edits = c.edits;
        // Built with the case's prompts, so any question goes there and not to a message box. An
        // empty configFailure shows that the sandbox's configuration loaded.
        CLoftaEdDoc doc(&asked);
        ASSERT_TRUE(doc.configFailure().empty());
        ASSERT_TRUE(doc.OnOpenDocument(kDrop));
        doc.setView(&view);
        EXPECT_EQ(doc.mayRecompute(), c.goesOn);
        EXPECT_EQ(asked.said, c.said);
        // Clears the document's pointer to the view before either goes out of scope.
        doc.setView(nullptr);
    }
}

TEST_F(DocPromptsTest, RewritingEditedLinesNamesThemAndGoesOnOnlyOnYes)
{
    CLoftaEdDoc doc(&prompts);
    // The arguments are the action's name, the lines it rewrites and the number of hand edits
    // there. With 0 edits nothing is asked and the answer is true.
    EXPECT_TRUE(doc.mayDropHandEdits("Applying the heading", "the heading lines", 0));
    EXPECT_TRUE(prompts.said.empty());
    for (int answer : {DocPrompts::Yes, DocPrompts::No, DocPrompts::Cancel}) {
        SCOPED_TRACE(answer);
        // Cleared and refilled on each pass because the test shares one RecordingPrompts.
        prompts.said.clear();
        prompts.answers = {answer};
        EXPECT_EQ(doc.mayDropHandEdits("Applying the heading", "the heading lines", 2),
                  answer == DocPrompts::Yes);
        ASSERT_EQ(prompts.said.size(), 1u);
        // The same text for every answer. Unlike the recompute question, it adds that No keeps the
        // message as it is.
        EXPECT_EQ(prompts.said[0],
                  (RecordingPrompts::Said{
                      "ask/cancel",
                      "Applying the heading writes the heading lines of the WMO message again, "
                      "and 2 hand edits (groups deleted, inserted or modified on the WMO page) "
                      "there are lost.\nNo keeps the message as it is.\nDo you want to go on?"}));
    }
}

// answer is queued for the question, saveWorks is what saveMessage returns, closes is what
// askToSaveHandEdits must return, and saves is the expected number of saveMessage calls.
struct CloseCase {
    int answer;
    bool saveWorks;
    bool closes;
    int saves;
};

TEST_F(DocPromptsTest, ClosingWithUnsavedHandEditsAsksAndSavesOnYes)
{
    // Yes saves once and closes only if the save works. No closes without saving. Cancel neither
    // saves nor closes.
    const CloseCase cases[] = {
        {DocPrompts::Yes, true, true, 1},
        {DocPrompts::Yes, false, false, 1},
        {DocPrompts::No, true, true, 0},
        {DocPrompts::Cancel, true, false, 0},
    };
    for (const CloseCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.answer) + (c.saveWorks ? " save works" : " save fails"));
        RecordingPrompts asked;
        asked.answers = {c.answer};
        EditsView view;
        // One unsaved edit gives the singular wording checked below.
        view.unsaved = 1;
        view.saveWorks = c.saveWorks;
        CLoftaEdDoc doc(&asked);
        doc.setView(&view);
        EXPECT_EQ(doc.askToSaveHandEdits(), c.closes);
        EXPECT_EQ(view.saves, c.saves);
        ASSERT_EQ(asked.said.size(), 1u);
        EXPECT_EQ(asked.said[0].kind, "ask/cancel");
        EXPECT_EQ(asked.said[0].text,
                  "The WMO message holds 1 hand edit (a group deleted, inserted or modified on "
                  "the WMO page) that was not saved; closing the sounding drops it. Do you want "
                  "to save the message?");
        doc.setView(nullptr);
    }
}

TEST_F(DocPromptsTest, ChangedOptionsAreSavedUnderTheNoticeOnlyOnYes)
{
    const std::string question =
        "QC processing options were changed. Do you want to save them as the current "
        "processing options for the 'Default' configuration set?";
    // The file's text before the questions, to show that Cancel and No leave it unwritten and that
    // Yes writes it.
    const std::string before = readFile(sandbox.configFile());
    {
        CLoftaEdDoc doc(&prompts);
        // A changed option gives askToSaveOptions something to ask about.
        doc.options()->option("ChuteArea")->setNumeric(700);
        prompts.answers = {DocPrompts::Cancel};
        // Cancel returns false, and No returns true without saving.
        EXPECT_FALSE(doc.askToSaveOptions(true));
        prompts.answers = {DocPrompts::No};
        EXPECT_TRUE(doc.askToSaveOptions(true));
        // Asked once: the destructor asks no more.
    }
    // Both questions asked directly are of kind "ask/cancel".
    EXPECT_EQ(prompts.said, (std::vector<RecordingPrompts::Said>{{"ask/cancel", question},
                                                                  {"ask/cancel", question}}));
    EXPECT_EQ(readFile(sandbox.configFile()), before);

    prompts.said.clear();
    {
        CLoftaEdDoc doc(&prompts);
        doc.options()->option("ChuteArea")->setNumeric(700);
        // The answer is queued for the question that the destructor asks when the document goes
        // out of scope with changed options.
        prompts.answers = {DocPrompts::Yes};
    }
    // The destructor's question is of kind "ask", with no Cancel. On Yes it is followed by a
    // notice of the save.
    EXPECT_EQ(prompts.said,
              (std::vector<RecordingPrompts::Said>{
                  {"ask", question}, {"notice", "The configuration 'Default' is being saved..."}}));
    EXPECT_NE(readFile(sandbox.configFile()), before);
}

// A save of the configuration that cannot be written, after the Options
// sheet's OK and when a sounding is opened, is told through the prompts:
// once for the file and its reason.
TEST_F(DocPromptsTest, ASaveOfTheOptionsThatFailsIsTold)
{
    CLoftaEdDoc doc(&prompts);
    // Changes an option so that the sheet's OK has something to save.
    doc.options()->option("CallSign")->setString("XYZ");
    // Something that is not a file now stands where the file was.
    std::filesystem::remove(sandbox.configFile());
    // A directory in place of the file makes the write fail.
    std::filesystem::create_directory(sandbox.configFile());
    // Queues the Options sheet's result so that onOptions goes on as after OK.
    DialogScript::queueSheetResult(1);
    doc.onOptions();
    // Only the start and the end of the told text are checked. The reason between them is left
    // open.
    const std::string failure =
        "The configuration 'Default' could not be saved to " + sandbox.configFile();
    ASSERT_EQ(prompts.said.size(), 2u);
    EXPECT_EQ(prompts.said[0],
              (RecordingPrompts::Said{
                  "notice", "Immediate values for configuration 'Default' are being saved..."}));
    EXPECT_EQ(prompts.said[1].kind, "tell");
    EXPECT_EQ(prompts.said[1].text.rfind(failure, 0), 0u) << prompts.said[1].text;
    const std::string end = ".\nThe file is as it was before.";
    // Longer than the ending, so the substr below starts inside the text.
    ASSERT_GT(prompts.said[1].text.size(), end.size());
    EXPECT_EQ(prompts.said[1].text.substr(prompts.said[1].text.size() - end.size()), end);

    // The opening's save of the data directory fails alike: said before,
    // so nothing more; with another reason, told again.
    prompts.said.clear();
    // Opening again meets the same unwritable file for the same reason, so nothing more is said.
    ASSERT_TRUE(doc.OnOpenDocument(kDrop));
    EXPECT_TRUE(prompts.said.empty()) << prompts.said[0];
    std::filesystem::remove(sandbox.configFile());
    // With the whole configuration directory moved away, the save fails for another reason and is
    // told once. The directory is put back right after this open.
    std::filesystem::rename(sandbox.configDir(), sandbox.configDir() + ".moved");
    ASSERT_TRUE(doc.OnOpenDocument(kDrop));
    std::filesystem::rename(sandbox.configDir() + ".moved", sandbox.configDir());
    ASSERT_EQ(prompts.said.size(), 1u);
    EXPECT_EQ(prompts.said[0].kind, "tell");
    EXPECT_EQ(prompts.said[0].text.rfind(failure, 0), 0u) << prompts.said[0].text;
}

TEST_F(DocPromptsTest, AFileThatCannotBeOpenedIsTold)
{
    CLoftaEdDoc doc(&prompts);
    const std::string missing = sandbox.workDir() + "/no-such-sounding.txt";
    // One "tell" that starts with the path and then gives the reason. No processing run is made.
    EXPECT_FALSE(doc.OnOpenDocument(missing));
    ASSERT_EQ(prompts.said.size(), 1u);
    EXPECT_EQ(prompts.said[0].kind, "tell");
    EXPECT_EQ(prompts.said[0].text.rfind(missing + "\nThe file cannot be opened: ", 0), 0u)
        << prompts.said[0].text;
    EXPECT_EQ(doc.processingRun(), nullptr);
}

// A configuration file that cannot be used is told to the caller, which
// ends the program (the application's death test); the document itself
// says nothing, ends nothing and opens nothing.
TEST_F(DocPromptsTest, AnUnusableConfigurationIsToldToTheCaller)
{
    // An empty configuration file makes the document unusable from its constructor on.
    writeFile(sandbox.configFile(), "");
    CLoftaEdDoc doc(&prompts);
    EXPECT_EQ(doc.configFailure().rfind("There is a problem with the XML configuration\nfile (" +
                                            sandbox.configFile() + ").\nthe file is empty.\n"
                                                                   "It needs to be fixed",
                                        0),
              0u)
        << doc.configFailure();
    EXPECT_EQ(doc.options(), nullptr);
    EXPECT_EQ(doc.configSet(), nullptr);
    EXPECT_FALSE(doc.OnOpenDocument(kDrop));
    EXPECT_EQ(doc.processingRun(), nullptr);
    // With no configuration every command below says nothing. runOptionsSheet gives 2, and
    // askToSaveOptions returns true without asking.
    EXPECT_EQ(doc.runOptionsSheet(), 2);
    doc.onOptions();
    doc.onRestoreDefaults();
    EXPECT_TRUE(doc.askToSaveOptions(true));
    EXPECT_TRUE(prompts.said.empty());
}

TEST_F(DocPromptsTest, AConfigurationThatCannotBeFoundIsToldToTheCaller)
{
    // A missing file gives a failure text of its own, still without any prompt.
    std::filesystem::remove(sandbox.configFile());
    CLoftaEdDoc doc(&prompts);
    EXPECT_EQ(doc.configFailure().rfind("Unable to access the configuration file: ", 0), 0u)
        << doc.configFailure();
    EXPECT_EQ(doc.options(), nullptr);
    EXPECT_TRUE(prompts.said.empty());
}

TEST_F(DocPromptsTest, AConfigurationInUseHasNoFailure)
{
    CLoftaEdDoc doc(&prompts);
    EXPECT_EQ(doc.configFailure(), "");
    EXPECT_NE(doc.options(), nullptr);
    // The document uses the sandbox's configuration file.
    EXPECT_EQ(doc.configPath(), sandbox.configFile());
}

} // namespace
