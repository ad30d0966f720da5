// One Send of the Comm page sends the message once, over a pseudo-terminal
// standing for com1, with the mouse on the shown window: a double click
// puts one frame (or one copy of the file) on the line and asks before a
// second; a click that came while the line was busy is not taken
// afterwards; and with no message coded nothing goes out, is saved or
// mailed, and a box says why.

#include <QAction>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "BoxAnswerer.h"
#include "OptionsSheetDriver.h"
#include "ShownSounding.h"
#include "../support/MailComposerStandIn.h"
#include "../support/ModalDriver.h"
#include "../support/PseudoTerminal.h"
#include "controls/ColorStatic.h"
#include "dialogs/MessageDialog.h"
#include "message/TabComm.h"
#include "message/TabWMOGrid.h"
#include "message/TempDropText.h"

namespace {

constexpr int kSave = 1046;
constexpr int kEmail = 1068;

class SendOnceTest : public ShownSounding {
protected:
    // The dropsonde shown on its Comm page, the interface chosen with the
    // mouse and com1 (the pseudo-terminal) with the keyboard.
    TabComm* openOnComm(int radio)
    {
        if (!pty_.ok() || !tmp_.isValid()) return nullptr;
        sandbox.env.set("TMPDIR", tmp_.path().toStdString());
        sandbox.env.set("TRESK_COM1", pty_.slavePath());
        view_ = openShown(dropPath());
        if (!view_) return nullptr;
        chooseTab(view_, CLoftaEdView::Comm);
        TabComm& comm = view_->commPage();
        clickButton(comm.button(radio));
        QComboBox* port = comm.combo(TabComm::IdPort);
        port->setFocus();
        pressKey(port, Qt::Key_Home);
        return &comm;
    }

    // What one transmission of the page's message puts on the line.
    static std::string oneCopy(TabComm& comm, int radio)
    {
        if (radio == TabComm::IdRadioH) return TempDropText::directFrame(comm.messageLines());
        std::string text;
        for (const std::string& l : comm.messageLines()) text += l + "\r\n";
        return text;
    }

    // Everything that arrived: one copy, and whatever came after it.
    std::string arrived(std::size_t one)
    {
        std::string bytes = pty_.drain(one);
        return bytes + pty_.drain();
    }

    static int copiesIn(const std::string& bytes, const std::string& one)
    {
        int n = 0;
        for (std::size_t at = bytes.find(one); at != std::string::npos;
             at = bytes.find(one, at + one.size()))
            ++n;
        return n;
    }

    static int questionsAboutSendingAgain()
    {
        int n = 0;
        for (const std::string& m : DialogScript::messages())
            if (m.rfind("This message was sent at ", 0) == 0 &&
                m.find(". Send it again?") != std::string::npos)
                ++n;
        return n;
    }

