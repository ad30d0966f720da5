// The WMO page over a processed dropsonde: fill, commands, printout and
// save (e-mail in TabWMOGridMailTest).

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QThread>

#include <sstream>
#include <sys/stat.h>

#include "doc/CLoftaEdDoc.h"
#include "controls/ColorStatic.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/GridControl.h"
#include "MessageTestSupport.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"
#include "message/TabWMOGrid.h"
#include "doc/ViewCommands.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOSection.h"
#include "message/WMOMessageText.h"
#include "WMOGridPageFixture.h"

namespace {

// Counts the print and save commands the page forwards to the document's view, so a test can check
// how many times each was called; recomputeAll and reloadCheckBoxes do nothing.
class CountingView : public ViewCommands {
public:
    void filePrint() override { ++prints; }
    void fileSave() override { ++saves; }
    void recomputeAll() override {}
    void reloadCheckBoxes() override {}
    int prints = 0;
    int saves = 0;
};

}  // namespace

// Builds on WMOGridPageFixture, which supplies page_, doc_ and sandbox_. dir_ is a temporary
// directory that holds the files the save tests write, and it is removed along with the fixture.
class TabWMOGridTest : public WMOGridPageFixture {
protected:
    void SetUp() override {
        WMOGridPageFixture::SetUp();
        // Clears the boxes the fixture raised while it set up, so each test sees only the messages
        // its own steps cause.
        DialogScript::clearMessages();
    }
    // Dereferences the document's message without a check, so the fixture must already have coded
    // one.
    WMOMessage& message() { return *doc_->wmoMessage(); }
    // The page's edit commands (onDelete, onModify, onInsertBefore/After, onRestore) act on the
    // grid's current cell, so every edit step in these tests is preceded by select.
    void select(int row, int col) {
        page_.grid()->setRow(row);
        page_.grid()->setCol(col);
    }
    // A cell showing an original group.
    void selectOriginal(int& row, int& col) {
        // Walks the cells in layout order and takes the first one whose group is in section 2 and
        // is neither inserted nor edited. The row and column are returned through the
        // out-parameters so that a later step can come back to the same cell.
        for (const auto& c : page_.layout().cells()) {
            const WMOGroup& g = *WMOGridLayout::groupOf(message(), c.entry);
            if (!g.isInserted() && !g.isEdited() &&
                WMOGridLayout::sectionOf(message(), c.entry)->number() == 2) {
                row = c.row;
                col = c.col;
                select(row, col);
                return;
            }
        }
        FAIL() << "no original group";
    }
    // Returns the text the grid shows, in its padded form (for example "NEW01 "), not the group's
    // raw text.
    std::string cellOf(int row, int col) { return page_.grid()->textMatrix(row, col); }
    std::string tempDir() const { return dir_.path().toStdString(); }

    QTemporaryDir dir_;
};

// The grid mirrors the layout cell for cell over 11 columns (0..10). The original count comes from
// the run's wmoEntryCount, and the modified count starts at 0.
TEST_F(TabWMOGridTest, FillShowsTheLayoutAndCounts) {
    const WMOGridLayout& layout = page_.layout();
    ASSERT_GT(layout.rows(), 1);
    EXPECT_EQ(page_.grid()->rows(), layout.rows());
    EXPECT_EQ(page_.grid()->cols(), 11);
    for (const auto& c : layout.cells()) EXPECT_EQ(cellOf(c.row, c.col), c.text);
    // The end group sits in the last column.
    const auto& last = layout.cells().back();
    // The end group "=" is right-aligned in five characters and followed by a blank, which gives "
    // = ".
    EXPECT_EQ(last.col, 10);
    EXPECT_EQ(last.text, "    = ");
    EXPECT_EQ(page_.originalLabel()->text().toStdString(),
              "original groups:" + std::to_string(doc_->processingRun()->wmoEntryCount()));
    EXPECT_EQ(page_.modifiedLabel()->text().toStdString(), "modified groups:0");
    EXPECT_EQ(page_.titleLabel()->text().toStdString(), doc_->processingRun()->title());
    EXPECT_EQ(page_.printTitle(), "WMO " + doc_->processingRun()->title());
    EXPECT_EQ(page_.titleLabel()->background(), 0x00FFFFu);
}

