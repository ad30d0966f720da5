// A configuration file that became unusable while the program runs: the
// next sounding opened (or File New) shows the message naming the file and
// why, and ends the program with exit code 1.

#include <QCoreApplication>
#include <QTimer>

#include <regex>

#include "AppFixture.h"

namespace {

using UnusableConfigurationTest = AppFixture;

const std::regex kSaid(
    "There is a problem with the XML configuration\nfile \\(.*/tresk.xml\\).\nthe file is "
    "empty.\nIt needs to be fixed[\\s\\S]*");

// The command ended the program: the message was shown once, the loop
// ends with exit code 1 and no later command shows or opens anything.
void expectEnded(CLoftaEdApp& app, const std::string& sounding)
{
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_TRUE(std::regex_match(DialogScript::messages()[0], kSaid))
        << DialogScript::messages()[0];
    EXPECT_TRUE(app.ending());
    EXPECT_EQ(app.OpenDocumentFile(sounding), nullptr);
    app.onFileNew();
    EXPECT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_EQ(app.documentCount(), 0);
    EXPECT_EQ(app.run(), 1);
}

TEST_F(UnusableConfigurationTest, OpeningASoundingSaysWhichFileAndWhyAndEnds)
{
    CLoftaEdApp& app = start();
    writeFile(sandbox.configFile(), "");
    DialogScript::clearMessages();
    EXPECT_EQ(app.OpenDocumentFile(dropPath()), nullptr);
    expectEnded(app, dropPath());
}

TEST_F(UnusableConfigurationTest, FileNewSaysWhichFileAndWhyAndEnds)
{
    CLoftaEdApp& app = start();
    writeFile(sandbox.configFile(), "");
    DialogScript::clearMessages();
    app.onFileNew();
    expectEnded(app, dropPath());
}

// From the running program: the event loop stops with exit code 1 once
// the command has returned.
TEST_F(UnusableConfigurationTest, ACommandOfTheRunningProgramEndsItsLoopWithExitCode1)
{
    CLoftaEdApp& app = start();
    writeFile(sandbox.configFile(), "");
    DialogScript::clearMessages();
    QTimer::singleShot(0, [&app] { app.OpenDocumentFile(dropPath()); });
    // Should the loop not stop, it is stopped with another code.
    QTimer stop;
    stop.setSingleShot(true);
    QObject::connect(&stop, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stop.start(30000);
    EXPECT_EQ(app.run(), 1);
    expectEnded(app, dropPath());
}

} // namespace
