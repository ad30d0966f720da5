// Every save and print into a file of the shown main window is whole or
// nothing: a save that fails leaves the old file byte for byte as it was,
// with its mode, and no file beside it, and says the system's reason of
// the call that failed; no save replaces the open sounding's file, and the
// WMO page's Save never proposes its name.

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "../support/FileSizeLimit.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "message/TabComm.h"
#include "wmo/WMOMessage.h"

namespace {

constexpr int kFileSave = 57603;
constexpr int kFilePrint = 57607;
constexpr int kFilePrintPreview = 57609;

// A full file system of its own (a 64 KiB tmpfs filled to the last page)
// where the system lets the test mount one; mounted() is false elsewhere.
class FullFileSystem {
public:
    explicit FullFileSystem(const std::string& dir) : dir_(dir)
    {
        std::filesystem::create_directories(dir);
        mounted_ = ::mount("tresk-test", dir.c_str(), "tmpfs", 0, "size=64k") == 0;
    }
    ~FullFileSystem()
    {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    // Fills what is left with one file.
    void fill(const std::string& name)
    {
        std::ofstream out(dir_ + "/" + name, std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && out; ++i) out.write(block.data(), block.size()), out.flush();
    }

private:
    std::string dir_;
    bool mounted_ = false;
};

std::set<std::string> entriesOf(const std::string& dir)
{
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

mode_t modeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class SaveWholeOrNothingTest : public ShownSounding {
protected:
    // What one File Save on the WMO page through the real dialog shows:
    // the name the dialog proposed, whether it asked to replace a file
    // (answered with Yes) and the text of the program's box (empty when
    // none came). typed replaces the proposed name unless empty.
    struct Answer {
        std::string proposed;
        bool replaceAsked = false;
        std::string said;
        bool over = false;   // the save has returned: a late driver leaves its box alone
    };
    Answer saveWmoThroughDialog(const std::string& typed)
    {
        auto a = std::make_shared<Answer>();
        DialogScript::disable();
        onNextModal<QFileDialog>([a, typed](QFileDialog* dialog) {
            if (a->over) return;
            auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
            auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
            if (!edit || !buttons) {
                dialog->reject();
                return;
            }
            a->proposed = edit->text().toStdString();
            if (!typed.empty()) {
                // A click into the name field, which keeps what is typed
                // there (the list of files follows it, not it the list).
                dialog->activateWindow();
                QCoreApplication::processEvents();
                QTest::mouseClick(edit, Qt::LeftButton);
                edit->clear();
                typeText(edit, typed);
            }
            // As the shared driver presses it: the completer's list of
            // names, when it has come up, would take a mouse click.
            buttons->button(QDialogButtonBox::Save)->click();
        });
        onNextModal<QMessageBox>([a](QMessageBox* box) {
            if (a->over) return;
            a->replaceAsked = box->text().contains("already exists");
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        });
        onNextModal<MessageDialog>([a](MessageDialog* box) {
            if (a->over) return;
            a->said = box->findChild<QLabel*>("message")->text().toStdString();
            box->accept();
        });
        frame()->action(kFileSave)->trigger();
        a->over = true;
        DialogScript::enable();
        return *a;
    }

    // A save or print of each page, aimed through the file dialogs at a
    // name that is really the file `kept`: each is refused with one box,
    // "<text><path>\n<why>", and `kept` stays as it was.
    struct RefusedSave {
        int tab;
        int command;
        std::string path;
        const char* text;
    };
    void expectRefused(CLoftaEdView* view, const std::vector<RefusedSave>& cases,
                       const std::string& why, const std::string& kept)
    {
        const std::string before = readFile(kept);
        for (const RefusedSave& c : cases) {
            SCOPED_TRACE(c.path);
            chooseTab(view, c.tab);
            DialogScript::clearMessages();
            if (c.command == kFileSave)
                DialogScript::queueFilePath(c.path);
            else
                DialogScript::queuePrintFile(c.path);
            frame()->action(c.command)->trigger();
            QCoreApplication::processEvents();
            ASSERT_EQ(messages().size(), 1u);
            EXPECT_EQ(messages()[0], c.text + c.path + "\n" + why);
            EXPECT_EQ(readFile(kept), before);
        }
    }
};

// The sounding dropsonde_lofta.txt in its own directory, with "WmoSaveDir"
// there: the WMO page's Save proposes another name, and the sounding's own
// file, chosen by name (and replacing it confirmed), by a link or by the
// path of another page's save or print, is refused with the reason and
// stays byte for byte as it was.
TEST_F(SaveWholeOrNothingTest, NoSaveReplacesTheOpenSounding)
{
    const std::string dir = sandbox.workDir() + "/flight";
    std::filesystem::create_directories(dir);
    const std::string sounding = dir + "/dropsonde_lofta.txt";
    std::filesystem::copy_file(dropPath(), sounding);
    std::filesystem::create_symlink("dropsonde_lofta.txt", dir + "/link.csv");
    std::filesystem::create_symlink("dropsonde_lofta.txt", dir + "/link.png");
    std::filesystem::create_symlink("dropsonde_lofta.txt", dir + "/link.pdf");
    const std::string data = readFile(sounding);
    CLoftaEdView* view = openShown(sounding);
    ASSERT_NE(view, nullptr);
    view->document()->configSet()->option("WmoSaveDir")->setString(dir);
    chooseTab(view, CLoftaEdView::WMO);
    const std::set<std::string> entries = entriesOf(dir);

    // Its own name typed, the dialog's question answered with Yes.
    const Answer own = saveWmoThroughDialog("dropsonde_lofta");
    EXPECT_EQ(own.proposed, "dropsonde_lofta_1");
    EXPECT_TRUE(own.replaceAsked);
    EXPECT_EQ(own.said, "Cannot create the file " + sounding + "\nIt is the file of an open sounding");
    EXPECT_EQ(readFile(sounding), data);
    EXPECT_EQ(entriesOf(dir), entries);

    // The name proposed is kept: the message is saved beside the sounding.
    const Answer kept = saveWmoThroughDialog("");
    EXPECT_EQ(kept.proposed, "dropsonde_lofta_1");
    EXPECT_FALSE(kept.replaceAsked);
    EXPECT_EQ(kept.said, "");
    EXPECT_EQ(readFile(dir + "/dropsonde_lofta_1.txt"), writtenMessage(view));
    EXPECT_EQ(readFile(sounding), data);

    // The same file by other names, from every kind of save.
    expectRefused(view,
                  {
                      {CLoftaEdView::WMO, kFileSave, dir + "/../flight/dropsonde_lofta.txt", "Cannot create the file "},
                      {CLoftaEdView::Raw, kFileSave, dir + "/link.csv", "Could not write the file "},
                      {CLoftaEdView::XYGraph, kFileSave, dir + "/link.png", "Could not write the file "},
                      {CLoftaEdView::LevelsTab, kFilePrint, dir + "/link.pdf", "Could not print into the file "},
                      {CLoftaEdView::SkewT, kFilePrint, dir + "/link.pdf", "Could not print into the file "},
                  },
                  "It is the file of an open sounding", sounding);
    EXPECT_EQ(readFile(sounding), data);
    EXPECT_TRUE(std::filesystem::is_symlink(dir + "/link.csv"));
    EXPECT_EQ(entriesOf(dir), (std::set<std::string>{"dropsonde_lofta.txt", "dropsonde_lofta_1.txt",
                                                     "link.csv", "link.png", "link.pdf"}));
}

// The WMO page's Save through the real dialog onto an existing file that
// cannot be written whole (beyond the file size limit, on a full file
// system), and onto names that cannot be created: the box gives the
// system's reason, the old file keeps its bytes and its mode, and nothing
// is left beside it. Then the save that can be made replaces the file,
// keeping its mode.
TEST_F(SaveWholeOrNothingTest, WmoSaveThatFailsLeavesTheOldFileAndSaysWhy)
{
    const std::string dir = sandbox.workDir() + "/out";
    std::filesystem::create_directories(dir);
    const std::string old = dir + "/msg.txt";
    const std::string oldText = "old message\n";
    writeFile(old, oldText);
    ::chmod(old.c_str(), 0640);
    const std::string plain = sandbox.workDir() + "/plain";
    writeFile(plain, "a file, not a directory\n");
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    view->document()->configSet()->option("WmoSaveDir")->setString(dir);
    chooseTab(view, CLoftaEdView::WMO);
    ASSERT_GT(writtenMessage(view).size(), 100u);

    {
        FileSizeLimit limit(100);
        const Answer a = saveWmoThroughDialog("msg");
        EXPECT_TRUE(a.replaceAsked);
        EXPECT_EQ(a.said, "Error writing the file " + old + "\nFile too large");
    }
    EXPECT_EQ(readFile(old), oldText);
    EXPECT_EQ(modeOf(old), 0640u);
    EXPECT_EQ(entriesOf(dir), std::set<std::string>{"msg.txt"});

    struct Case {
        std::string typed;
        std::string said;
    };
    const Case cases[] = {
        {"/proc/msg.txt", "Cannot create the file /proc/msg.txt\nNo such file or directory"},
        {plain + "/msg.txt", "Cannot create the file " + plain + "/msg.txt\nNot a directory"},
    };
    // Named to the scripted dialog: the real one reads the files of /proc
    // as it lists them, and some of them wait for data that never comes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        DialogScript::clearMessages();
        DialogScript::queueFilePath(c.typed);
        frame()->action(kFileSave)->trigger();
        EXPECT_EQ(messages(), std::vector<std::string>{c.said});
        EXPECT_EQ(readFile(plain), "a file, not a directory\n");
    }

    // A full disk, where the test may mount a file system of its own.
    {
        const std::string full = sandbox.workDir() + "/full";
        FullFileSystem disk(full);
        if (disk.mounted()) {
            writeFile(full + "/msg.txt", oldText);
            disk.fill("filler");
            const std::set<std::string> before = entriesOf(full);
            const Answer a = saveWmoThroughDialog(full + "/msg.txt");
            EXPECT_TRUE(a.replaceAsked);
            EXPECT_EQ(a.said, "Error writing the file " + full + "/msg.txt\nNo space left on device");
            EXPECT_EQ(readFile(full + "/msg.txt"), oldText);
            EXPECT_EQ(entriesOf(full), before);
        }
    }

    const Answer saved = saveWmoThroughDialog("msg");
    EXPECT_TRUE(saved.replaceAsked);
    EXPECT_EQ(saved.said, "");
    EXPECT_EQ(readFile(old), writtenMessage(view));
    EXPECT_EQ(modeOf(old), 0640u);
    EXPECT_EQ(entriesOf(dir), std::set<std::string>{"msg.txt"});
}

// Every save and print into a file of every page, over an existing file:
// beyond the file size limit each one says "File too large" and leaves the
// old file as it was with nothing beside it; without the limit each one
// replaces the file whole, keeping its mode.
TEST_F(SaveWholeOrNothingTest, EverySaveAndPrintIsWholeOrNothing)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const std::string dir = sandbox.workDir() + "/saved";
    std::filesystem::create_directories(dir);
    struct Case {
        int tab;
        int command;
        const char* name;
        std::string start;   // how the written file begins
    };
    const Case cases[] = {
        {CLoftaEdView::Raw, kFileSave, "raw.csv", ""},
        {CLoftaEdView::QC, kFileSave, "qc.cls", "Data Type:"},
        {CLoftaEdView::QC, kFileSave, "qc.nc", "CDF"},
        {CLoftaEdView::Raw, kFileSave, "raw.ixo", ""},
        {CLoftaEdView::XYGraph, kFileSave, "xy.png", "\x89PNG"},
        {CLoftaEdView::SkewT, kFileSave, "skewt.jpg", "\xff\xd8\xff"},
        {CLoftaEdView::WMO, kFileSave, "wmo.txt", writtenMessage(view).substr(0, 20)},
        {CLoftaEdView::Raw, kFilePrint, "raw.pdf", "%PDF"},
        {CLoftaEdView::LevelsTab, kFilePrint, "levels.pdf", "%PDF"},
        {CLoftaEdView::WMO, kFilePrint, "wmo.pdf", "%PDF"},
        {CLoftaEdView::XYGraph, kFilePrint, "xy.pdf", "%PDF"},
        {CLoftaEdView::SkewT, kFilePrint, "skewt.pdf", "%PDF"},
    };
    std::set<std::string> names;
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        writeFile(path, std::string("old ") + c.name);
        ::chmod(path.c_str(), 0640);
        names.insert(c.name);
    }
    auto run = [&](const Case& c) {
        chooseTab(view, c.tab);
        DialogScript::clearMessages();
        const std::string path = dir + "/" + c.name;
        if (c.command == kFileSave)
            DialogScript::queueFilePath(path);
        else
            DialogScript::queuePrintFile(path);
        frame()->action(c.command)->trigger();
        QCoreApplication::processEvents();
    };
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        SCOPED_TRACE(path);
        {
            FileSizeLimit limit(100);
            run(c);
        }
        ASSERT_EQ(messages().size(), 1u);
        EXPECT_NE(messages()[0].find(path), std::string::npos) << messages()[0];
        EXPECT_NE(messages()[0].find("File too large"), std::string::npos) << messages()[0];
        EXPECT_EQ(readFile(path), std::string("old ") + c.name);
        EXPECT_EQ(modeOf(path), 0640u);
        EXPECT_EQ(entriesOf(dir), names);
    }
    for (const Case& c : cases) {
        const std::string path = dir + "/" + c.name;
        SCOPED_TRACE(path);
        run(c);
        EXPECT_TRUE(messages().empty()) << messages()[0];
        const std::string written = readFile(path);
        EXPECT_GT(written.size(), 100u);
        EXPECT_EQ(written.compare(0, c.start.size(), c.start), 0);
        EXPECT_EQ(modeOf(path), 0640u);
        EXPECT_EQ(entriesOf(dir), names);
    }
}