// Only deleted originals raise deletedGroups, while countEditedGroups also counts the inserted and
// edited groups that are still in the message.
TEST_F(TabWMOGridTest, DeleteCountsOriginalsAndRecomputeResets) {
    const int groups = message().groupCount();
    int row, col;
    selectOriginal(row, col);
    page_.onDelete();
    EXPECT_EQ(page_.deletedGroups(), 1);
    EXPECT_EQ(message().groupCount(), groups - 1);
    EXPECT_EQ(page_.modifiedLabel()->text().toStdString(), "modified groups:1");

    // Insert a group, then delete it again: the count stays.
    select(row, col);
    DialogScript::queueEditText("NEW01");
    page_.onInsertBefore();
    // One deleted original plus the one inserted group gives 2.
    EXPECT_EQ(page_.countEditedGroups(), 2);
    EXPECT_EQ(cellOf(row, col), "NEW01 ");
    EXPECT_EQ(page_.grid()->cellTextColor(row, col), 0x00FF00u);
    // The new group takes the selected cell and pushes the original to the right, while the cursor
    // stays on the new group.
    EXPECT_EQ(page_.grid()->row(), row);   // the same cell stays current
    // Deleting an inserted group is not counted, so deletedGroups stays at 1 and the group count
    // drops back to groups - 1.
    page_.onDelete();
    EXPECT_EQ(page_.deletedGroups(), 1);
    EXPECT_EQ(message().groupCount(), groups - 1);

    // Modify an original: red, counted; Restore: black, not counted.
    selectOriginal(row, col);
    DialogScript::queueEditText("MOD01");
    page_.onModify();
    EXPECT_EQ(cellOf(row, col), "MOD01 ");
    EXPECT_EQ(page_.grid()->cellTextColor(row, col), 0x0000FFu);
    // The insertion is gone, so the 2 here is one deletion plus the one edited original.
    EXPECT_EQ(page_.countEditedGroups(), 2);
    page_.onRestore();
    EXPECT_EQ(page_.grid()->cellTextColor(row, col), 0x000000u);
    // Restore clears the edited flag, which leaves only the deletion.
    EXPECT_EQ(page_.countEditedGroups(), 1);

    // Refills without a new message keep the count; coding again resets it.
    page_.refresh();
    EXPECT_EQ(page_.deletedGroups(), 1);
    // Only a fresh coding of the message makes the next refresh reset both counts.
    doc_->process();
    page_.refresh();
    EXPECT_EQ(page_.deletedGroups(), 0);
    EXPECT_EQ(page_.countEditedGroups(), 0);
    EXPECT_EQ(page_.modifiedLabel()->text().toStdString(), "modified groups:0");
}

TEST_F(TabWMOGridTest, InsertOnAnEmptyCellGoesAfterTheGroupToItsLeft) {
    // A row whose last cells are empty.
    const WMOGridLayout& layout = page_.layout();
    // Takes the first row whose last filled cell among columns 0..9 lies before column 9 and whose
    // column 10 is empty. Column 9 is then empty with a group somewhere to its left, and the row
    // cannot be the end group's row.
    int row = -1, lastCol = -1;
    for (int r = 0; r < layout.rows() && row < 0; ++r) {
        int last = -1;
        for (int c = 0; c < 10; ++c)
            if (!layout.entry(r, c).empty()) last = c;
        if (last >= 0 && last < 9 && layout.entry(r, 10).empty()) {
            row = r;
            lastCol = last;
        }
    }
    ASSERT_GE(row, 0);
    const WMOGridLayout::Entry left = layout.entry(row, lastCol);
    const std::string leftText = WMOGridLayout::groupOf(message(), left)->text();
    // On an empty cell, both insert commands place the new group right after the nearest group to
    // its left, not in column 9 itself.
    select(row, 9);
    DialogScript::queueEditText("AFT01");
    page_.onInsertAfter();
    select(row, 9);
    DialogScript::queueEditText("BEF01");
    page_.onInsertBefore();
    // Each went right after the group left of the empty cell (for the
    // second, that group is the first insertion).
    EXPECT_EQ(cellOf(row, lastCol), leftText.size() < 5 ? std::string(5 - leftText.size(), ' ') +
                                                              leftText + " "
                                                        : leftText + " ");
    EXPECT_EQ(cellOf(row, lastCol + 1), "AFT01 ");
    EXPECT_EQ(cellOf(row, lastCol + 2), "BEF01 ");
}

TEST_F(TabWMOGridTest, EmptyRowPrefixDoesNothing) {
    // Fill the row of the end group so that "=" stands alone: find the
    // end group's row, delete everything left of it in that row.
    const WMOGridLayout* layout = &page_.layout();
    // Deletes the first filled cell among columns 0..9 of the end group's row until none is left.
    // The end row is read again after each deletion because rebuilding the layout can move the end
    // group to another row.
    int endRow = layout->cells().back().row;
    while (true) {
        int first = -1;
        for (int c = 0; c < 10; ++c)
            if (!page_.layout().entry(endRow, c).empty()) {
                first = c;
                break;
            }
        if (first < 0) break;
        select(endRow, first);
        page_.onDelete();
        endRow = page_.layout().cells().back().row;
    }
    ASSERT_TRUE(page_.layout().entry(endRow, 3).empty());
    const int groups = message().groupCount();
    const std::vector<std::string> before = message().lines();
    // Column 3 now has no group to its left on this row, so all five commands must leave both the
    // group count and the text unchanged.
    select(endRow, 3);
    DialogScript::queueEditText("XXXXX");
    page_.onInsertBefore();
    DialogScript::queueEditText("XXXXX");
    page_.onInsertAfter();
    DialogScript::queueEditText("XXXXX");
    page_.onModify();
    page_.onDelete();
    page_.onRestore();
    EXPECT_EQ(message().groupCount(), groups);
    EXPECT_EQ(message().lines(), before);
}

