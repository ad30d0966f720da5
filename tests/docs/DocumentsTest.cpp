// The installed user manual and read-me: present where the Help commands
// look, complete (pages, file kinds, every standard option with the
// code's default) and opened through the desktop by the Help menu.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../app/AppFixture.h"
#include "config/StandardConfigSet.h"
#include "input/InputKinds.h"
#include "output/OutputKinds.h"
#include "InstalledDocuments.h"

namespace fs = std::filesystem;

namespace {

const InstalledDocuments& docs()
{
    return InstalledDocuments::get();
}

// The lines of a text without their leading blanks and page breaks.
std::vector<std::string> trimmedLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const std::string::size_type start = line.find_first_not_of(" \f\t");
        lines.push_back(start == std::string::npos ? std::string() : line.substr(start));
    }
    return lines;
}

bool startsWithPdf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    char head[5] = {};
    in.read(head, 5);
    return in && std::string(head, 5) == "%PDF-";
}

TEST(InstalledDocuments, BothUnderShareTreskDocs)
{
    ASSERT_TRUE(docs().installed) << docs().installLog;
    for (const std::string& name : {InstalledDocuments::manualName(), InstalledDocuments::readmeName()}) {
        const std::string path = docs().docsDir + "/" + name;
        EXPECT_TRUE(startsWithPdf(path)) << path;
    }
    EXPECT_FALSE(docs().manualText.empty());
    EXPECT_FALSE(docs().readmeText.empty());
}

TEST(InstalledDocuments, BuildTreeKeepsThemBesideTheProgramAsInstalled)
{
    // The Help commands also look in <program dir>/../share/tresk.
    const fs::path programDir = fs::path(TRESK_PATH).parent_path();
    for (const std::string& name : {InstalledDocuments::manualName(), InstalledDocuments::readmeName()})
        EXPECT_TRUE(startsWithPdf((programDir / ".." / "share/tresk/Docs" / name).string())) << name;
}