// Printed from the preview into a file (the preview's Print, once its
// print dialog has chosen the file): beyond the file size limit the old
// file stays as it was with nothing beside it and the box says why; then
// the print replaces it whole, keeping its mode.
TEST_F(SaveWholeOrNothingTest, PrintFromThePreviewIntoAFileIsWholeOrNothing)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const std::string dir = sandbox.workDir() + "/preview";
    std::filesystem::create_directories(dir);
    const std::string path = dir + "/wmo.pdf";
    writeFile(path, "old wmo.pdf");
    ::chmod(path.c_str(), 0640);
    chooseTab(view, CLoftaEdView::WMO);
    auto printFromPreview = [&]() {
        auto said = std::make_shared<std::string>();
        auto over = std::make_shared<bool>(false);
        DialogScript::disable();
        onNextModal<QPrintPreviewDialog>([path, over](QPrintPreviewDialog* preview) {
            if (*over) return;
            preview->printer()->setOutputFormat(QPrinter::PdfFormat);
            preview->printer()->setOutputFileName(QString::fromStdString(path));
            preview->findChild<QPrintPreviewWidget*>()->print();
            preview->accept();
        });
        onNextModal<MessageDialog>([said, over](MessageDialog* box) {
            if (*over) return;
            *said = box->findChild<QLabel*>("message")->text().toStdString();
            box->accept();
        });
        frame()->action(kFilePrintPreview)->trigger();
        *over = true;
        DialogScript::enable();
        return *said;
    };
    {
        FileSizeLimit limit(100);
        EXPECT_EQ(printFromPreview(), "Could not print into the file " + path + "\nFile too large");
    }
    EXPECT_EQ(readFile(path), "old wmo.pdf");
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesOf(dir), std::set<std::string>{"wmo.pdf"});

    EXPECT_EQ(printFromPreview(), "");
    EXPECT_EQ(readFile(path).compare(0, 4, "%PDF"), 0);
    EXPECT_EQ(modeOf(path), 0640u);
    EXPECT_EQ(entriesOf(dir), std::set<std::string>{"wmo.pdf"});
}