TEST_F(TabWMOGridTest, PrintPagesCarryCountsTitleAndFooter) {
    int row, col;
    selectOriginal(row, col);
    page_.onDelete();
    std::unique_ptr<PrintPageList> pages(page_.printPages());
    ASSERT_TRUE(pages);
    ASSERT_GE(pages->size(), 1);
    const PrintPage& first = *pages->pages[0];
    ASSERT_GE(first.lines.size(), 3u);
    // The header counts the run's original groups and the single deletion made above.
    EXPECT_EQ(first.lines[0], std::to_string(doc_->processingRun()->wmoEntryCount()) +
                                  " orginal groups in message; 1 groups were deleted, inserted or "
                                  "modified");
    EXPECT_EQ(first.lines[1], "     ");
    // After the count line and a line of five blanks, the printout continues with the message's
    // own lines, starting with the first.
    EXPECT_EQ(first.lines[2], message().lines()[0]);
    for (PrintPage* p : pages->pages) {
        EXPECT_EQ(p->title(), "WMO " + doc_->processingRun()->title());
        EXPECT_EQ(p->footer().rfind("Tresk V", 0), 0u) << p->footer();
    }
}

// One click of button 1044 and two of button 1046 must show up as one filePrint and two fileSave
// calls on the attached view.
TEST_F(TabWMOGridTest, PrintAndSaveButtonsGoToTheView) {
    CountingView view;
    doc_->setView(&view);
    page_.button(1044)->click();
    page_.button(1046)->click();
    page_.button(1046)->click();
    EXPECT_EQ(view.prints, 1);
    EXPECT_EQ(view.saves, 2);
    // Detaches the local view before it goes out of scope, so the document is not left holding a
    // pointer to it.
    doc_->setView(nullptr);
}

TEST_F(TabWMOGridTest, SaveRefusesOtherTypes) {
    ConfigSet* set = doc_->configSet();
    const std::string dat = tempDir() + "/message.dat";
    DialogScript::queueFilePath(dat);
    EXPECT_FALSE(page_.save(set));
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    EXPECT_EQ(DialogScript::messages()[0], 
              "Don't know how to create a file of type .dat\nThe WMO message is saved as "
              "TEMPDROP messages (*.txt): a name ending in .txt, or one without an extension.");
    struct stat st;
    // The refusal happens before anything is written: stat must fail on the .dat path.
    EXPECT_NE(::stat(dat.c_str(), &st), 0);
    // Cancelled: false, nothing shown.
    DialogScript::clearMessages();
    EXPECT_FALSE(page_.save(set));
    EXPECT_TRUE(DialogScript::messages().empty());
}

TEST_F(TabWMOGridTest, SaveWritesTheMessageAndStoresTheDirectory) {
    ConfigSet* set = doc_->configSet();
    // Runs once with TempAppendNNNN off and once with it on. Each time the file must match what
    // message().write produces for that setting, and WmoSaveDir must become the directory of the
    // chosen path.
    for (bool nnnn : {false, true}) {
        set->option("TempAppendNNNN")->setNumeric(nnnn ? 1 : 0);
        const std::string path = tempDir() + (nnnn ? "/with.txt" : "/plain.txt");
        DialogScript::queueFilePath(path);
        EXPECT_TRUE(page_.save(set));
        std::ostringstream want;
        message().write(want, nnnn);
        EXPECT_EQ(readFile(path), want.str());
        // The saved text ends in "NNNN" exactly when the option is set.
        EXPECT_EQ(want.str().size() >= 4 && want.str().substr(want.str().size() - 4) == "NNNN",
                  nnnn);
        EXPECT_EQ(set->option("WmoSaveDir")->stringValue(), tempDir());
    }
    // The directory was saved into the configuration file at once.
    EXPECT_NE(readFile(sandbox_->configFile()).find(tempDir()), std::string::npos);
}

TEST_F(TabWMOGridTest, SaveIntoAMissingDirectoryIsReported) {
    const std::string path = tempDir() + "/no/such/dir/m.txt";
    DialogScript::queueFilePath(path);
    EXPECT_FALSE(page_.save(doc_->configSet()));
    ASSERT_EQ(DialogScript::messages().size(), 1u);
    // The box gives the full path and then the system's reason on its own line, and save returns
    // false.
    EXPECT_EQ(DialogScript::messages()[0],
              "Cannot create the file " + path + "\nNo such file or directory");
}

// A message without a heading leaves the subject ending after "message ". The body is only the
// "NNNN" line when it is asked for, and empty otherwise.
TEST(WMOMessageText, SubjectWithoutHeadingAndBody) {
    WMOMessage empty;
    EXPECT_EQ(WMOMessageText::mailSubject(empty), "TRESK generated WMO message ");
    EXPECT_EQ(WMOMessageText::mailBody(empty, true), "NNNN\n");
    EXPECT_EQ(WMOMessageText::mailBody(empty, false), "");
}