TEST(InstalledDocuments, ManualNamesEveryPageAndFileKind)
{
    const std::string& text = docs().manualText;
    ASSERT_FALSE(text.empty());
    // Each as a heading or the first cell of a table row: at the start of
    // a line.
    // The pages, the kinds of the table of input kinds and the data files
    // of the table of outputs.
    const std::vector<std::string> lines = trimmedLines(text);
    std::vector<std::string> names = {"Main", "Raw",  "QC",   "XY Graph", "Skew-T",
                                      "Levels", "WMO", "Comm", "Summary",  "127"};
    for (const InputKind& kind : InputKinds::keyed()) names.push_back(kind.name);
    names.push_back(InputKinds::fallback().name);
    for (const OutputKind& kind : OutputKinds::all())
        if (kind.isDataFile()) names.push_back(kind.name);
    ASSERT_GE(names.size(), 20u);
    for (const std::string& name : names) {
        bool found = false;
        for (const std::string& line : lines)
            found = found || line.rfind(name, 0) == 0;
        EXPECT_TRUE(found) << name;
    }
    for (const char* needle : {"TreskQC [-i|--input", "TEMP DROP", "XXAA", "TTAA", "31313",
                               "62626", "Help", "File > Open"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

TEST(InstalledDocuments, ManualOptionTableHasEveryOptionWithTheCodesDefault)
{
    const std::string& text = docs().manualText;
    ASSERT_FALSE(text.empty());
    // One table row a line: the name first, the default next; the table
    // is the part between its heading and the next section.
    const std::string::size_type from = text.find("Standard processing options");
    const std::string::size_type to = text.find("TreskQC, the console program", from);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    std::vector<std::string> firstWords, secondWords;
    for (const std::string& line : trimmedLines(text.substr(from, to - from))) {
        std::istringstream words(line);
        std::string a, b;
        words >> a >> b;
        firstWords.push_back(a);
        secondWords.push_back(b);
    }
    const StandardConfigSet::Definition* defs = StandardConfigSet::definitions();
    int checked = 0;
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i) {
        const StandardConfigSet::Definition& d = defs[i];
        int row = -1;
        for (size_t r = 0; r < firstWords.size(); ++r) {
            if (firstWords[r] == d.name) {
                EXPECT_EQ(row, -1) << d.name << " has two rows";
                row = static_cast<int>(r);
            }
        }
        ASSERT_NE(row, -1) << d.name << " is not in the option table";
        const std::string& shown = secondWords[row];
        if (d.numeric) {
            char* end = nullptr;
            const double value = std::strtod(shown.c_str(), &end);
            EXPECT_TRUE(end && *end == '\0' && !shown.empty()) << d.name << ": " << shown;
            EXPECT_DOUBLE_EQ(value, d.defaultValue) << d.name;
        } else {
            const std::string expected =
                d.defaultText && *d.defaultText ? d.defaultText : "(empty)";
            EXPECT_EQ(shown, expected) << d.name;
        }
        ++checked;
    }
    EXPECT_EQ(checked, 76);
}

TEST(InstalledDocuments, ReadMeTellsInstallFirstRunConfigurationNewsAndLimits)
{
    const std::string& text = docs().readmeText;
    ASSERT_FALSE(text.empty());
    for (const char* needle : {"cmake --install", "scripts/run-example.sh", "dropsonde_lofta.txt",
                               "TRESKCONFIG", "What is new in this version",
                               "What the system does not do"})
        EXPECT_NE(text.find(needle), std::string::npos) << needle;
}

// The Help menu of a program that uses the installed files, with a
// stand-in desktop opener first on the PATH that records what it is given.
class HelpCommandsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        bin_ = sandbox.workDir() + "/bin";
        log_ = sandbox.workDir() + "/opened.txt";
        fs::create_directories(bin_);
        const std::string opener = bin_ + "/xdg-open";
        writeFile(opener, "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '" + log_ + "'\n");
        fs::permissions(opener, fs::perms::owner_all);
        const char* path = std::getenv("PATH");
        sandbox.env.set("PATH", bin_ + ":" + (path ? path : ""));
    }

    // Triggers the Help menu entry with that text; true when no message box
    // came up (one that does is closed at once).
    bool trigger(const QString& text)
    {
        QAction* found = nullptr;
        for (QAction* a : application->mainFrame()->findChildren<QAction*>())
            if (a->text() == text) found = a;
        EXPECT_NE(found, nullptr) << text.toStdString();
        if (!found) return false;
        bool boxShown = false;
        QTimer::singleShot(0, [&boxShown] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                boxShown = true;
                w->close();
            }
        });
        found->trigger();
        QCoreApplication::processEvents();
        return !boxShown;
    }

    // The lines the opener wrote, once there are n of them.
    std::vector<std::string> opened(size_t n)
    {
        std::vector<std::string> lines;
        for (int i = 0; i < 600 && lines.size() < n; ++i) {
            QThread::msleep(50);
            lines.clear();
            std::ifstream in(log_);
            for (std::string l; std::getline(in, l);) lines.push_back(l);
        }
        return lines;
    }

    std::string bin_, log_;
};

TEST_F(HelpCommandsTest, ManualAndReadMeOpenTheInstalledFilesThroughTheDesktop)
{
    ASSERT_TRUE(docs().installed) << docs().installLog;
    start();
    // What an installed program sets for itself (<prefix>/share/tresk).
    sandbox.env.set("TRESKPROG", docs().prefix + "/share/tresk");
    DialogScript::disable();   // launch for real

    EXPECT_TRUE(trigger("Tresk User Manual..."));
    EXPECT_TRUE(trigger("Tresk README..."));
    const std::vector<std::string> lines = opened(2);
    ASSERT_EQ(lines.size(), 2u);
    std::error_code ec;
    EXPECT_TRUE(fs::equivalent(lines[0], docs().docsDir + "/" + InstalledDocuments::manualName(), ec))
        << lines[0];
    EXPECT_TRUE(fs::equivalent(lines[1], docs().docsDir + "/" + InstalledDocuments::readmeName(), ec))
        << lines[1];
}

}  // namespace
