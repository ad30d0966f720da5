// File Save on the WMO page of the shown window through the real Save As
// dialog, answered as a person answers it: the dialog offers the message
// file type and all files (none of the data pages' types), proposes the
// sounding's name, and a bare name typed gets the message's extension
// whichever of the two types is picked.

#include <QLabel>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "wmo/WMOMessage.h"

namespace {

constexpr int kFileSave = 57603;

class MessageSaveDialogTest : public ShownSounding {
protected:
    // What the dialog showed, and the text of a box of the program after
    // it (empty when none came).
    struct Shown : FileDialogSeen {
        std::string said;
    };

    // One File Save: picks the type steps entries down from the first and
    // types name into the dialog, then presses Save.
    Shown saveAs(int steps, const std::string& name)
    {
        auto seen = std::make_shared<FileDialogSeen>();
        auto said = std::make_shared<std::string>();
        auto over = std::make_shared<bool>(false);
        DialogScript::disable();
        saveThroughNextFileDialog(steps, name, nullptr, seen);
        onNextModal<MessageDialog>([said, over](MessageDialog* box) {
            if (*over) return;
            *said = box->findChild<QLabel*>("message")->text().toStdString();
            box->accept();
        });
        frame()->action(kFileSave)->trigger();
        *over = true;
        DialogScript::enable();
        return Shown{*seen, *said};
    }
};

TEST_F(MessageSaveDialogTest, OffersTheMessageTypeAndGivesItsExtension)
{
    const std::string dir = sandbox.workDir() + "/messages";
    std::filesystem::create_directories(dir);
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    view->document()->configSet()->option("WmoSaveDir")->setString(dir);
    chooseTab(view, CLoftaEdView::WMO);

    struct Case {
        int steps;   // 0 the message type, 1 all files
        const char* typed;
        const char* file;
    };
    const Case cases[] = {{0, "typed", "typed.txt"}, {1, "all", "all.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const Shown shown = saveAs(c.steps, c.typed);
        EXPECT_EQ(shown.title, "Specify the file for saving the WMO message");
        EXPECT_EQ(shown.filters,
                  (std::vector<std::string>{"TEMPDROP messages(*.txt)", "All files(*.*)"}));
        EXPECT_EQ(shown.types, shown.filters);
        EXPECT_EQ(shown.suffix, "txt");
        EXPECT_EQ(shown.proposed, "dropsonde_lofta");
        EXPECT_EQ(shown.said, "");
        ASSERT_TRUE(std::filesystem::exists(dir + "/" + c.file));
        EXPECT_EQ(readFile(dir + "/" + c.file), writtenMessage(view));
    }
    // Only the two files, each under the message's extension.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        ++files;
        EXPECT_EQ(entry.path().extension(), ".txt") << entry.path();
    }
    EXPECT_EQ(files, 2);

    // A data page's type typed is none the message is written as.
    const Shown refused = saveAs(0, "data.cls");
    EXPECT_EQ(refused.said, 
              "Don't know how to create a file of type .cls\nThe WMO message is saved as "
              "TEMPDROP messages (*.txt): a name ending in .txt, or one without an extension.");
    EXPECT_FALSE(std::filesystem::exists(dir + "/data.cls"));
    // An extension of the message's own sort is none either; the box says
    // which the Save takes.
    const Shown wmo = saveAs(0, "message.wmo");
    EXPECT_EQ(wmo.said, "Don't know how to create a file of type .wmo\nThe WMO message is saved as "
                        "TEMPDROP messages (*.txt): a name ending in .txt, or one without an "
                        "extension.");
    EXPECT_FALSE(std::filesystem::exists(dir + "/message.wmo"));
}

}  // namespace
