// What the shown window does while the message goes out over a stalled
// line (a pseudo-terminal whose output is suspended), used with the mouse:
// edits that would change the message are refused and say why, or (the
// Comm page's fields) are not offered, so the pages and the message never
// disagree; Close and Exit say why they
// wait; the Tools commands follow the busy state; the "Transmitting" notice
// stays above the window.

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "../support/PseudoTerminal.h"
#include "dialogs/MessageDialog.h"
#include "doc/CLoftaEdDoc.h"
#include "levels/Level.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "message/TabComm.h"
#include "pages/TabLevelGrid.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"

namespace {

constexpr int kFileClose = 57602;
constexpr int kFileExit = 57665;
constexpr int kDelete = 1029;
const int kTools[] = {32772, 32773, 32775};   // Options, Restore Defaults, Recompute

// Part A's standard isobaric surfaces hold the data of 250 hPa: its triple
// begins "25hhh" with a height (a switched-off level reads "25/// ///// /////").
bool has250(WMOMessage& message)
{
    for (WMOSection& section : message.parts()[0].sections()) {
        if (section.number() != 2) continue;
        const std::vector<WMOGroup>& groups = section.groups();
        for (std::size_t i = 0; i < groups.size(); i += 3)
            if (groups[i].text().rfind("25", 0) == 0)
                return groups[i].text().find('/') == std::string::npos;
    }
    return false;
}

class TransmissionRunningTest : public ShownSounding {
protected:
    // Opens the dropsonde shown, chooses the interface on the Comm page and
    // com1 (the pseudo-terminal), suspends the line and clicks Send;
    // whileSending runs while the transmission waits for the line, which
    // it must resume.
    // scripted false: the real boxes and notices are shown during the send.
    void sendOverStalledLine(int radio, const std::function<void()>& whileSending,
                             bool scripted = true)
    {
        ASSERT_TRUE(pty_.ok());
        ASSERT_TRUE(tmp_.isValid());
        sandbox.env.set("TMPDIR", tmp_.path().toStdString());
        sandbox.env.set("TRESK_COM1", pty_.slavePath());
        view_ = openShown(dropPath());
        ASSERT_NE(view_, nullptr);
        chooseTab(view_, CLoftaEdView::Comm);
        TabComm& comm = view_->commPage();
        clickButton(comm.button(radio));
        ASSERT_EQ(comm.interfaceType(), radio == TabComm::IdRadioH ? 0 : 1);
        QComboBox* port = comm.combo(TabComm::IdPort);
        port->setFocus();
        pressKey(port, Qt::Key_Home);
        ASSERT_TRUE(pty_.suspendOutput());
        bool ran = false;
        if (!scripted) DialogScript::disable();
        // Runs once the transmission is under way (the click itself lets
        // waiting events through before it sends).
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            if (!view_->document()->isTransmitting()) return;
            probe.stop();
            ran = true;
            whileSending();
            pty_.resumeOutput();
        });
        probe.start();
        clickButton(comm.button(TabComm::IdSend));
        probe.stop();
        DialogScript::enable();
        EXPECT_TRUE(ran);
        EXPECT_FALSE(view_->document()->isBusy());
        pty_.drain();
    }

    bool toolsEnabled() const
    {
        for (int id : kTools)
            if (frame()->action(id)->isEnabled()) return true;
        return false;
    }

    // The 61616 remarks of the message (the Comm page's identifiers).
    std::string remarks() const
    {
        std::vector<WMOSection*> sections = view_->commPage().linesOfKind(10);
        return sections.empty() || sections[0]->groups().empty()
                   ? std::string()
                   : sections[0]->groups()[0].text();
    }

    // A click into a Comm page field, its text selected (Ctrl+A) and typed
    // over, and Tab to leave it.
    void typeIntoField(int id, const std::string& text)
    {
        QLineEdit* edit = view_->commPage().edit(id);
        QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        typeText(edit, text);
        pressKey(edit, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }

    bool said(const std::string& text) const
    {
        for (const std::string& m : DialogScript::messages())
            if (m == text) return true;
        return false;
    }

    PseudoTerminal pty_;
    QTemporaryDir tmp_{QDir::tempPath() + "/tresk-tx-XXXXXX"};
    CLoftaEdView* view_ = nullptr;
};

