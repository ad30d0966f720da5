// The first start without a configuration: no tresk.xml in the current
// directory, TRESKCONFIG and TRESKPROG not set and an empty configuration
// home. The question is answered with a click on Yes and every notice with
// OK; the default files then come from where the program keeps them: the
// copies the build puts beside the built program, or <prefix>/share/tresk
// for a program installed in <prefix>/bin.

#include <QTemporaryDir>

#include <filesystem>
#include <string>
#include <vector>

#include "BoxAnswerer.h"
#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"
#include "../support/TestApp.h"
#include "doc/ConfigDirLocator.h"
#include "dialogs/DialogScript.h"

namespace {

namespace fs = std::filesystem;

class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app();
        DialogScript::disable();   // the real boxes
        for (const char* name : {"TRESKCONFIG", "TRESKPROG", "APPDATA", "XDG_CONFIG_HOME"})
            sandbox.env.unset(name);
        sandbox.env.set("HOME", home.path().toStdString());
    }

    std::string target() const { return home.path().toStdString() + "/.config/Tresk"; }

    // The boxes of one start that is answered Yes, for a program in
    // programDir; dir and the result of the search as the start has them.
    std::vector<std::string> startOnce(const std::string& programDir, std::string& dir, bool& found)
    {
        BoxAnswerer boxes(BoxAnswerer::Answer::Yes);
        found = ConfigDirLocator(programDir).locate(dir);
        return boxes.texts;
    }

    // Both files in dir as in the source tree's config directory.
    static void expectDefaults(const std::string& dir)
    {
        const std::string source = std::string(TRESK_SOURCE_DIR) + "/config/";
        for (const char* name : {"tresk.xml", "tresk.dtd"})
            EXPECT_EQ(readFile(dir + "/" + name), readFile(source + name)) << dir << "/" << name;
    }

    QTemporaryDir home;
    ConfigSandbox sandbox;   // an empty current directory
};

TEST_F(FirstStartTest, BuildPutsTheDefaultFilesBesideTheProgram)
{
    expectDefaults((fs::path(TRESK_PATH).parent_path() / "config").string());
}

TEST_F(FirstStartTest, ProgramFindsItsDefaultsAndTheNextStartAsksNothing)
{
    // The built program, and one installed into a prefix of its own.
    QTemporaryDir prefix;
    const std::string installed = prefix.path().toStdString();
    fs::create_directories(installed + "/bin");
    ConfigSandbox::copyDefaults(installed + "/share/tresk");
    const std::string programDirs[] = {fs::path(TRESK_PATH).parent_path().string(),
                                       installed + "/bin"};
    for (const std::string& programDir : programDirs) {
        SCOPED_TRACE(programDir);
        fs::remove_all(home.path().toStdString() + "/.config");
        sandbox.env.unset("TRESKCONFIG");
        std::string dir;
        bool found = false;
        const std::vector<std::string> said = startOnce(programDir, dir, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(dir, target());
        ASSERT_EQ(said.size(), 3u);
        EXPECT_NE(said[0].find("Shall I create this directory"), std::string::npos) << said[0];
        EXPECT_EQ(said[1], "The Tresk configuration directory:\n" + target() + "\nhas been created\n");
        EXPECT_EQ(said[2],
                  "The following configuration files have been created\nfrom the default files "
                  "in the Tresk distribution:\n\n" +
                      target() + "/tresk.dtd\n\n and \n\n" + target() + "/tresk.xml");
        expectDefaults(target());
        EXPECT_EQ(std::distance(fs::directory_iterator(target()), fs::directory_iterator()), 2)
            << "only the two files";

        // The next start finds them without a word.
        sandbox.env.unset("TRESKCONFIG");
        const std::vector<std::string> again = startOnce(programDir, dir, found);
        EXPECT_TRUE(found);
        EXPECT_EQ(dir, target());
        EXPECT_TRUE(again.empty()) << again.front();
    }
}

}  // namespace
