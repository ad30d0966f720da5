// Where the real Open and Save dialogs of the shown window start, opened
// with File > Open and File > Save on every page that saves: a remembered
// directory that does not exist here (the built-in "C:\" of another
// system) is neither the start directory nor put into the file name; the
// dialog starts in the home directory and, cancelled, leaves the
// remembered value as it was. A remembered directory that exists is where
// the dialog starts.

#include <QFileDialog>
#include <QLineEdit>

#include <filesystem>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "doc/CLoftaEdDoc.h"

namespace {

constexpr int kFileOpen = 57601;
constexpr int kFileSave = 57603;

struct Seen {
    bool asked = false;
    std::string directory;
    std::string name;
};

class DialogDirectoryTest : public ShownSounding {
protected:
    void SetUp() override
    {
        ShownSounding::SetUp();
        home_ = sandbox.workDir() + "/home";
        std::filesystem::create_directories(home_);
        sandbox.env.set("HOME", home_);
    }

    // The command run with the real dialog, which is looked at and
    // cancelled with Esc.
    Seen runCancelled(int command)
    {
        Seen seen;
        DialogScript::disable();
        onNextModal<QFileDialog>([&seen](QFileDialog* dialog) {
            seen.asked = true;
            seen.directory = dialog->directory().absolutePath().toStdString();
            if (auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit"))
                seen.name = edit->text().toStdString();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
        frame()->action(command)->trigger();
        QCoreApplication::processEvents();
        DialogScript::enable();
        return seen;
    }

    // How many of the six directory options the file still holds as "C:\".
    int storedAsShipped() const
    {
        const std::string text = readFile(sandbox.configFile());
        int n = 0;
        for (std::string::size_type at = text.find("<current>C:\\</current>");
             at != std::string::npos; at = text.find("<current>C:\\</current>", at + 1))
            ++n;
        return n;
    }

    std::string home_;
};

TEST_F(DialogDirectoryTest, OpenStartsAtHomeWhenTheStoredDirectoryIsNotHere)
{
    ASSERT_EQ(storedAsShipped(), 6);
    start();
    frame()->show();
    const Seen seen = runCancelled(kFileOpen);
    ASSERT_TRUE(seen.asked);
    EXPECT_EQ(seen.directory, home_);
    EXPECT_EQ(seen.name.find("C:"), std::string::npos) << seen.name;
    EXPECT_EQ(storedAsShipped(), 6);

    // A directory that exists here is where the dialog starts.
    std::string text = readFile(sandbox.configFile());
    const std::string shipped = "<current>C:\\</current>";
    text.replace(text.find(shipped, text.find("name=\"DataDir\"")), shipped.size(),
                 "<current>" + examples() + "</current>");
    writeFile(sandbox.configFile(), text);
    const Seen there = runCancelled(kFileOpen);
    ASSERT_TRUE(there.asked);
    EXPECT_EQ(there.directory, std::filesystem::canonical(examples()).string());
}

TEST_F(DialogDirectoryTest, SaveStartsAtHomeWhenTheStoredDirectoryIsNotHere)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    struct Page {
        int tab;
        const char* option;
    };
    const Page pages[] = {{CLoftaEdView::Raw, "RawSaveDir"},
                          {CLoftaEdView::QC, "QCSaveDir"},
                          {CLoftaEdView::XYGraph, "XYPlotSaveDir"},
                          {CLoftaEdView::SkewT, "SkewTPlotSaveDir"},
                          {CLoftaEdView::WMO, "WmoSaveDir"}};
    ConfigSet* set = view->document()->configSet();
    const int shipped = storedAsShipped();   // DataDir now names the sounding's directory
    ASSERT_EQ(shipped, 5);
    for (const Page& p : pages) {
        SCOPED_TRACE(p.option);
        chooseTab(view, p.tab);
        const Seen seen = runCancelled(kFileSave);
        ASSERT_TRUE(seen.asked);
        EXPECT_EQ(seen.directory, home_);
        EXPECT_FALSE(seen.name.empty());
        EXPECT_EQ(seen.name.find("C:"), std::string::npos) << seen.name;
        EXPECT_EQ(set->option(p.option)->stringValue(), "C:\\");
        EXPECT_EQ(storedAsShipped(), shipped);
    }

    // A directory that exists here is where the dialog starts.
    chooseTab(view, CLoftaEdView::WMO);
    set->option("WmoSaveDir")->setString(sandbox.workDir());
    const Seen there = runCancelled(kFileSave);
    ASSERT_TRUE(there.asked);
    EXPECT_EQ(there.directory, std::filesystem::canonical(sandbox.workDir()).string());
}

}  // namespace
