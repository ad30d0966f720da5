// File Save of a data page through the real Save As dialog, answered as a
// person answers it: a file type picked in the type box with the arrow key,
// a bare name typed, the Save button pressed.

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>

#include "../support/FileText.h"
#include "../support/ModalDriver.h"
#include "../support/TestEnvironment.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "output/OutputKinds.h"
#include "PageFixture.h"
#include "pages/TabRawGrid.h"

namespace {

class SaveDialogTest : public PageFixture {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        home_ = workDir() + "/home";
        std::filesystem::create_directories(home_);
        env_.set("HOME", home_);
        open(dropsonde());
        raw_ = std::make_unique<TabRawGrid>();
        raw_->setDocument(doc_.get());
        ASSERT_TRUE(raw_->create(host()));
        host()->show();
        DialogScript::disable();
    }
    void destroyPages() override { raw_.reset(); }

    // Runs the page's save; in the dialog picks the type steps entries down
    // from the first and types name. The directory the dialog opened at.
    std::string saveAs(int steps, const std::string& name)
    {
        std::string openedAt;
        saveThroughNextFileDialog(steps, name, &openedAt);
        raw_->save();
        return openedAt;
    }

    std::string home_;
    TestEnvironment env_;
    std::unique_ptr<TabRawGrid> raw_;
};

// Picking a type and typing a name without an extension writes a file of
// that type with its extension; the dialog first opens in the home
// directory, since the stored default directory "C:\" is none here.
TEST_F(SaveDialogTest, TheTypePickedGivesTheFileAndItsExtension)
{
    ConfigOption* dir = doc_->configSet()->option("RawSaveDir");
    ASSERT_EQ(dir->stringValue(), "C:\\");
    struct Case {
        int steps;
        const char* file;
        const char* start;   // how the file begins
    };
    const Case cases[] = {{1, "filtertest.nc", "CDF"},
                          {0, "filtertest.cls", "Data Type:"},
                          {2, "filtertest.csv", ""},
                          {3, "filtertest.ixo", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string openedAt = saveAs(c.steps, "filtertest");
        EXPECT_EQ(openedAt, home_);
        const std::string path = home_ + "/" + c.file;
        ASSERT_TRUE(std::filesystem::exists(path));
        EXPECT_EQ(readFile(path).compare(0, std::string(c.start).size(), c.start), 0);
        EXPECT_EQ(dir->stringValue(), home_);
        std::filesystem::remove(path);
    }
    // Only the picked types were written, each under its own extension.
    for (const auto& entry : std::filesystem::directory_iterator(home_))
        EXPECT_EQ(entry.path().filename().string().rfind("filtertest", 0), std::string::npos)
            << entry.path();
}

// "All files" keeps the default extension for a bare name; a typed
// extension stays as typed. "All files" comes after the table's saved
// outputs, and the default extension is the first of them.
TEST_F(SaveDialogTest, AllFilesAndTypedExtensions)
{
    const std::vector<const OutputKind*> saved = OutputKinds::saved();
    ASSERT_FALSE(saved.empty());
    saveAs(static_cast<int>(saved.size()), "allfiles");
    EXPECT_TRUE(std::filesystem::exists(home_ + "/allfiles" + saved.front()->extension));
    saveAs(1, "typed.csv");
    EXPECT_TRUE(std::filesystem::exists(home_ + "/typed.csv"));
    EXPECT_FALSE(std::filesystem::exists(home_ + "/typed.csv.nc"));
}

}  // namespace