TEST_F(TransmissionRunningTest, EditsCloseAndToolsWaitAndSayWhy)
{
    for (int radio : {int(TabComm::IdRadioH), int(TabComm::IdRadioJ)}) {
        SCOPED_TRACE(radio == TabComm::IdRadioH ? "direct" : "ARWO");
        DialogScript::clearMessages();
        int row250 = -1;
        bool toolsOffWhileSending = false, recomputeOffWhileSending = false;
        bool levelKept = false, message250 = false, groupsKept = false;
        bool closeRefused = false, exitRefused = false, closeBoxRefused = false;
        bool remarksKept = false;
        std::string remarksSent;
        const std::string agency = radio == TabComm::IdRadioH ? "ZH" : "ZJ";
        sendOverStalledLine(radio, [&] {
            CLoftaEdDoc* doc = view_->document();
            // The agency typed on the Comm page: the remarks going out stay.
            remarksSent = remarks();
            typeIntoField(TabComm::IdAgency, agency);
            remarksKept = !remarksSent.empty() && remarks() == remarksSent;
            Levels& levels = *doc->levels();
            for (int i = 0; i < levels.size(); ++i) {
                double p = 0.0;
                if (levels.level(i).kind() == 0 &&
                    levels.level(i).value(LevelVariable::Pressure, p) && p == 250.0)
                    row250 = i + 1;
            }
            if (row250 < 0) return;
            toolsOffWhileSending = !toolsEnabled();
            recomputeOffWhileSending = !view_->mainPage().recomputeButton()->isEnabled();

            // The 250 hPa row clicked on the Levels page, then the WMO page.
            chooseTab(view_, CLoftaEdView::LevelsTab);
            GridControl* levelsGrid = view_->levelsPage().grid();
            clickCell(levelsGrid, row250, 1);
            levelKept = !levels.level(row250 - 1).isFlagged() &&
                        levelsGrid->cellBackColor(row250, 0) != TabLevelGrid::disabledColour;
            chooseTab(view_, CLoftaEdView::WMO);
            message250 = has250(*doc->wmoMessage());
            // A group deleted on the WMO page.
            const int groups = doc->wmoMessage()->groupCount();
            clickCell(view_->wmoPage().grid(), 1, 2);
            clickButton(view_->wmoPage().button(kDelete));
            groupsKept = doc->wmoMessage()->groupCount() == groups;

            QPointer<CChildFrame> child = frame()->activeChild();
            frame()->action(kFileClose)->trigger();
            closeRefused = child && !child->isClosing();
            child->close();   // the window's close box
            closeBoxRefused = child && !child->isClosing();
            frame()->action(kFileExit)->trigger();
            exitRefused = child && frame()->isVisible();
        });
        ASSERT_GT(row250, 0);
        EXPECT_TRUE(toolsOffWhileSending);
        EXPECT_TRUE(recomputeOffWhileSending);
        EXPECT_TRUE(levelKept);
        EXPECT_TRUE(message250);
        EXPECT_TRUE(groupsKept);
        EXPECT_TRUE(remarksKept) << remarks();
        EXPECT_TRUE(closeRefused && closeBoxRefused && exitRefused);
        const std::string running = "A transmission of the WMO message is running.";
        EXPECT_TRUE(said(running + "\nLevels can be switched off or on when it has ended."));
        EXPECT_TRUE(said(running + "\nThe message can be edited when it has ended."));
        EXPECT_TRUE(said(running + "\nThe window can be closed when it has ended."));
        EXPECT_TRUE(said("dropsonde_lofta.txt: " + running + "\nTresk can be closed when it has ended."));

        // Once it has ended the commands are back, and the same click
        // switches the level off in the page and in the message.
        EXPECT_TRUE(toolsEnabled());
        EXPECT_TRUE(view_->mainPage().recomputeButton()->isEnabled());
        chooseTab(view_, CLoftaEdView::LevelsTab);
        clickCell(view_->levelsPage().grid(), row250, 1);
        EXPECT_EQ(view_->levelsPage().grid()->cellBackColor(row250, 0),
                  TabLevelGrid::disabledColour);
        chooseTab(view_, CLoftaEdView::WMO);
        EXPECT_FALSE(has250(*view_->document()->wmoMessage()));
        // and the agency typed now reaches the remarks.
        chooseTab(view_, CLoftaEdView::Comm);
        typeIntoField(TabComm::IdAgency, agency);
        EXPECT_NE(remarks(), remarksSent);
        EXPECT_NE(remarks().find(agency), std::string::npos) << remarks();

        application.reset();
        flushDeletes();
    }
}

// The status bar's message part says what is happening while the message
// goes out, by either interface, and "Ready" again once it has gone.
TEST_F(TransmissionRunningTest, StatusBarSaysTransmittingWhileItRuns)
{
    for (int radio : {int(TabComm::IdRadioH), int(TabComm::IdRadioJ)}) {
        SCOPED_TRACE(radio == TabComm::IdRadioH ? "direct" : "ARWO");
        std::string whileSending;
        sendOverStalledLine(radio, [&] {
            QCoreApplication::processEvents();
            whileSending = frame()->messagePart()->text().toStdString();
        });
        EXPECT_EQ(whileSending, "Transmitting WMO message....");
        QCoreApplication::processEvents();
        EXPECT_EQ(frame()->messagePart()->text().toStdString(), "Ready");
        application.reset();
        flushDeletes();
    }
}

// The notice is the window's own dialog: a click on the window does not
// put it behind, and Esc or its close box do not take it down.
TEST_F(TransmissionRunningTest, NoticeStaysAboveTheWindow)
{
    QPointer<MessageDialog> notice;
    bool found = false;
    bool shownAfterClick = false;
    bool shownAfterEsc = false, shownAfterClose = false;
    sendOverStalledLine(TabComm::IdRadioH, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<MessageDialog*>(w))
                if (d->isVisible() &&
                    d->findChild<QLabel*>("message")->text().contains("Transmitting WMO message"))
                    notice = d;
        found = notice;
        if (!notice) return;
        QTest::mouseClick(frame(), Qt::LeftButton, Qt::NoModifier, frame()->rect().center());
        QCoreApplication::processEvents();
        shownAfterClick = notice && notice->isVisible();
        // Esc and the close box do not take it down while the line is busy.
        if (notice) QTest::keyClick(notice, Qt::Key_Escape);
        QCoreApplication::processEvents();
        shownAfterEsc = notice && notice->isVisible();
        if (notice) notice->close();
        QCoreApplication::processEvents();
        shownAfterClose = notice && notice->isVisible();
        if (notice) {
            EXPECT_EQ(notice->parentWidget(), frame());
            ASSERT_NE(notice->windowHandle(), nullptr);
            EXPECT_EQ(notice->windowHandle()->transientParent(), frame()->windowHandle());
        }
    }, /*scripted=*/false);
    ASSERT_TRUE(found) << "no notice was shown";
    EXPECT_TRUE(shownAfterClick);
    EXPECT_TRUE(shownAfterEsc);
    EXPECT_TRUE(shownAfterClose);
    EXPECT_FALSE(notice);   // gone with the transmission
}

}  // namespace
