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
#include "app/CChildFrame.h"
#include "doc/CLoftaEdDoc.h"
#include "app/CLoftaEdView.h"
#include "app/IndexTabControl.h"
#include "message/TabComm.h"
#include "message/TempDropText.h"
#include "../support/PseudoTerminal.h"

namespace {

using CommTransferTest = AppFixture;

constexpr int kFileClose = 57602;
constexpr int kFileExit = 57665;

TEST_F(CommTransferTest, CloseAndExitWaitForTheTransmissionWhichSleepsAndCleansUp)
{
    struct Case {
        const char* name;
        int radio;
    };
    for (const Case& c : {Case{"direct", TabComm::IdRadioH}, Case{"ARWO", TabComm::IdRadioJ}}) {
        SCOPED_TRACE(c.name);
        PseudoTerminal pty;
        ASSERT_TRUE(pty.ok());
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
        comm.combo(TabComm::IdPort)->setCurrentIndex(0);
        comm.button(c.radio)->click();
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
        QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
        const QMetaObject::Connection counting =
            QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] {
                if (!armed || ++sleeps != 3) return;
                resumedAfterSleeping = pty.resumeOutput();
            });
        QTimer::singleShot(0, [&] {
            busy = child && child->document()->isBusy();
            frame->action(kFileClose)->trigger();
            closeRefused = child && !child->isClosing();
            frame->action(kFileExit)->trigger();
            exitRefused = child && frame->isVisible();
            armed = true;
        });
        QTimer fallback;
        fallback.setSingleShot(true);
        QObject::connect(&fallback, &QTimer::timeout, [&] { pty.resumeOutput(); });
        fallback.start(1500);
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
            for (const std::string& l : comm.messageLines()) want += l + "\r\n";
        }
        EXPECT_EQ(pty.drain(want.size()), want);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path().toStdString()));
        for (const std::string& m : messages()) EXPECT_EQ(m.find("Error"), std::string::npos) << m;

        // Once it is over, the sounding closes.
        frame->action(kFileClose)->trigger();
        flushDeletes();
        EXPECT_FALSE(child);
        application.reset();
        flushDeletes();
        DialogScript::clearMessages();
    }
}

}  // namespace
