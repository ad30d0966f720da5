/*
 * Tests for two environment helpers: setEnvironment, which takes a NAME=value string and sets that
 * variable in the process, and findConfigFile, which looks for a file first in the current
 * directory and then in the directory an environment variable names, TRESKCONFIG when the variable
 * argument is empty. The fixture builds a private temporary tree with cwd and conf directories,
 * moves the process into cwd and clears both variables before and after each test, so every search
 * starts from a known state.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "data/EnvironmentHelpers.h"

namespace fs = std::filesystem;

TEST(EnvironmentHelpers, SetEnvironmentPutsTheProcessAtUtc)
{
    ASSERT_TRUE(setEnvironment("TZ=EST5"));
    std::tm day = {};
    day.tm_year = 70;
    day.tm_mon = 0;
    day.tm_mday = 2;
    day.tm_isdst = 0;
    // mktime may normalise its argument, so each call works on a fresh copy of the same day.
    std::tm copy = day;
    // mktime reads TZ, so midnight of 1970-01-02 at five hours west of GMT is one day plus five
    // hours after the epoch.
    EXPECT_EQ(std::mktime(&copy), 86400 + 5 * 3600);

    ASSERT_TRUE(setEnvironment("TZ=GMT0"));
    copy = day;
    EXPECT_EQ(std::mktime(&copy), 86400);
    EXPECT_STREQ(std::getenv("TZ"), "GMT0");
}

TEST(EnvironmentHelpers, SetEnvironmentTakesLongValuesAndRejectsNonAssignments)
{
    std::string longDir(300, 'd');
    ASSERT_TRUE(setEnvironment("TRESK_TEST_LONG=" + longDir));
    EXPECT_EQ(std::string(std::getenv("TRESK_TEST_LONG")), longDir);
    ASSERT_TRUE(setEnvironment("TRESK_TEST_LONG="));
    EXPECT_STREQ(std::getenv("TRESK_TEST_LONG"), "");
    // A string with no '=' or with an empty name is refused.
    EXPECT_FALSE(setEnvironment("NOEQUALSSIGN"));
    EXPECT_FALSE(setEnvironment("=value"));
}

class FindConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps the trees of separate test runs apart.
        root = fs::temp_directory_path() / ("tresk-find-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "cwd");
        fs::create_directories(root / "conf");
        // The old directory is saved so TearDown can step out of the tree before removing it.
        old = fs::current_path();
        fs::current_path(root / "cwd");
        ::unsetenv("TRESKCONFIG");
        ::unsetenv("TRESKPROG");
    }
    void TearDown() override
    {
        fs::current_path(old);
        fs::remove_all(root);
        ::unsetenv("TRESKCONFIG");
        ::unsetenv("TRESKPROG");
    }
    static void touch(const fs::path& p) { std::ofstream(p) << "x"; }

    fs::path root, old;
};

TEST_F(FindConfigFile, CurrentDirectoryFirstThenTheVariable)
{
    std::string path;
    const std::string conf = (root / "conf").string();
    ::setenv("TRESKCONFIG", conf.c_str(), 1);
    touch(root / "conf" / "tresk.xml");
    touch(root / "cwd" / "tresk.xml");

    EXPECT_TRUE(findConfigFile(path, "tresk.xml", ""));
    // The current directory wins and is reported with a "./" prefix.
    EXPECT_EQ(path, "./tresk.xml");

    fs::remove(root / "cwd" / "tresk.xml");
    EXPECT_TRUE(findConfigFile(path, "tresk.xml", ""));
    EXPECT_EQ(path, conf + "/tresk.xml");

    EXPECT_FALSE(findConfigFile(path, "tresk.dtd", ""));
    // On failure the path still holds the last candidate tried.
    EXPECT_EQ(path, conf + "/tresk.dtd");

    // A directory of that name is not a readable file.
    fs::create_directories(root / "cwd" / "tresk.dtd");
    EXPECT_FALSE(findConfigFile(path, "tresk.dtd", ""));
}

TEST_F(FindConfigFile, UnsetVariableKeepsTheFirstCandidate)
{
    std::string path;
    touch(root / "conf" / "Manual.pdf");
    EXPECT_FALSE(findConfigFile(path, "Manual.pdf", "TRESKPROG"));
    // With the named variable unset, the path keeps the current-directory candidate.
    EXPECT_EQ(path, "./Manual.pdf");

    const std::string conf = (root / "conf").string();
    ::setenv("TRESKPROG", conf.c_str(), 1);
    EXPECT_TRUE(findConfigFile(path, "Manual.pdf", "TRESKPROG"));
    EXPECT_EQ(path, conf + "/Manual.pdf");
    // TRESKCONFIG is not consulted when another variable is named.
    ::setenv("TRESKCONFIG", conf.c_str(), 1);
    ::unsetenv("TRESKPROG");
    EXPECT_FALSE(findConfigFile(path, "Manual.pdf", "TRESKPROG"));
}
