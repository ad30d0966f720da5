// The Save As dialog's rules and the directory helper.

#include "export/OpenSoundingFiles.h"
#include "export/PathHelpers.h"
#include "export/SaveFileDialog.h"
#include "ExportTestSupport.h"
#include "output/OutputKinds.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The data pages' filters, as the table of outputs makes them.
const std::vector<std::string> dataFilters = OutputKinds::saveFilters();

}  // namespace

TEST(DirectoryOf, CutsAtTheLastSeparatorOfEitherKind)
{
    struct Case {
        std::string path;
        std::string dir;
    };
    const std::vector<Case> cases = {
        {"/data/run1/sonde.cls", "/data/run1"},
        {"C:\\data\\sonde.cls", "C:\\data"},
        {"/data\\mixed/x\\sonde.cls", "/data\\mixed/x"},
        {"/data/dir\\sonde.cls", "/data/dir"},
        {"sonde.cls", "sonde.cls"},
        {"", ""},
        {"/data/", "/data"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(directoryOf(c.path), c.dir) << c.path;
    }
}

TEST(SaveFileDialogRules, InitialNameIsTheBareBaseName)
{
    struct Case {
        std::string defaultName;
        std::string initial;
    };
    const std::vector<Case> cases = {
        // The QC page appends "QC" to the sounding path.
        {"/data/flight.7/D20230101_120000.txtQC", "D20230101_120000"},
        {"C:\\data\\sonde.txt", "sonde"},
        {"sonde.txt", "sonde"},
        {"sonde", "sonde"},
        {"/data.d/sonde", "sonde"},
        {".hidden", ".hidden"},
        {"/data/a.b.c", "a.b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveFileDialog::initialName(c.defaultName), c.initial) << c.defaultName;
    }
}

TEST(SaveFileDialogRules, FilterTextAndDialogFilters)
{
    EXPECT_EQ(SaveFileDialog::filterText({"PNG (*.png)", "*.png", "All files", "*.*"}),
              "PNG (*.png)|*.png|All files|*.*||");
    EXPECT_EQ(SaveFileDialog::filterText({}), "|");
    const std::vector<std::string> qt =
        SaveFileDialog::nameFilters({"CLASS(*.cls)", "*.cls", "All files", "*.*"});
    ASSERT_EQ(qt.size(), 2u);
    EXPECT_EQ(qt[0], "CLASS(*.cls)");
    EXPECT_EQ(qt[1], "All files (*.*)");
}

class SaveFileDialogTest : public ScriptedTest {};

TEST_F(SaveFileDialogTest, QueuedPathGivesItsPiecesAndFilterIndex)
{
    struct Case {
        std::string path;
        std::string directory;
        std::string fileName;
        std::string extension;
        int filter;
    };
    std::vector<Case> cases;
    // Each saved row's extension gives the row's filter.
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    ASSERT_GE(saved.size(), 4u);
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const std::string ext = saved[i]->extension + 1;
        cases.push_back({"/tmp/out/sonde." + ext, "/tmp/out", "sonde." + ext, ext,
                         static_cast<int>(i)});
    }
    cases.insert(cases.end(), {
        // The comparison is exact: case matters.
        {"/tmp/out/sonde.CLS", "/tmp/out", "sonde.CLS", "CLS", -1},
        {"/tmp/out/sonde.txt", "/tmp/out", "sonde.txt", "txt", -1},
        {"/tmp/out/sonde", "/tmp/out", "sonde", "", -1},
        {"/tmp/out.d/sonde", "/tmp/out.d", "sonde", "", -1},
        {"/sonde.cls", "/", "sonde.cls", "cls", 0},
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DialogScript::queueFilePath(c.path);
        SaveFileDialog dialog("/tmp", "x.txt", dataFilters, ".cls", "Save");
        ASSERT_TRUE(dialog.accepted());
        EXPECT_EQ(dialog.path(), c.path);
        EXPECT_EQ(dialog.directory(), c.directory);
        EXPECT_EQ(dialog.fileName(), c.fileName);
        EXPECT_EQ(dialog.extension(), c.extension);
        EXPECT_EQ(dialog.filterIndex(), c.filter);
    }
}

// "All files" follows the saved rows' pairs.
TEST_F(SaveFileDialogTest, PatternAfterTheSavedRowsIsFound)
{
    DialogScript::queueFilePath("/tmp/x.*");
    SaveFileDialog dialog("/tmp", "x", dataFilters, ".cls", "Save");
    EXPECT_EQ(dialog.filterIndex(), static_cast<int>(OutputKinds::saved().size()));
}

TEST_F(SaveFileDialogTest, NoOrEmptyQueuedPathIsACancel)
{
    {
        SaveFileDialog dialog("/tmp", "x.txt", dataFilters, ".cls", "Save");
        EXPECT_FALSE(dialog.accepted());
        EXPECT_TRUE(dialog.path().empty());
        EXPECT_TRUE(dialog.directory().empty());
        EXPECT_EQ(dialog.filterIndex(), -1);
    }
    DialogScript::queueFilePath("");
    SaveFileDialog dialog("/tmp", "x.txt", dataFilters, ".cls", "Save");
    EXPECT_FALSE(dialog.accepted());
    EXPECT_TRUE(dialog.fileName().empty());
}

// The name proposed in a directory: the initial name, unless with the
// default extension it is the file of an open sounding (by device and
// inode: also a hard link to it); then the first of name_1 .. name_9 that
// is not one.
TEST(SaveFileDialogRules, ProposedNameIsNeverAnOpenSoundingsFile)
{
    ScratchDir dir;
    const std::string sounding = dir.file("sonde.txt");
    writeFile(sounding, "sounding data\n");
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "sonde", "txt"), "sonde");

    OpenSoundingFiles::add(sounding);
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "sonde", "txt"), "sonde_1");
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "sonde", "csv"), "sonde");
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path() + "/.", "sonde", "txt"), "sonde_1");
    std::filesystem::create_hard_link(sounding, dir.file("sonde_1.txt"));
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "sonde", "txt"), "sonde_2");
    // An existing file that is not the sounding's is proposed as before
    // (the dialog asks before replacing it).
    writeFile(dir.file("other.txt"), "x");
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "other", "txt"), "other");

    OpenSoundingFiles::remove(sounding);
    EXPECT_EQ(SaveFileDialog::proposedName(dir.path(), "sonde", "txt"), "sonde");
}