    PseudoTerminal pty_;
    QTemporaryDir tmp_{QDir::tempPath() + "/tresk-send-XXXXXX"};
    CLoftaEdView* view_ = nullptr;
};

// A double click on Send, as two clicks: one transmission, and the second
// click asks whether to send the same message again (answered No: nothing
// more goes out). Yes sends it once more.
TEST_F(SendOnceTest, DoubleClickSendsOnceAndAsksBeforeSendingAgain)
{
    for (int radio : {int(TabComm::IdRadioH), int(TabComm::IdRadioJ)}) {
        SCOPED_TRACE(radio == TabComm::IdRadioH ? "direct" : "ARWO");
        TabComm* comm = openOnComm(radio);
        ASSERT_NE(comm, nullptr);
        const std::string one = oneCopy(*comm, radio);
        DialogScript::clearMessages();
        QAbstractButton* send = comm->button(TabComm::IdSend);
        clickButton(send);
        clickButton(send);
        QCoreApplication::processEvents();
        std::string bytes = arrived(one.size());
        EXPECT_EQ(copiesIn(bytes, one), 1);
        EXPECT_EQ(bytes.size(), one.size());
        if (radio == TabComm::IdRadioH) {
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x01'), 1);
            EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\x04'), 1);
        }
        EXPECT_EQ(questionsAboutSendingAgain(), 1);

        // The operator means it: Yes sends the message once more.
        DialogScript::queueQueryAnswer(true);
        clickButton(send);
        QCoreApplication::processEvents();
        bytes = arrived(one.size());
        EXPECT_EQ(copiesIn(bytes, one), 1);
        EXPECT_EQ(bytes.size(), one.size());
        EXPECT_EQ(questionsAboutSendingAgain(), 2);
        EXPECT_TRUE(std::filesystem::is_empty(tmp_.path().toStdString()));
        application.reset();
        flushDeletes();
    }
}

// The question's default button is No: Return on it keeps the message
// from going a second time.
TEST_F(SendOnceTest, ReturnOnTheQuestionDoesNotSendAgain)
{
    TabComm* comm = openOnComm(TabComm::IdRadioH);
    ASSERT_NE(comm, nullptr);
    const std::string one = oneCopy(*comm, TabComm::IdRadioH);
    QAbstractButton* send = comm->button(TabComm::IdSend);
    clickButton(send);
    EXPECT_EQ(arrived(one.size()), one);

    DialogScript::disable();
    std::string asked;
    onNextModal<MessageDialog>([&asked](MessageDialog* box) {
        asked = box->findChild<QLabel*>("message")->text().toStdString();
        QTest::keyClick(box, Qt::Key_Return);
    });
    clickButton(send);
    DialogScript::enable();
    EXPECT_EQ(asked.rfind("This message was sent at ", 0), 0u) << asked;
    EXPECT_EQ(pty_.drain(), "");
}

// A click on Send that reached the program while the line was busy (it
// waits in the queue while the message goes out) is dropped when the
// transmission ends: no second transmission and no question.
TEST_F(SendOnceTest, ClickWaitingFromTheTransmissionIsNotTakenAfterwards)
{
    for (int radio : {int(TabComm::IdRadioH), int(TabComm::IdRadioJ)}) {
        SCOPED_TRACE(radio == TabComm::IdRadioH ? "direct" : "ARWO");
        TabComm* comm = openOnComm(radio);
        ASSERT_NE(comm, nullptr);
        const std::string one = oneCopy(*comm, radio);
        QAbstractButton* send = comm->button(TabComm::IdSend);
        DialogScript::disable();
        // When the "Transmitting" notice comes, the click is made to reach
        // the program as the notice goes: the last moment of the
        // transmission.
        bool queued = false;
        QTimer probe;
        probe.setInterval(0);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* notice = qobject_cast<MessageDialog*>(w);
                if (!notice || !notice->isVisible() || notice->findChild<QDialogButtonBox*>())
                    continue;
                probe.stop();
                QPointer<QAbstractButton> target(send);
                QObject::connect(notice, &QObject::destroyed, [target, &queued] {
                    if (!target) return;
                    const QPointF at = QPointF(target->rect().center());
                    const QPointF global = QPointF(target->mapToGlobal(target->rect().center()));
                    QCoreApplication::postEvent(
                        target, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
                    QCoreApplication::postEvent(
                        target, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
                    queued = true;
                });
                return;
            }
        });
        probe.start();
        int boxes = 0;
        {
            BoxAnswerer answerer(BoxAnswerer::Answer::Yes);
            clickButton(send);
            probe.stop();
            for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
            boxes = answerer.count;
        }
        DialogScript::enable();
        ASSERT_TRUE(queued);
        const std::string bytes = arrived(one.size());
        EXPECT_EQ(copiesIn(bytes, one), 1);
        EXPECT_EQ(bytes.size(), one.size());
        EXPECT_EQ(boxes, 0);
        EXPECT_TRUE(send->isEnabled());
        application.reset();
        flushDeletes();
    }
}

// "DoWMO" 0 on the Options sheet and Recompute: the WMO page shows no
// message and counts none; Send, Save and Email do nothing but say why.
TEST_F(SendOnceTest, WithoutAMessageNothingGoesOutAndABoxSaysWhy)
{
    QTemporaryDir home(QDir::tempPath() + "/tresk-nomsg-XXXXXX");
    ASSERT_TRUE(home.isValid());
    MailComposerStandIn composer(home.path().toStdString() + "/bin");
    sandbox.env.set("PATH", composer.directory() + ":/usr/bin:/bin");
    TabComm* comm = openOnComm(TabComm::IdRadioH);
    ASSERT_NE(comm, nullptr);
    chooseTab(view_, CLoftaEdView::WMO);
    TabWMOGrid& wmo = view_->wmoPage();
    ASSERT_NE(wmo.originalLabel()->text().toStdString(), "original groups:0");
    ASSERT_TRUE(OptionsSheetDriver::setOption(frame(), "DoWMO", "0"));
    chooseTab(view_, CLoftaEdView::Main);
    clickButton(view_->mainPage().recomputeButton());
    QCoreApplication::processEvents();
    ASSERT_EQ(view_->document()->wmoMessage(), nullptr);

    const std::string why = "There is no coded message: DoWMO is 0 in the active set '" +
                            view_->document()->configSet()->activeSetName() + "'.";
    chooseTab(view_, CLoftaEdView::WMO);
    EXPECT_EQ(wmo.grid()->rows(), 0);
    EXPECT_EQ(wmo.originalLabel()->text().toStdString(), "original groups:0");
    EXPECT_EQ(wmo.modifiedLabel()->text().toStdString(), "modified groups:0");

    const std::string saved = home.path().toStdString() + "/message.txt";
    DialogScript::clearMessages();
    DialogScript::queueFilePath(saved);
    clickButton(wmo.button(kSave));
    clickButton(wmo.button(kEmail));
    chooseTab(view_, CLoftaEdView::Comm);
    clickButton(comm->button(TabComm::IdSend));
    QCoreApplication::processEvents();
    EXPECT_EQ(pty_.drain(), "");
    EXPECT_FALSE(std::filesystem::exists(saved));
    EXPECT_FALSE(composer.opened());
    EXPECT_EQ(messages(), (std::vector<std::string>{why, why, why}));
}

}  // namespace
