/*
 * Tests ConfigDirLocator::locate, which writes a directory into its argument and returns whether
 * tresk.xml and tresk.dtd are usable there. Each test sets the environment variables the search
 * reads, places or removes files and queues yes or no answers. It then checks the result, the
 * directory, the files made and the exact texts shown. The current directory comes first, then
 * TRESKCONFIG, then a Tresk folder under APPDATA, XDG_CONFIG_HOME or $HOME/.config. Defaults are
 * copied from TRESKPROG, or from a program directory given to the constructor.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "doc/ConfigDirLocator.h"
#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"
#include "../support/RecordingPrompts.h"
#include "../support/TestApp.h"
#include "dialogs/DialogScript.h"

namespace {

namespace fs = std::filesystem;

// The fixture has no widget members, so the application is made in SetUp, and DialogScript records
// boxes as messages and gives them queued answers.
class ConfigDirLocatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        DialogScript::enable();
        // A clean slate: none of the variables the locator reads.
        for (const char* name : {"TRESKCONFIG", "TRESKPROG", "APPDATA", "XDG_CONFIG_HOME"})
            sandbox.env.unset(name);
        sandbox.env.set("HOME", home.path().toStdString());
    }
    // Disabled again after each test, so the next test starts with DialogScript off.
    void TearDown() override { DialogScript::disable(); }

    const std::vector<std::string>& messages() { return DialogScript::messages(); }
    std::string homeDir() const { return home.path().toStdString(); }

    QTemporaryDir home;
    QTemporaryDir prog;
    ConfigSandbox sandbox;
};

TEST_F(ConfigDirLocatorTest, BothFilesInTreskConfigFoundWithoutMessage)
{
    sandbox.installConfig();
    // Starting from "stale" shows that locate overwrites its argument.
    std::string dir = "stale";
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    EXPECT_EQ(dir, sandbox.configDir());
    EXPECT_TRUE(messages().empty());
}

TEST_F(ConfigDirLocatorTest, FilesInCurrentDirectoryGiveEmptyDirectory)
{
    ConfigSandbox::copyDefaults(sandbox.workDir());
    std::string dir = "stale";
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    // An empty string stands for the current directory.
    EXPECT_EQ(dir, "");
    EXPECT_TRUE(messages().empty());
    // Also with TRESKCONFIG set: the files read are the current
    // directory's, and that is the directory reported.
    sandbox.installConfig();
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    EXPECT_EQ(dir, "");
}

TEST_F(ConfigDirLocatorTest, MissingDtdAsksAndNoEndsTheSearch)
{
    sandbox.installConfig();
    // With only one of the two files present, the directory counts as unusable, so the user is
    // asked.
    fs::remove(sandbox.configDir() + "/tresk.dtd");
    DialogScript::queueQueryAnswer(false);
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator().locate(dir));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "Tresk could not access your configuration files.\n\nThe TRESKCONFIG environment "
              "variable is set to \n" +
                  sandbox.configDir() +
                  "\n\nShall I copy the default configuration files into this directory?\n"
                  "(WARNING - this will overwrite tresk.xml and tresk.dtd,\nif they are "
                  "already in this directory.)\n");
    // No stops the search: locate fails and nothing is copied.
    EXPECT_FALSE(fs::exists(sandbox.configDir() + "/tresk.dtd"));
}

TEST_F(ConfigDirLocatorTest, YesCopiesTheDefaultsFromTreskProg)
{
    sandbox.installConfig();
    fs::remove(sandbox.configDir() + "/tresk.dtd");
    // The stale file must be overwritten by the copy, as the question warns.
    writeFile(sandbox.configFile(), "stale");
    ConfigSandbox::copyDefaults(prog.path().toStdString());
    sandbox.env.set("TRESKPROG", prog.path().toStdString());
    DialogScript::queueQueryAnswer(true);
    std::string dir;
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    EXPECT_EQ(dir, sandbox.configDir());
    const std::string source = std::string(TRESK_SOURCE_DIR) + "/config/";
    EXPECT_EQ(readFile(sandbox.configFile()), readFile(source + "tresk.xml"));
    EXPECT_EQ(readFile(sandbox.configDir() + "/tresk.dtd"), readFile(source + "tresk.dtd"));
    // Yes shows the question, then the list of files created.
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[1],
              "The following configuration files have been created\nfrom the default files in "
              "the Tresk distribution:\n\n" +
                  sandbox.configDir() + "/tresk.dtd\n\n and \n\n" + sandbox.configFile());
}

TEST_F(ConfigDirLocatorTest, MissingTreskConfigDirectoryIsCreatedFirst)
{
    // The nested path does not exist. Yes first creates it, which adds its own notice, so three
    // messages in all.
    const std::string target = sandbox.configDir() + "/new/Tresk";
    sandbox.env.set("TRESKCONFIG", target);
    ConfigSandbox::copyDefaults(prog.path().toStdString());
    sandbox.env.set("TRESKPROG", prog.path().toStdString());
    DialogScript::queueQueryAnswer(true);
    std::string dir;
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    EXPECT_EQ(dir, target);
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[1], "The Tresk configuration directory:\n" + target + "\nhas been created\n");
    EXPECT_TRUE(fs::is_regular_file(target + "/tresk.xml"));
}

TEST_F(ConfigDirLocatorTest, UserDirectoryFoundWithoutMessage)
{
    // Tried in this order: APPDATA, XDG_CONFIG_HOME, $HOME/.config.
    struct Case {
        const char* variable;
        std::string base;
    };
    QTemporaryDir appdata, xdg;
    // A null variable sets neither APPDATA nor XDG_CONFIG_HOME, so the search falls back to
    // $HOME/.config.
    const Case cases[] = {{"APPDATA", appdata.path().toStdString()},
                          {"XDG_CONFIG_HOME", xdg.path().toStdString()},
                          {nullptr, homeDir() + "/.config"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.base);
        TestEnvironment env;
        env.unset("TRESKCONFIG");
        if (c.variable) env.set(c.variable, c.base);
        ConfigSandbox::copyDefaults(c.base + "/Tresk");
        std::string dir;
        EXPECT_TRUE(ConfigDirLocator().locate(dir));
        EXPECT_EQ(dir, c.base + "/Tresk");
        // A directory found this way is exported as TRESKCONFIG.
        ASSERT_NE(std::getenv("TRESKCONFIG"), nullptr);
        EXPECT_EQ(std::string(std::getenv("TRESKCONFIG")), c.base + "/Tresk");
        EXPECT_TRUE(messages().empty());
        // Removed so the next case cannot find this case's files.
        fs::remove_all(c.base + "/Tresk");
    }
}

// Nothing exists anywhere, so the user is asked to create $HOME/.config/Tresk.
TEST_F(ConfigDirLocatorTest, UserDirectoryCreatedOnYes)
{
    ConfigSandbox::copyDefaults(prog.path().toStdString());
    sandbox.env.set("TRESKPROG", prog.path().toStdString());
    DialogScript::queueQueryAnswer(true);
    std::string dir;
    EXPECT_TRUE(ConfigDirLocator().locate(dir));
    const std::string target = homeDir() + "/.config/Tresk";
    EXPECT_EQ(dir, target);
    ASSERT_EQ(messages().size(), 3u);
    EXPECT_EQ(messages()[0],
              "Tresk could not locate your configuration files, \nand your TRESKCONFIG "
              "environment variable is not set.\n\nNormally the configuration files are stored "
              "in: \n" +
                  target +
                  "\n\n\nShall I create this directory and copy the default configuration files "
                  "there?\n(Alternatively, you can set TRESKCONFIG to a different locaton and "
                  "run Tresk again).");
    EXPECT_TRUE(fs::is_regular_file(target + "/tresk.dtd"));
    // Later look-ups find the new directory through TRESKCONFIG.
    ASSERT_NE(std::getenv("TRESKCONFIG"), nullptr);
    EXPECT_EQ(std::string(std::getenv("TRESKCONFIG")), target);
}

// Declining leaves locate false, with one message and no files made.
TEST_F(ConfigDirLocatorTest, UserDirectoryDeclined)
{
    DialogScript::queueQueryAnswer(false);
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator().locate(dir));
    EXPECT_EQ(messages().size(), 1u);
    EXPECT_FALSE(fs::exists(homeDir() + "/.config/Tresk/tresk.xml"));
}

TEST_F(ConfigDirLocatorTest, NoDirectoryToChooseIsReported)
{
    // With HOME, APPDATA and XDG_CONFIG_HOME all unset there is no place to propose, so this is
    // only reported, not asked.
    sandbox.env.unset("HOME");
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator().locate(dir));
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_NE(messages()[0].find("The APPDATA environment variable is also missing.\n\n"),
              std::string::npos);
}

// With prompts of its own the search says and asks through them, in the
// order the boxes come, and no box comes.
TEST_F(ConfigDirLocatorTest, WithPromptsOfItsOwnNoBoxComes)
{
    ConfigSandbox::copyDefaults(prog.path().toStdString());
    sandbox.env.set("TRESKPROG", prog.path().toStdString());
    const std::string target = homeDir() + "/.config/Tresk";
    const std::string question =
        "Tresk could not locate your configuration files, \nand your TRESKCONFIG environment "
        "variable is not set.\n\nNormally the configuration files are stored in: \n" +
        target +
        "\n\n\nShall I create this directory and copy the default configuration files "
        "there?\n(Alternatively, you can set TRESKCONFIG to a different locaton and run Tresk "
        "again).";
    struct Case {
        int answer;
        bool found;
        std::vector<RecordingPrompts::Said> said;
    };
    const Case cases[] = {
        {DocPrompts::No, false, {{"ask", question}}},
        {DocPrompts::Cancel, false, {{"ask", question}}},
        {DocPrompts::Yes,
         true,
         {{"ask", question},
          {"tell", "The Tresk configuration directory:\n" + target + "\nhas been created\n"},
          {"tell", "The following configuration files have been created\nfrom the default "
                   "files in the Tresk distribution:\n\n" +
                       target + "/tresk.dtd\n\n and \n\n" + target + "/tresk.xml"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The Yes case exports TRESKCONFIG, so it is cleared on each pass. Yes comes last, so no
        // earlier case finds its files.
        sandbox.env.unset("TRESKCONFIG");
        RecordingPrompts prompts;
        prompts.answers = {c.answer};
        std::string dir;
        EXPECT_EQ(ConfigDirLocator("", &prompts).locate(dir), c.found);
        EXPECT_EQ(prompts.said, c.said);
        EXPECT_EQ(fs::is_regular_file(target + "/tresk.xml"), c.found);
        // The streamed text is built only when the expectation fails, that is when messages() is
        // not empty, so index 0 is then in range.
        EXPECT_TRUE(messages().empty()) << messages()[0];
    }

    // Nowhere to put the files: told, nothing asked.
    sandbox.env.unset("TRESKCONFIG");
    // With HOME gone there is no candidate left, so the prompts get a single tell and no ask.
    sandbox.env.unset("HOME");
    RecordingPrompts prompts;
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator("", &prompts).locate(dir));
    ASSERT_EQ(prompts.said.size(), 1u);
    EXPECT_EQ(prompts.said[0].kind, "tell");
    EXPECT_NE(prompts.said[0].text.find("The APPDATA environment variable is also missing."),
              std::string::npos);
    EXPECT_TRUE(messages().empty()) << messages()[0];
}

// Without TRESKPROG and without default files beside the program, Yes
// gives up before anything is made (the program then ends with exit code
// 1): the directory is not created, so the next start asks again from the
// same state.
TEST_F(ConfigDirLocatorTest, YesWithoutDefaultFilesGivesUpAndMakesNothing)
{
    // The target does not exist, TRESKPROG is unset and the program directory is empty.
    const std::string target = sandbox.configDir() + "/made";
    sandbox.env.set("TRESKCONFIG", target);
    const std::string program = prog.path().toStdString();   // holds no files
    DialogScript::queueQueryAnswer(true);
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator(program).locate(dir));
    ASSERT_EQ(messages().size(), 2u);
    EXPECT_EQ(messages()[0].rfind("Tresk could not access your configuration files.", 0), 0u)
        << messages()[0];
    EXPECT_EQ(messages()[1], "The TRESKPROG environment variable is not set.\n"
                             "There is a problem with your Tresk installation.\n"
                             "Tresk cannot continue.\n");
    // It gave up before creating anything, so the target is still absent.
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(ConfigDirLocatorTest, FailedCopyGivesUp)
{
    // The directory holds only a stale tresk.xml, and TRESKPROG points at an empty folder.
    sandbox.env.set("TRESKCONFIG", sandbox.configDir());
    writeFile(sandbox.configFile(), "stale");   // no tresk.dtd beside it
    sandbox.env.set("TRESKPROG", prog.path().toStdString());   // holds no files
    const std::string before = readFile(sandbox.configFile());
    DialogScript::queueQueryAnswer(true);
    std::string dir;
    EXPECT_FALSE(ConfigDirLocator().locate(dir));
    ASSERT_FALSE(messages().empty());
    // [\s\S]* matches across line breaks, which . does not in the default regex grammar.
    EXPECT_TRUE(std::regex_match(
        messages().back(), std::regex("Unable to copy from\n.*/tresk.xml\nto\n[\\s\\S]*"
                                  "Tresk cannot continue[\\s\\S]*")))
        << messages().back();
    // Nothing was copied over what the directory held.
    EXPECT_EQ(readFile(sandbox.configFile()), before);
}

}  // namespace
