/*
 * Tests of the application's start-up, document opening and its limits, the recent-file list, the
 * question asked on close, the configuration and help commands, the about box, and the built
 * program run as a separate process. Each TEST_F starts from AppFixture's sandboxed configuration
 * with scripted dialogs: start() turns AutoFile off before InitInstance so that no File Open
 * dialog comes, while some tests prepare the configuration themselves. Messages the application
 * raises are read back through messages() and checked by their text. The last two tests start the
 * program offscreen with an environment that makes it quit after 200 ms, then check its exit and
 * its loader output.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProcess>
#include <QSettings>
#include <QStatusBar>

#include <filesystem>
#include <sstream>
#include <utility>
#include <vector>

#include "app/CAboutDlg.h"
#include "app/CChildFrame.h"
#include "app/CLoftaEdView.h"
#include "AppFixture.h"
#include "config/ConfigOption.h"
#include "config/StandardConfigSet.h"
#include "data/BuildInfo.h"
#include "doc/CLoftaEdDoc.h"
#include "run/ProcessingRun.h"

namespace {

namespace fs = std::filesystem;

using CLoftaEdAppTest = AppFixture;

// The texts of the menu-bar actions in order, so a test can compare the menus shown; with no
// document they are "&File", "&View" and "&Help".
std::vector<std::string> menuTitles(CMainFrame* frame)
{
    std::vector<std::string> titles;
    for (QAction* a : frame->menuBar()->actions()) titles.push_back(a->text().toStdString());
    return titles;
}

TEST_F(CLoftaEdAppTest, StartUpShowsTheMainWindowAndTheConfiguration)
{
    CLoftaEdApp& a = start();
    CMainFrame* frame = a.mainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(CLoftaEdApp::instance(), &a);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->size(), QSize(972, 729));
    // Equal minimum and maximum sizes mean the main window cannot be resized away from 972 by 729.
    EXPECT_EQ(frame->minimumSize(), frame->maximumSize());
    EXPECT_EQ(frame->configPart()->text().toStdString(),
              "Active config:Default,  config dir:" + sandbox.configDir());
    EXPECT_EQ(frame->messagePart()->text().toStdString(), "Ready");
    EXPECT_EQ(frame->messagePart()->width(), CMainFrame::kMessagePartWidth);
    // 128 is the menu id expected with no document open; the AutoFile test expects 129 once a
    // sounding is open.
    EXPECT_EQ(frame->currentMenuId(), 128);
    EXPECT_EQ(menuTitles(frame), (std::vector<std::string>{"&File", "&View", "&Help"}));
    EXPECT_EQ(a.documentCount(), 0);
    EXPECT_STREQ(std::getenv("TZ"), "GMT0");
    // "AutoFile" 0: no File Open, nothing asked.
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(frame->action(57601)->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(frame->action(32780)->shortcut(), QKeySequence("Ctrl+C"));
    EXPECT_EQ(frame->action(32780)->statusTip().toStdString(), "Manage Tresk Configuration Sets");
}

TEST_F(CLoftaEdAppTest, ConfigurationInTheCurrentDirectoryShowsAnEmptyDirectory)
{
    sandbox.env.unset("TRESKCONFIG");
    ConfigSandbox::copyDefaults(sandbox.workDir());
    std::string text = readFile(sandbox.workDir() + "/tresk.xml");
    writeFile(sandbox.configFile(), text);   // start() edits the TRESKCONFIG copy
    // Built here rather than through start(), so AutoFile keeps the value of the default file.
    CLoftaEdApp a;
    // AutoFile is 1 in the default file: the File Open dialog is cancelled.
    ASSERT_TRUE(a.InitInstance());
    EXPECT_EQ(a.mainFrame()->configPart()->text().toStdString(),
              "Active config:Default,  config dir:");
    EXPECT_EQ(a.documentCount(), 0);
}

TEST_F(CLoftaEdAppTest, AutoFileOpensTheChosenSounding)
{
    setAutoFile(true);
    // Queued before InitInstance because, with AutoFile on, start-up shows the File Open dialog,
    // which takes this path.
    DialogScript::queueFilePath(dropPath());
    application = std::make_unique<CLoftaEdApp>();
    ASSERT_TRUE(application->InitInstance());
    EXPECT_EQ(application->documentCount(), 1);
    CChildFrame* child = application->mainFrame()->activeChild();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->windowTitle().toStdString(), "dropsonde_lofta.txt");
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(application->mainFrame()->currentMenuId(), 129);
    EXPECT_EQ(menuTitles(application->mainFrame()),
              (std::vector<std::string>{"&File", "&Tools", "&View", "&Window", "&Help"}));
    EXPECT_EQ(application->recentFiles(), std::vector<std::string>{dropPath()});
}

TEST_F(CLoftaEdAppTest, OpeningTheSameFileAgainBringsItsWindowForward)
{
    CLoftaEdApp& a = start();
    CLoftaEdDoc* first = a.OpenDocumentFile(dropPath());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(a.OpenDocumentFile(pirlPath()), nullptr);
    // The "/../" detour names the same file, so the open document comes back and is brought
    // forward instead of a third one opening.
    EXPECT_EQ(a.OpenDocumentFile(examples() + "/../examples/dropsonde_lofta.txt"), first);
    EXPECT_EQ(a.documentCount(), 2);
    EXPECT_EQ(a.mainFrame()->activeChild()->document(), first);
}

TEST_F(CLoftaEdAppTest, ReopeningTheNewestFileLeavesTheProfileUnwritten)
{
    CLoftaEdApp& a = start();
    ASSERT_NE(a.OpenDocumentFile(pirlPath()), nullptr);
    ASSERT_NE(a.OpenDocumentFile(dropPath()), nullptr);
    // SetUp put the settings file in the test's own directory; its write time shows whether the
    // recent list was saved.
    const std::string profile = QSettings().fileName().toStdString();
    ASSERT_TRUE(fs::exists(profile));
    const auto written = fs::last_write_time(profile);
    a.mainFrame()->activeChild()->close();
    // Lets the close finish before the document count is checked.
    QApplication::processEvents();
    ASSERT_EQ(a.documentCount(), 1);
    // The newest again: the list stays, the profile is not touched.
    ASSERT_NE(a.OpenDocumentFile(dropPath()), nullptr);
    EXPECT_EQ(fs::last_write_time(profile), written);
    EXPECT_EQ(a.recentFiles(), (std::vector<std::string>{dropPath(), pirlPath()}));
    // Another one is written at once.
    a.mainFrame()->childFrames().front()->close();
    QApplication::processEvents();
    ASSERT_NE(a.OpenDocumentFile(pirlPath()), nullptr);
    EXPECT_NE(fs::last_write_time(profile), written);
    EXPECT_EQ(a.recentFiles(), (std::vector<std::string>{pirlPath(), dropPath()}));
}

TEST_F(CLoftaEdAppTest, UnacceptableFileOpensNoWindow)
{
    CLoftaEdApp& a = start();
    const std::string path = sandbox.workDir() + "/D0.1";
    writeFile(path, "nothing a reader accepts\n");
    EXPECT_EQ(a.OpenDocumentFile(path), nullptr);
    EXPECT_EQ(a.documentCount(), 0);
    ASSERT_EQ(messages().size(), 1u);
    // rfind(prefix, 0) == 0 checks that the message starts with the prefix; anything after it is
    // not checked.
    EXPECT_EQ(messages()[0].rfind(path + ": file is not in an acceptable format for Tresk.\n", 0), 0u);
    EXPECT_EQ(a.mainFrame()->currentMenuId(), 128);
    EXPECT_TRUE(a.recentFiles().empty());
}

TEST_F(CLoftaEdAppTest, TwentySoundingsAtMost)
{
    CLoftaEdApp& a = start();
    for (int i = 0; i < CLoftaEdApp::kMaxDocuments; ++i) {
        // Each copy has its own name (D0.1 to D19.1), so no open counts as reopening an earlier
        // file.
        const std::string copy = sandbox.workDir() + "/D" + std::to_string(i) + ".1";
        fs::copy_file(dropPath(), copy);
        ASSERT_NE(a.OpenDocumentFile(copy), nullptr) << i;
    }
    EXPECT_EQ(a.documentCount(), 20);
    EXPECT_TRUE(messages().empty());
    // The 21st sounding is refused with one message and no new window.
    EXPECT_EQ(a.OpenDocumentFile(pirlPath()), nullptr);
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "\n\nOnly 20 soundings can be open at a time. You must close one before opening "
              "another.");
    EXPECT_EQ(a.documentCount(), 20);
    // The recent-file list keeps the 16 newest.
    const std::vector<std::string> recent = a.recentFiles();
    ASSERT_EQ(recent.size(), 16u);
    // D19.1 was opened last, so it leads the list.
    EXPECT_EQ(recent.front(), sandbox.workDir() + "/D19.1");

    // One closed: the next opens.
    a.mainFrame()->childFrames().front()->close();
    // Checked straight after close, with no events processed in between.
    EXPECT_EQ(a.documentCount(), 19);
    EXPECT_NE(a.OpenDocumentFile(pirlPath()), nullptr);
    EXPECT_EQ(a.documentCount(), 20);
}

TEST_F(CLoftaEdAppTest, ClosingASoundingAsksAboutChangedOptions)
{
    CLoftaEdApp& a = start();
    CLoftaEdDoc* doc = a.OpenDocumentFile(dropPath());
    ASSERT_NE(doc, nullptr);
    // Changing ChuteArea makes the close ask about changed options; the queued false answers that
    // question and the close still succeeds.
    doc->options()->option("ChuteArea")->setNumeric(701);
    DialogScript::queueQueryAnswer(false);
    CChildFrame* child = a.mainFrame()->activeChild();
    ASSERT_TRUE(child->close());
    EXPECT_EQ(a.documentCount(), 0);
    // Posted deletes run first, so the closed window is gone before the messages and the menu are
    // checked.
    flushDeletes();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0].rfind("QC processing options were changed.", 0), 0u);
    EXPECT_EQ(a.mainFrame()->currentMenuId(), 128);
}

TEST_F(CLoftaEdAppTest, ConfigurationCommandShowsTheActiveSet)
{
    CLoftaEdApp& a = start();
    // Clearing the status part first shows that onConfiguration writes it again after the scripted
    // sheet returns.
    a.mainFrame()->configPart()->clear();
    DialogScript::queueSheetResult(1);
    a.onConfiguration();
    EXPECT_EQ(a.mainFrame()->configPart()->text().toStdString(),
              "Active config:Default,  config dir:" + sandbox.configDir());
}

TEST_F(CLoftaEdAppTest, DocumentationFilesAreSearchedInTreskProg)
{
    CLoftaEdApp& a = start();
    // TRESKPROG was unset in SetUp and ReadMe.pdf is in neither directory, so one message comes
    // and no file is viewed.
    a.onHelpReadme();
    ASSERT_EQ(messages().size(), 1u);
    EXPECT_EQ(messages()[0],
              "Unable to open the Tresk User Manual file: Docs/ReadMe.pdf\nIt should be located "
              "in the $TRESKPROG/Docs or \".\" directories.");
    EXPECT_TRUE(a.lastViewedFile().empty());

    fs::create_directories(sandbox.configDir() + "/Docs");
    // A file holding just a PDF header line is enough for the manual to be found under
    // $TRESKPROG/Docs.
    writeFile(sandbox.configDir() + "/Docs/Tresk Manual.pdf", "%PDF-1.4\n");
    sandbox.env.set("TRESKPROG", sandbox.configDir());
    // Cleared so the next check sees only what the manual command raises.
    DialogScript::clearMessages();
    a.onHelpManual();
    EXPECT_TRUE(messages().empty());
    EXPECT_EQ(a.lastViewedFile(), sandbox.configDir() + "/Docs/Tresk Manual.pdf");
}

TEST(CAboutDlg, VersionTextWithBuildLines)
{
    app();
    const BuildInfo info;
    std::string expected = "Version: 2.6.1";
    // Each build line present adds a CRLF line after the version, in this order.
    if (info.has("SVNREVISION")) expected += "\r\n" + info.value("SVNREVISION");
    if (info.has("SVNLASTCHANGEDDATE")) expected += "\r\n" + info.value("SVNLASTCHANGEDDATE");
    EXPECT_EQ(CAboutDlg::versionBoxText("2.6.1"), expected);

    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle().toStdString(), "About Tresk");
    EXPECT_TRUE(dlg.versionEdit()->isReadOnly());
    // A default dialog shows the program's own version, which versionText gives as 1.0.0.
    EXPECT_EQ(dlg.versionEdit()->toPlainText().toStdString().rfind("Version: 1.0.0", 0), 0u);
    EXPECT_EQ(CLoftaEdApp::versionText(), "1.0.0");
}

// The built program started offscreen on a sandboxed configuration (no
// automatic file dialog), closing its window after 200 ms; extra names more
// environment. Waits for its end.
struct BriefRun {
    // The defaults describe a failed run, and a process that never starts returns them unchanged.
    bool started = false;
    bool finished = false;
    QProcess::ExitStatus status = QProcess::CrashExit;
    int exitCode = -1;
    std::string err;
};

BriefRun runTreskBriefly(const std::vector<std::pair<QString, QString>>& extra = {})
{
    app();
    ConfigSandbox sandbox;
    sandbox.installConfig();
    std::string text = readFile(sandbox.configFile());
    const std::string::size_type cur = text.find("<current>", text.find("name=\"AutoFile\""));
    // Writes over the 8 characters after "<current>", which fits a value such as "1.000000".
    text.replace(cur + 9, 8, "0.000000");
    writeFile(sandbox.configFile(), text);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // No display is needed; TRESK_QUIT_AFTER_MS makes the program close itself after 200 ms, and
    // XDG_CONFIG_HOME keeps its settings in the sandbox.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("TRESKCONFIG", QString::fromStdString(sandbox.configDir()));
    env.insert("TRESK_QUIT_AFTER_MS", "200");
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(sandbox.workDir()));
    // Added last, so an extra name replaces any value set above.
    for (const auto& e : extra) env.insert(e.first, e.second);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(QString::fromStdString(sandbox.workDir()));
    process.start(QString::fromStdString(TRESK_PATH), QStringList());
    BriefRun run;
    run.started = process.waitForStarted();
    if (!run.started) return run;
    // Waits at most 60000 ms, 60 seconds, for the program to end.
    run.finished = process.waitForFinished(60000);
    run.status = process.exitStatus();
    run.exitCode = process.exitCode();
    run.err = process.readAllStandardError().toStdString();
    return run;
}

TEST(TreskProgram, StartsOffscreenAndQuits)
{
    ASSERT_TRUE(fs::exists(TRESK_PATH));
    const BriefRun run = runTreskBriefly();
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
}

// The XML parser comes with its module when the configuration file is
// parsed; the netCDF and HDF5 libraries are not loaded by a run that saves
// no netCDF file. What the dynamic loader reports ("file=" lines of
// LD_DEBUG=files) of a start that parses the configuration and quits.
TEST(TreskProgram, StartUpLoadsTheXmlModuleAndNoNetcdfLibrary)
{
    ASSERT_TRUE(fs::exists(TRESK_PATH));
    const BriefRun run = runTreskBriefly({{"LD_DEBUG", "files"}});
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0);
    std::string files;
    // LD_DEBUG writes to standard error; only the "file=" lines, one per library opened, are kept.
    std::istringstream lines(run.err);
    for (std::string line; std::getline(lines, line);)
        if (line.find("file=") != std::string::npos) files += line + "\n";
    EXPECT_NE(files.find("libQt6Widgets"), std::string::npos) << files;
    EXPECT_NE(files.find("libtresk_xmlconfig.so"), std::string::npos) << files;
    EXPECT_NE(files.find("libxerces"), std::string::npos) << files;
    EXPECT_EQ(files.find("libtresk_netcdf.so"), std::string::npos) << files;
    EXPECT_EQ(files.find("libnetcdf"), std::string::npos) << files;
    EXPECT_EQ(files.find("libhdf5"), std::string::npos) << files;
    // The XML library is the module's: the program itself does not need it.
    const std::string needed = files.substr(0, files.find("libtresk_xmlconfig.so"));
    EXPECT_EQ(needed.find("libxerces"), std::string::npos) << files;
}

}  // namespace
