// Closing a sounding or the program while its message goes out over a
// stalled serial line (a pseudo-terminal whose output is suspended), with
// the menu commands of the shown main window.

#include <QAbstractButton>
#include <QAbstractEventDispatcher>
#include <QAction>
#include <QComboBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <filesystem>

#include "AppFixture.h"
#include "ShownSounding.h"
#include "../support/ModalDriver.h"
#include "app/CChildFrame.h"
#include "doc/CLoftaEdDoc.h"
#include "app/CLoftaEdView.h"
#include "app/IndexTabControl.h"
#include "message/SerialControl.h"
#include "message/TabComm.h"
#include "message/TempDropText.h"
#include "../support/PseudoTerminal.h"

namespace {

using CommTransferTest = AppFixture;

// Command ids that the main frame's action() looks up for File > Close and File > Exit.
constexpr int kFileClose = 57602;
constexpr int kFileExit = 57665;

TEST_F(CommTransferTest, CloseAndExitWaitForTheTransmissionWhichSleepsAndCleansUp)
{
    struct Case {
        const char* name;
        int radio;
    };
    // Each transfer mode runs once: the direct frame with radio H and ARWO with radio J, each on a
    // fresh application and pseudo-terminal.
    for (const Case& c : {Case{"direct", TabComm::IdRadioH}, Case{"ARWO", TabComm::IdRadioJ}}) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
        // TMPDIR points at a fresh directory, so the check further down can tell whether the
        // transfer left temporary files behind.
        QTemporaryDir tmp(QString::fromStdString(sandbox.workDir() + "/tmp-XXXXXX"));
        ASSERT_TRUE(tmp.isValid());
        sandbox.env.set("TMPDIR", tmp.path().toStdString());
        sandbox.env.set("TRESK_COM1", pty.slavePath());
        CLoftaEdApp& a = start();
        ASSERT_TRUE(a.OpenDocumentFile(dropPath()));
        CMainFrame* frame = a.mainFrame();
        QPointer<CChildFrame> child = frame->activeChild();
        ASSERT_TRUE(child);
        CLoftaEdView* view = child->view();
        view->tabControl()->setCurrentIndex(CLoftaEdView::Comm);
        TabComm& comm = view->commPage();
        // The first entry of the port list, the one TRESK_COM1 points at the pseudo-terminal's
        // slave side.
        comm.combo(TabComm::IdPort)->setCurrentIndex(0);
        comm.button(c.radio)->click();
        // The line stalls before Send, so the send blocks in its wait and the close commands
        // arrive while it is still busy.
        ASSERT_TRUE(pty.suspendOutput());

        bool closeRefused = false;
        bool exitRefused = false;
        bool busy = false;
        // Once the close commands are refused, the line comes back after
        // the wait has gone to sleep a few times; a wait that spins never
        // sleeps (then a fallback resumes the line, late).
        bool armed = false;
        int sleeps = 0;
        bool resumedAfterSleeping = false;
        // aboutToBlock fires each time the event loop is about to sleep, so counting it shows
        // whether the wait really sleeps.
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const QMetaObject::Connection counting =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
                // The short-circuit counts sleeps only once armed. The line resumes exactly once,
                // on the third sleep. A wait that spins never reaches 3, and the flag stays false.
                if (!armed || ++sleeps != 3) return;
                resumedAfterSleeping = pty.resumeOutput();
            });
        // A zero timer fires only once the Send click below is inside its event loop, so both
        // commands hit a document that is mid-transfer.
        QTimer::singleShot(0, [&] {
            busy = child && child->document()->isBusy();
            frame->action(kFileClose)->trigger();
            // The QPointer turns null if the child frame was deleted, so a refused close needs the
            // child both alive and not closing.
            closeRefused = child && !child->isClosing();
            frame->action(kFileExit)->trigger();
            exitRefused = child && frame->isVisible();
            armed = true;
        });
        // This resumes the line after 1500 ms in case the wait never sleeps three times, so the
        // send still ends and the test can fail rather than hang.
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { pty.resumeOutput(); });
        fallback.start(1500);
        // The click returns only after the transmission ends. The disconnect keeps later event
        // processing from adding to the count.
        comm.button(TabComm::IdSend)->click();
        QObject::disconnect(counting);

        EXPECT_TRUE(busy);
        EXPECT_TRUE(closeRefused);
        EXPECT_TRUE(exitRefused);
        EXPECT_TRUE(resumedAfterSleeping);
        ASSERT_TRUE(child);
        EXPECT_FALSE(child->document()->isBusy());
        EXPECT_FALSE(comm.isTransmitting());
        std::string want;
        if (c.radio == TabComm::IdRadioH) {
            want = TempDropText::directFrame(comm.messageLines());
        } else {
            // ARWO sends each line ended by CR LF: lines "A" and "BC" give "A\r\nBC\r\n", 7 bytes.
            for (const std::string& l : comm.messageLines()) want += l + "\r\n";
        }
        EXPECT_EQ(pty.drain(want.size()), want);
        // After sending, the transfer's temporary files have been removed.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path().toStdString()));
        for (const std::string& m : messages()) EXPECT_EQ(m.find("Error"), std::string::npos) << m;

        // Once it is over, the sounding closes.
        frame->action(kFileClose)->trigger();
        // Deferred deletions run here, so the QPointer shows whether the child frame is gone.
        flushDeletes();
        EXPECT_FALSE(child);
        application.reset();
        flushDeletes();
        // Clearing the messages keeps the next case's Error check limited to its own run.
        DialogScript::clearMessages();
    }
}

