// The 62626 remarks line of a dropsonde chosen with the mouse and the
// keyboard on the Comm page (EYEWALL with its azimuth, Last Report), as the
// WMO page saves it and as it goes out on the serial line: its lines break
// between words, so each word reaches the reader whole.

#include <QComboBox>
#include <QLineEdit>

#include <sstream>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "../support/PseudoTerminal.h"
#include "doc/CLoftaEdDoc.h"
#include "message/TabComm.h"
#include "message/TempDropText.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

namespace {

constexpr int kFileSave = 57603;

using RemarksLineTest = ShownSounding;

// The text lines of an output, with every line end (LF, CR LF or LF CR)
// and the trailing blanks taken off.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c != '\n') {
            line += c;
            continue;
        }
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        line.clear();
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// The remarks as the output's lines hold them: from the line that starts
// with "62626" on, as many lines as it takes to give the text's length,
// joined with one blank where a line broke (the groups that follow the
// remarks on their last line included). longest: the longest of those
// lines but the last. Empty when no line starts them.
std::string remarksOf(const std::vector<std::string>& lines, std::size_t length,
                      std::size_t& longest)
{
    std::string joined;
    longest = 0;
    bool in = false;
    for (const std::string& line : lines) {
        if (!in && line.rfind("62626", 0) != 0) continue;
        if (in) joined += ' ';
        in = true;
        joined += line;
        if (joined.size() >= length) break;
        longest = std::max(longest, line.size());
    }
    return joined;
}

TEST_F(RemarksLineTest, RemarksBreakBetweenWordsInTheSavedMessageAndOnTheSerialLine)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    sandbox.env.set("TRESK_COM1", pty.slavePath());
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::Comm);
    TabComm& comm = view->commPage();

    QComboBox* environment = comm.combo(TabComm::IdEnvironment);
    environment->setFocus();
    pressKey(environment, Qt::Key_Home);
    chooseDown(environment, 2);
    ASSERT_EQ(environment->currentText().toStdString(), "EYEWALL");
    QLineEdit* azimuth = comm.edit(TabComm::IdAzimuth);
    ASSERT_TRUE(azimuth->isEnabled());
    QTest::mouseClick(azimuth, Qt::LeftButton);
    azimuth->selectAll();
    typeText(azimuth, "45");
    QTest::keyClick(azimuth, Qt::Key_Tab);
    clickButton(comm.button(TabComm::IdLastReport));
    QCoreApplication::processEvents();

    std::string remarks;
    for (const WMOPart& part : view->document()->wmoMessage()->parts())
        for (const WMOSection& section : part.sections())
            for (const WMOGroup& group : section.groups())
                if (group.text().rfind("62626", 0) == 0) remarks = group.text();
    ASSERT_NE(remarks.find(" EYEWALL 045"), std::string::npos) << remarks;
    ASSERT_NE(remarks.find(" LAST REPORT OBS"), std::string::npos) << remarks;
    ASSERT_NE(remarks.find(" DLM WND "), std::string::npos) << remarks;
    ASSERT_GT(remarks.size(), 65u) << "the remarks fit on one line: nothing to break";

    // The WMO page's Save into a file, and the direct transmission.
    const std::string saved = sandbox.workDir() + "/message.txt";
    chooseTab(view, CLoftaEdView::WMO);
    DialogScript::queueFilePath(saved);
    frame()->action(kFileSave)->trigger();
    QCoreApplication::processEvents();
    chooseTab(view, CLoftaEdView::Comm);
    comm.combo(TabComm::IdPort)->setCurrentIndex(0);
    clickButton(comm.button(TabComm::IdRadioH));
    clickButton(comm.button(TabComm::IdSend));
    const std::string sent = pty.drain();

    const struct {
        const char* name;
        std::string text;
    } outputs[] = {{"saved message", readFile(saved)}, {"serial line", sent}};
    for (const auto& output : outputs) {
        SCOPED_TRACE(output.name);
        std::size_t longest = 0;
        const std::string joined = remarksOf(linesOf(output.text), remarks.size(), longest);
        EXPECT_EQ(joined.substr(0, remarks.size()), remarks) << output.text;
        EXPECT_TRUE(joined.size() == remarks.size() || joined[remarks.size()] == ' ') << joined;
        EXPECT_LE(longest, 65u);
        EXPECT_GT(longest, 40u) << "a line holds all the words that fit";
    }
}

