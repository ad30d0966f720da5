// A configuration file that became unusable while the program runs: the
// next sounding opened (or File New) shows the message naming the file and
// why, and ends the program with exit code 1.

#include <cstdio>
#include <cstdlib>

#include "AppFixture.h"

// The children of these death tests end by exit(1) with the application
// still alive, as the program does: the font library's caches, which the
// application frees when it is destroyed, are then still held. Under the
// leak checker that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}

namespace {

using UnusableConfigurationDeathTest = AppFixture;

// The messages shown before the exit, for the parent to read.
void printMessagesAtExit()
{
    std::atexit([] {
        for (const std::string& m : DialogScript::messages())
            std::fprintf(stderr, "[%s]\n", m.c_str());
    });
}

const char* const kSaid =
    "\\[There is a problem with the XML configuration\nfile \\(.*/tresk.xml\\).\nthe file is "
    "empty.\nIt needs to be fixed";

TEST_F(UnusableConfigurationDeathTest, OpeningASoundingSaysWhichFileAndWhyAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CLoftaEdApp& app = start();
    writeFile(sandbox.configFile(), "");
    EXPECT_EXIT(
        {
            printMessagesAtExit();
            app.OpenDocumentFile(dropPath());
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), kSaid);
}

TEST_F(UnusableConfigurationDeathTest, FileNewSaysWhichFileAndWhyAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CLoftaEdApp& app = start();
    writeFile(sandbox.configFile(), "");
    EXPECT_EXIT(
        {
            printMessagesAtExit();
            app.onFileNew();
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), kSaid);
}

} // namespace