// The configuration file the program uses, chosen by its name or by a link
// for every kind of save: refused with the reason, the file byte for byte as
// it was.
TEST_F(SaveWholeOrNothingTest, NoSaveReplacesTheConfigurationFile)
{
    const std::string config = sandbox.configFile();
    const std::string dir = sandbox.workDir() + "/links";
    std::filesystem::create_directories(dir);
    for (const char* name : {"link.txt", "link.csv", "link.png", "link.pdf"})
        std::filesystem::create_symlink(config, dir + "/" + name);
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    const std::string before = readFile(config);
    expectRefused(view,
                  {
                      {CLoftaEdView::WMO, kFileSave, dir + "/link.txt", "Cannot create the file "},
                      {CLoftaEdView::Raw, kFileSave, dir + "/link.csv", "Could not write the file "},
                      {CLoftaEdView::XYGraph, kFileSave, dir + "/link.png", "Could not write the file "},
                      {CLoftaEdView::LevelsTab, kFilePrint, dir + "/link.pdf", "Could not print into the file "},
                  },
                  "It is the program's configuration file", config);
    EXPECT_EQ(readFile(config), before);
}

// A choice on the Comm page that cannot be written into the configuration
// file (beyond the file size limit) is said at once, with the reason; the
// close then tries the file again and, when it still cannot be written,
// asks whether to close without the settings: No keeps the window. Once
// the file can be written, the close saves the choice and the window goes.
TEST_F(SaveWholeOrNothingTest, ConfigurationThatCannotBeSavedIsSaidAndClosingAsks)
{
    constexpr int kFileClose = 57602;
    const std::string config = sandbox.configFile();
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    QPointer<CChildFrame> child = frame()->activeChild();
    chooseTab(view, CLoftaEdView::Comm);
    TabComm& comm = view->commPage();
    const bool wasJ = comm.button(TabComm::IdRadioJ)->isChecked();
    QAbstractButton* other = comm.button(wasJ ? TabComm::IdRadioH : TabComm::IdRadioJ);
    const std::string before = readFile(config);
    const std::string failure = "The configuration 'Default' could not be saved to " + config +
                                ": write: File too large.\nThe file is as it was before.";
    const std::string question = failure + "\nDo you want to close without the settings?" +
                                 "\n\nSounding: dropsonde_lofta.txt";
    {
        FileSizeLimit limit(1024);
        DialogScript::clearMessages();
        clickButton(other);
        QCoreApplication::processEvents();
        EXPECT_EQ(messages(), (std::vector<std::string>{"Saving configuration...", failure}));
        EXPECT_EQ(readFile(config), before);

        DialogScript::clearMessages();
        DialogScript::queueQueryAnswer(false);
        frame()->action(kFileClose)->trigger();
        flushDeletes();
        EXPECT_EQ(messages(), std::vector<std::string>{question});
        EXPECT_TRUE(child) << "No keeps the window";
    }
    ASSERT_TRUE(child);
    DialogScript::clearMessages();
    frame()->action(kFileClose)->trigger();
    flushDeletes();
    EXPECT_TRUE(messages().empty()) << messages().front();
    EXPECT_FALSE(child);
    const std::string after = readFile(config);
    EXPECT_NE(after, before);
    const std::string::size_type at = after.find("name=\"ACtype\"");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(after.substr(after.find("<current>", at) + 9, 8), wasJ ? "0.000000" : "1.000000");
}

}  // namespace