// The 61616 remarks as they go out, typed into the Comm page's fields with
// the keyboard: receivers split them at blanks, so each field is one word
// (or its own words) one blank from the next, whatever the field's length.
TEST_F(RemarksLineTest, RemarksWordsGoOutOneBlankApart)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::Comm);
    TabComm& comm = view->commPage();

    const struct {
        const char* agency;        // null: the field is left as it is
        const char* storm;
        const char* mission;
        const char* observation;
        const char* line;
    } cases[] = {
        {nullptr, nullptr, nullptr, nullptr, "61616 AF001 WXWXA TRAIN OB 99"},
        {"NOAA3", "0914A", "MILTON", "7", "61616 NOAA3 0914A MILTON OB 07"},
        {nullptr, nullptr, "MISSION ID W", "12", "61616 NOAA3 0914A MISSION ID W OB 12"},
        {"AF3", "", nullptr, nullptr, "61616 AF3 MISSION ID W OB 12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::pair<int, const char*> fields[] = {{TabComm::IdAgency, c.agency},
                                                      {TabComm::IdStorm, c.storm},
                                                      {TabComm::IdMissionId, c.mission},
                                                      {TabComm::IdObservation, c.observation}};
        for (const auto& [id, text] : fields) {
            if (!text) continue;
            QLineEdit* edit = comm.edit(id);
            QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(edit, Qt::Key_Delete);
            typeText(edit, text);
            ASSERT_EQ(edit->text().toStdString(), text);
            QTest::keyClick(edit, Qt::Key_Tab);
            QCoreApplication::processEvents();
        }
        std::vector<std::string> remarks;
        for (const std::string& line : linesOf(TempDropText::transferText(comm.messageLines())))
            if (line.rfind("61616 ", 0) == 0) remarks.push_back(line);
        ASSERT_FALSE(remarks.empty()) << "no 61616 remarks in the message";
        for (const std::string& line : remarks) EXPECT_EQ(line, c.line);
    }
}

// The words of a text, split at blanks.
std::vector<std::string> wordsOf(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The WMO page's grid after a long 62626 line was chosen on the Comm page:
// each row holds the words of one line of the message that is saved, printed,
// mailed and sent, so its lines break between the same words.
TEST_F(RemarksLineTest, TheMessagePageShowsTheLinesThatGoOut)
{
    CLoftaEdView* view = openShown(dropPath());
    ASSERT_NE(view, nullptr);
    chooseTab(view, CLoftaEdView::Comm);
    TabComm& comm = view->commPage();
    QLineEdit* retransmission = comm.edit(TabComm::IdRetransmission);
    QTest::mouseClick(retransmission, Qt::LeftButton, Qt::NoModifier,
                      retransmission->rect().center());
    typeText(retransmission, "2");
    QTest::keyClick(retransmission, Qt::Key_Tab);
    clickButton(comm.button(TabComm::IdLastReport));
    clickButton(comm.button(TabComm::IdCorrected));
    QCoreApplication::processEvents();
    chooseTab(view, CLoftaEdView::WMO);

    const std::vector<std::string> lines = view->document()->wmoMessage()->lines();
    bool cutLine = false;   // a line of the 62626 remarks that ends before a word
    for (const std::string& line : lines)
        cutLine = cutLine || (line.size() > 60 && line.rfind("62626", 0) == 0);
    ASSERT_TRUE(cutLine) << "the remarks fit on one line: nothing to break";
    GridControl* grid = view->wmoPage().grid();
    ASSERT_EQ(grid->rows(), static_cast<int>(lines.size()));
    for (int row = 0; row < grid->rows(); ++row) {
        std::string shown;
        for (int col = 0; col < grid->cols(); ++col) shown += grid->textMatrix(row, col) + " ";
        EXPECT_EQ(wordsOf(shown), wordsOf(lines[row])) << "row " << row << ": " << shown;
    }
}

}  // namespace