using CommShownTest = ShownSounding;

// The ARWO transfer chosen and sent with the mouse on the Comm page, over
// com2: a port whose device does not exist, and a line that takes no data.
// The message names the port, the device and the reason, or how many of
// the file's bytes went out.
TEST_F(CommShownTest, FailedArwoTransferSaysWhy)
{
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir tmp(QString::fromStdString(sandbox.workDir() + "/tmp-XXXXXX"));
    ASSERT_TRUE(tmp.isValid());
    sandbox.env.set("TMPDIR", tmp.path().toStdString());
    // This path is never created, so opening it fails with ENOENT.
    const std::string missing = sandbox.workDir() + "/no-such-port";
    for (bool stalled : {false, true}) {
        SCOPED_TRACE(stalled ? "stalled line" : "no such device");
        const std::string device = stalled ? pty.slavePath() : missing;
        // Set before openShown, so each pass's new application sees its own com2 device.
        sandbox.env.set("TRESK_COM2", device);
        CLoftaEdView* view = openShown(dropPath());
        ASSERT_NE(view, nullptr);
        chooseTab(view, CLoftaEdView::Comm);
        TabComm& comm = view->commPage();
        clickButton(comm.button(TabComm::IdRadioJ));
        QComboBox* port = comm.combo(TabComm::IdPort);
        port->setFocus();
        // Home then one step down must land on com2; the assertion guards that list order.
        pressKey(port, Qt::Key_Home);
        chooseDown(port, 1);
        ASSERT_EQ(port->currentText().toStdString(), "com2");
        comm.serialControl().setStallLimit(200);
        if (stalled) { ASSERT_TRUE(pty.suspendOutput()); }
        // Only the messages of this Send are searched below.
        DialogScript::clearMessages();
        clickButton(comm.button(TabComm::IdSend));
        // Whatever reached the pseudo-terminal counts as sent, and the stalled error must quote
        // this byte count.
        const std::string arrived = pty.drain();
        if (stalled) { ASSERT_TRUE(pty.resumeOutput()); }

        std::string error;
        for (const std::string& m : messages())
            if (m.find("Error transferring TEMP message to ARWO") != std::string::npos) error = m;
        ASSERT_FALSE(error.empty());
        EXPECT_NE(error.find("com2"), std::string::npos) << error;
        EXPECT_NE(error.find(device), std::string::npos) << error;
        if (stalled) {
            std::size_t size = 0;
            // Each line plus CR LF: lines of 5 and 3 characters give 12, so "N of 12 bytes were
            // sent".
            for (const std::string& l : comm.messageLines()) size += l.size() + 2;
            const std::string count =
                std::to_string(arrived.size()) + " of " + std::to_string(size) + " bytes were sent";
            EXPECT_NE(error.find(count), std::string::npos) << error;
            EXPECT_NE(error.find("took no data"), std::string::npos) << error;
        } else {
            EXPECT_NE(error.find("Cannot open com2"), std::string::npos) << error;
            EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
        }
        // Even a failed transfer leaves no temporary files behind.
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path().toStdString()));
        EXPECT_FALSE(comm.isTransmitting());
        application.reset();
        flushDeletes();
    }
}

}  // namespace
