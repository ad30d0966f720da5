// The transmission page over a processed dropsonde: the identifiers it
// writes into the message and both ways of sending it, through a
// pseudo-terminal in place of the serial port.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <filesystem>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "doc/CLoftaEdDoc.h"
#include "message/SerialControl.h"
#include "message/TabComm.h"
#include "message/TempDropText.h"
#include "MessageTestSupport.h"
#include "run/ProcessingRun.h"
#include "TestClock.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOSection.h"

// Fixture that opens the processed dropsonde example in a sandboxed configuration and builds a
// TabComm page over it, with DialogScript recording each dialog text instead of showing it. The
// helpers read the message back through the page's sections, so tests compare the text the page
// wrote rather than its widgets.
class TabCommTest : public ::testing::Test {
protected:
    // The version source is set before create() so the page's AEV group is built from "2.6.1".
    // TMPDIR points at tmp_ so file transfers leave their temporary files where tmpEntries() can
    // list them.
    void SetUp() override {
        app();
        DialogScript::enable();
        TabComm::setVersionSource([] { return std::string("2.6.1"); });
        sandbox_ = std::make_unique<ConfigSandbox>();
        sandbox_->installConfig();
        sandbox_->env.set("TMPDIR", tmp_.path().toStdString());
        doc_ = openDocument("dropsonde_lofta.txt");
        ASSERT_TRUE(doc_);
        ASSERT_TRUE(doc_->wmoMessage());
        page_ = std::make_unique<TabComm>();
        page_->setDocument(doc_.get());
        ASSERT_TRUE(page_->create(&parent_));
        // Messages from opening and creating the page are dropped, so each test sees only its own.
        DialogScript::clearMessages();
    }
    void TearDown() override {
        // The page holds a raw pointer to the document from setDocument(), so it is destroyed
        // first. The static hooks are reset so later tests get the page's defaults.
        page_.reset();
        doc_.reset();
        TabComm::setVersionSource(nullptr);
        TabComm::setClock(nullptr);
        DialogScript::disable();
    }

    // Types a text into an edit and leaves it.
    void type(int id, const std::string& text) {
        // A FocusOut event is sent directly, so the page reacts as it does when a field is left,
        // without the window being shown or focused.
        QLineEdit* e = page_->edit(id);
        ASSERT_TRUE(e);
        e->setText(QString::fromStdString(text));
        QFocusEvent out(QEvent::FocusOut);
        QCoreApplication::sendEvent(e, &out);
    }
    std::string heading() {
        // Takes the last kind 0 section and returns its first group, or an empty string when there
        // is no such section or group.
        auto sections = page_->linesOfKind(0);
        return sections.empty() || sections.back()->groups().empty()
                   ? std::string()
                   : sections.back()->groups()[0].text();
    }
    std::string remarks() {
        // Unlike heading(), takes the first kind 10 section, whose first group holds the 61616
        // remarks.
        auto sections = page_->linesOfKind(10);
        return sections.empty() || sections[0]->groups().empty()
                   ? std::string()
                   : sections[0]->groups()[0].text();
    }
    std::string line62626() {
        // Scans every group of every kind 10 section and returns the first one containing "62626",
        // or an empty string.
        for (WMOSection* s : page_->linesOfKind(10))
            for (const auto& g : s->groups())
                if (g.text().find("62626") != std::string::npos) return g.text();
        return std::string();
    }
    std::string option(const char* name) {
        // The name must be of an existing option. Numeric values are turned into decimal text, so
        // tests compare every option as a string, for example IcaoIndex as "3".
        ConfigOption* o = doc_->configSet()->option(name);
        return o->isNumeric() ? std::to_string(o->intValue()) : o->stringValue();
    }
    std::vector<std::string> tmpEntries() {
        std::vector<std::string> out;
        // Lists names only, so the tests can check that a transfer left nothing behind or left
        // exactly the planted link.
        for (const auto& e : std::filesystem::directory_iterator(tmp_.path().toStdString()))
            out.push_back(e.path().filename().string());
        return out;
    }
    void chooseInterface(int id) {
        // Clicking the radio button selects the interface: IdRadioH leads to the framed direct
        // transmission and IdRadioJ to the file transfer in the tests below.
        page_->button(id)->click();
    }
    bool recorded(const std::string& text) {
        for (const std::string& m : DialogScript::messages())
            if (m == text) return true;
        return false;
    }
    // Temporary file name the page is expected to use once fixClock() has pinned its clock to
    // TestClock::when().
    std::string fileName() const { return "04Mar2006-090503"; }
    void fixClock() {
        // The time is read once and captured, so every call of the page's clock returns the same
        // instant and the file name is predictable.
        const std::time_t when = TestClock::when();
        TabComm::setClock([when] { return when; });
    }

    // Shows the page's window and makes it the active one, as a person
    // sees it: focus and key presses then travel as they do on a screen.
    void showPage() {
        parent_.resize(700, 800);
        parent_.show();
        parent_.activateWindow();
        // Waits at most 100 rounds of up to 10 ms each, about one second, for the window system to
        // activate the window before failing.
        for (int i = 0; i < 100 && QApplication::activeWindow() != &parent_; ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_EQ(QApplication::activeWindow(), &parent_);
    }
    // One key pressed and released on the widget that has the focus.
    static void press(int key, const QString& text = QString()) {
        // Keys go to whatever widget has focus, so a Tab moves on exactly as on screen; the ASSERT
        // fails the test if nothing has focus.
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &up);
        // Events are processed after each key so that reactions queued by a key, such as a
        // validation message after leaving a field, happen before the next key.
        QCoreApplication::processEvents();
    }
    void focus(int id) {
        QLineEdit* e = page_->edit(id);
        ASSERT_TRUE(e);
        // The focus call is followed by event processing because focus changes are delivered
        // through the event loop.
        e->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        ASSERT_TRUE(e->hasFocus());
    }
    // Selects a field, replaces its text by typing, and leaves it with Tab.
    void typeOver(int id, const std::string& text) {
        // The text is replaced by selecting everything and deleting it, then typing. Empty text
        // just clears the field before Tab leaves it.
        focus(id);
        page_->edit(id)->selectAll();
        press(Qt::Key_Backspace);
        // Key codes are derived as digits only: '7' gives Qt::Key_0 + 7, that is Qt::Key_7, while
        // the event text carries the character itself. Non-digit characters therefore go with a
        // key code that does not match them.
        for (char c : text) press(Qt::Key_0 + (c - '0'), QString(QChar(c)));
        press(Qt::Key_Tab);
    }
    std::size_t countRecorded(const std::string& text) {
        std::size_t n = 0;
        // Counts exact matches, adding the comparison result of 0 or 1 for each recorded message.
        for (const std::string& m : DialogScript::messages()) n += m == text;
        return n;
    }
    void directToPort(const PseudoTerminal& pty) {
        // Combo index 0 is com1, which uses device path 1, so the page's sends go to the
        // pseudo-terminal.
        page_->serialControl().setDevicePath(1, pty.slavePath());
        page_->combo(TabComm::IdPort)->setCurrentIndex(0);
        chooseInterface(TabComm::IdRadioH);
        // Cleared after choosing the interface, so any message that choosing it records does not
        // count against the send.
        DialogScript::clearMessages();
    }

    WithApp appFirst_;
    QWidget parent_;
    QTemporaryDir tmp_;
    std::unique_ptr<ConfigSandbox> sandbox_;
    std::unique_ptr<CLoftaEdDoc> doc_;
    std::unique_ptr<TabComm> page_;
};

TEST_F(TabCommTest, InitialisationWritesTheIdentifiersIn) {
    // With the observation field empty the remarks end in "OB 99", and the version "2.6.1" from
    // SetUp appears in 62626 as "AEV 20601".
    ASSERT_FALSE(page_->linesOfKind(10).empty());
    EXPECT_EQ(remarks(), "61616 " + TempDropText::remarks61616(option("ACagency"),
                                                               option("MissionStorm"),
                                                               option("MissionId"), ""));
    EXPECT_NE(remarks().find("OB 99"), std::string::npos);
    EXPECT_NE(line62626().find(" AEV 20601"), std::string::npos) << line62626();
    // Combo items are zero-based: index 7 is "com8", matching port number 8.
    EXPECT_EQ(page_->combo(TabComm::IdPort)->itemText(7).toStdString(), "com8");
    EXPECT_EQ(page_->combo(TabComm::IdBaud)->itemText(6).toStdString(), "38400");
    EXPECT_FALSE(page_->edit(TabComm::IdAzimuth)->isEnabled());
}

TEST_F(TabCommTest, CorrectionNumberInTheHeading) {
    const std::string plain = heading();
    // rfind(..., 0) only checks whether the heading starts with "UZ".
    ASSERT_EQ(plain.rfind("UZ", 0), 0u) << plain;
    EXPECT_EQ(plain.find("COR"), std::string::npos);
    type(TabComm::IdCorrection, "3");
    // The correction number is written with two digits: "3" becomes " COR 03", and 0 removes the
    // group.
    EXPECT_EQ(heading(), plain + " COR 03");
    type(TabComm::IdCorrection, "0");
    EXPECT_EQ(heading(), plain);
    // Out of range: the page keeps its value.
    page_->edit(TabComm::IdCorrection)->setText("");
    type(TabComm::IdCorrection, "");
    EXPECT_EQ(heading(), plain);
}

TEST_F(TabCommTest, Remarks61616FromTheFields) {
    type(TabComm::IdAgency, "AF3");
    type(TabComm::IdStorm, "0507A");
    type(TabComm::IdMissionId, "INVEST");
    type(TabComm::IdObservation, "3");
    EXPECT_EQ(remarks(), "61616 AF3 0507A INVEST OB 03");
    // Emptying the observation number gives the placeholder 99 again.
    type(TabComm::IdObservation, "");
    EXPECT_EQ(remarks(), "61616 AF3 0507A INVEST OB 99");
    type(TabComm::IdObservation, "7");
    EXPECT_NE(remarks().find("OB 07"), std::string::npos);
    // Stored and saved at once.
    EXPECT_EQ(option("ACagency"), "AF3");
    EXPECT_EQ(option("MissionId"), "INVEST");
    EXPECT_NE(readFile(sandbox_->configFile()).find("0507A"), std::string::npos);
    EXPECT_TRUE(recorded("Saving configuration..."));
}

TEST_F(TabCommTest, Line62626FromTheFields) {
    QComboBox* env = page_->combo(TabComm::IdEnvironment);
    // Index 2 is EYEWALL, the only environment shown here to enable the azimuth;
    // onEnvironmentChanged() is called by hand because setCurrentIndex alone is not relied on to
    // reach the page.
    env->setCurrentIndex(2);   // EYEWALL
    page_->onEnvironmentChanged();
    EXPECT_TRUE(page_->edit(TabComm::IdAzimuth)->isEnabled());
    type(TabComm::IdAzimuth, "45.9");
    // 45.9 is written as "045", three digits without rounding up.
    EXPECT_NE(line62626().find(" EYEWALL 045"), std::string::npos) << line62626();

    // Blank text counts as no retransmission, so the REXMT group is left out.
    type(TabComm::IdRetransmission, "  ");
    EXPECT_EQ(line62626().find("REXMT"), std::string::npos);
    type(TabComm::IdRetransmission, "5");
    EXPECT_NE(line62626().find(" REXMT OF OB 05"), std::string::npos);

    env->setCurrentIndex(1);   // EYE
    page_->onEnvironmentChanged();
    EXPECT_FALSE(page_->edit(TabComm::IdAzimuth)->isEnabled());
    EXPECT_NE(line62626().find(" EYE "), std::string::npos);
    // Switching to EYE disables the azimuth and drops the 045 already written.
    EXPECT_EQ(line62626().find("045"), std::string::npos);

    page_->check(TabComm::IdCorrected)->click();
    EXPECT_NE(line62626().find(" CORRECTED RPT"), std::string::npos);
    // Changing the version source before the next click shows the line is rebuilt from the current
    // source; "10.0.0" comes out as "AEV 00000".
    TabComm::setVersionSource([] { return std::string("10.0.0"); });
    page_->check(TabComm::IdLastReport)->click();
    EXPECT_NE(line62626().find(" AEV 00000"), std::string::npos);
    EXPECT_NE(line62626().find(" LAST REPORT"), std::string::npos);
}

TEST_F(TabCommTest, IcaoTypedAndSelected) {
    // The edit's text is set and the handler called by hand; the typed code is inserted as item 0,
    // stored and put in the heading.
    page_->combo(TabComm::IdIcao)->lineEdit()->setText("ABCD");
    page_->onIcaoEdited("ABCD");
    EXPECT_EQ(page_->combo(TabComm::IdIcao)->itemText(0).toStdString(), "ABCD");
    EXPECT_EQ(option("OptIcao"), "ABCD");
    EXPECT_NE(heading().find(" ABCD "), std::string::npos) << heading();
    // After the insertion, item 3 is KISX here, and its index is stored as IcaoIndex.
    page_->combo(TabComm::IdIcao)->setCurrentIndex(3);
    page_->onIcaoSelected();
    EXPECT_EQ(option("IcaoIndex"), "3");
    EXPECT_NE(heading().find(" KISX "), std::string::npos) << heading();
}

TEST_F(TabCommTest, HeaderOverrideAndClear) {
    type(TabComm::IdHeaderOverride, "UZPN99");
    // The override takes the place of the heading's start and is stored in AbrHdrOvr.
    EXPECT_EQ(heading().rfind("UZPN99 ", 0), 0u) << heading();
    EXPECT_EQ(option("AbrHdrOvr"), "UZPN99");
    // Clear empties both the stored option and the edit, and the heading loses the override.
    page_->button(TabComm::IdClear)->click();
    EXPECT_EQ(option("AbrHdrOvr"), "");
    EXPECT_TRUE(page_->edit(TabComm::IdHeaderOverride)->text().isEmpty());
    EXPECT_EQ(heading().rfind("UZPN99", 0), std::string::npos);
}

TEST_F(TabCommTest, DoubtfulHeightsSwitchThe10166Group) {
    // Looks in the document's message lines, not the page's sections, for the group the
    // doubtful-heights box adds.
    auto has10166 = [this] {
        for (const std::string& l : doc_->wmoMessage()->lines())
            if (l.find("51515 10166 0") != std::string::npos) return true;
        return false;
    };
    EXPECT_FALSE(has10166());
    // Each click toggles the group: on, then off again.
    page_->check(TabComm::IdDoubtful)->click();
    EXPECT_TRUE(has10166());
    page_->check(TabComm::IdDoubtful)->click();
    EXPECT_FALSE(has10166());
}

TEST_F(TabCommTest, RecodingThenRefreshWritesTheIdentifiersAgain) {
    type(TabComm::IdObservation, "3");
    // Processing again rebuilds the message without the page's identifiers, so "OB 03" is gone
    // until refresh() writes them back.
    doc_->process();
    EXPECT_EQ(remarks().find("OB 03"), std::string::npos);
    page_->refresh();
    EXPECT_NE(remarks().find("OB 03"), std::string::npos);
}

TEST_F(TabCommTest, DirectTransmissionBytes) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    page_->serialControl().setDevicePath(1, pty.slavePath());
    page_->combo(TabComm::IdPort)->setCurrentIndex(0);
    chooseInterface(TabComm::IdRadioH);
    page_->onSend();
    // Read after the send, so the expected frame is built from the very lines the page sent.
    const std::vector<std::string> lines = page_->messageLines();
    ASSERT_FALSE(lines.empty());
    // Built here from the lines: SOH, each line trimmed with LF CR, the ";"
    // line, the checksum, EOT.
    std::string want("\x01");
    std::vector<std::string> framed;
    for (std::string l : lines) {
        while (!l.empty() && l.back() == ' ') l.pop_back();
        framed.push_back(l + "\n\r");
    }
    // The closing line is a ";" followed by two LF CR pairs, and it counts towards the checksum.
    framed.push_back(";\n\r\n\r");
    unsigned sum = 0;
    for (const auto& f : framed) {
        want += f;
        for (unsigned char c : f) sum += c;
    }
    // Checksum byte: the byte sum modulo 256, limited to 7 bits, plus 127; a sum of 300 gives 44,
    // then 44 + 127 = 171. SOH and EOT are not part of the sum.
    want += static_cast<char>(((sum % 256) & 0x7F) + 127);
    want += '\x04';
    EXPECT_EQ(pty.drain(want.size()), want);
    // A direct send closes the port afterwards; the settings come from the baud combo, for example
    // index 6 gives "38400,N,8,1".
    EXPECT_FALSE(page_->serialControl().isOpen());
    EXPECT_EQ(page_->serialControl().textProperty(SerialControl::Settings),
              std::to_string(TabComm::kBaudRates[page_->combo(TabComm::IdBaud)->currentIndex()]) +
                  ",N,8,1");
    EXPECT_EQ(page_->serialControl().intProperty(25), 1);
    EXPECT_TRUE(recorded("\n\n\nTransmitting WMO message...."));
}

TEST_F(TabCommTest, DirectTransmissionWaitsForAStalledPortThatResumes) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    directToPort(pty);
    // Suspending output stalls the terminal, so the page's write cannot complete until it is
    // resumed.
    ASSERT_TRUE(pty.suspendOutput());
    // Runs only while the send lets window messages through.
    bool resumed = false;
    // A zero-delay timer fires only if the event loop runs, so resumed becomes true only if the
    // send keeps processing events while it waits.
    QTimer::singleShot(0, [&] { resumed = pty.resumeOutput(); });
    page_->button(TabComm::IdSend)->click();
    EXPECT_TRUE(resumed);
    const std::string want = TempDropText::directFrame(page_->messageLines());
    EXPECT_EQ(pty.drain(want.size()), want);
    // Exactly one message: the stall that was cleared produced no error.
    EXPECT_EQ(DialogScript::messages(),
              std::vector<std::string>{"\n\n\nTransmitting WMO message...."});
    EXPECT_FALSE(page_->isTransmitting());
}

TEST_F(TabCommTest, DirectTransmissionToAStalledPortStopsAndSaysHowMuchWent) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    directToPort(pty);
    ASSERT_TRUE(pty.suspendOutput());
    bool dispatched = false;
    bool refused = false;
    // The timer fires during the stalled send; no resume is scheduled here, so the write has to
    // time out.
    QTimer::singleShot(0, [&] {
        dispatched = true;
        // A second Send meanwhile sends nothing.
        page_->button(TabComm::IdSend)->click();
        // If the second Send had started another transmission, a second "Transmitting" message
        // would have been recorded.
        refused = countRecorded("\n\n\nTransmitting WMO message....") == 1;
    });
    page_->button(TabComm::IdSend)->click();
    EXPECT_TRUE(dispatched);   // the window did not freeze while the port waited
    EXPECT_TRUE(refused);
    const std::size_t total = TempDropText::directFrame(page_->messageLines()).size();
    ASSERT_EQ(DialogScript::messages().size(), 2u);
    // The error names the byte count sent against the whole frame size, the port name and the
    // device path; here 0 bytes went.
    EXPECT_EQ(DialogScript::messages()[1],
              "\n\n\nError transmitting WMO message\n0 of " + std::to_string(total) +
                  " bytes were sent over com1: write timed out on " + pty.slavePath());
    // Nothing of the broken frame follows when the line comes back.
    ASSERT_TRUE(pty.resumeOutput());
    // After the line resumes, the drain is empty: the frame that timed out is not sent later.
    EXPECT_EQ(pty.drain(), "");
    EXPECT_FALSE(page_->serialControl().isOpen());
    // The document is no longer busy and the port is closed, so the page is ready for another
    // send.
    EXPECT_FALSE(doc_->isBusy());
}

// Typed and left as a person does it: a number field emptied is named, the
// other fields still reach the message, and Send sends nothing until the
// field is mended.
TEST_F(TabCommTest, EmptiedNumberFieldIsNamedAndTheOthersStillCount) {
    showPage();
    const std::string correctionError = "Correction Number: enter a whole number from 0 to 99.";
    // Emptying the correction number is named once on leaving the field, while later fields are
    // still read.
    typeOver(TabComm::IdCorrection, "");
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogScript::messages(), std::vector<std::string>{correctionError});
    typeOver(TabComm::IdObservation, "7");
    EXPECT_NE(remarks().find("OB 07"), std::string::npos) << remarks();

    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    directToPort(pty);
    // Send is refused with the same message while the correction field stays empty, and nothing
    // reaches the terminal.
    page_->button(TabComm::IdSend)->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(DialogScript::messages(), std::vector<std::string>{correctionError});
    EXPECT_EQ(pty.drain(), "");

    // An azimuth counts only where it is used (EYEWALL).
    QComboBox* env = page_->combo(TabComm::IdEnvironment);
    env->setCurrentIndex(2);
    page_->onEnvironmentChanged();
    typeOver(TabComm::IdCorrection, "3");
    // The correction is set right, so the only remaining error is the empty azimuth, which EYEWALL
    // uses.
    typeOver(TabComm::IdAzimuth, "");
    QCoreApplication::processEvents();
    DialogScript::clearMessages();
    page_->button(TabComm::IdSend)->click();
    EXPECT_EQ(DialogScript::messages(),
              std::vector<std::string>{"Azimuth: enter a number from 0 to 360."});
    EXPECT_EQ(pty.drain(), "");
    // Switching back to EYE makes the empty azimuth unused, so Send proceeds.
    env->setCurrentIndex(1);
    page_->onEnvironmentChanged();
    DialogScript::clearMessages();
    page_->button(TabComm::IdSend)->click();
    EXPECT_EQ(DialogScript::messages(),
              std::vector<std::string>{"\n\n\nTransmitting WMO message...."});
    const std::string sent =
        pty.drain(TempDropText::directFrame(page_->messageLines()).size());
    // The sent frame carries the values typed earlier: the correction of 3 and the observation of
    // 7.
    EXPECT_NE(sent.find(" COR 03"), std::string::npos) << sent;
    EXPECT_NE(sent.find("OB 07"), std::string::npos);
}

// The observation and retransmission numbers are read only when their
// whole text is a number from 0 to 99: a mistyped one ("1O", letter O) is
// named on leaving the field and by Send, and the message keeps the value
// it had.
TEST_F(TabCommTest, MistypedCountFieldIsNamedAndNotRead) {
    showPage();
    struct Case {
        int id;
        const char* good;
        const char* goodText;
        const char* bad;
        const char* error;
    };
    // Each bad text is either a mistyped digit (letter O) or a negative number; both fields have
    // the same range of 0 to 99.
    const Case cases[] = {
        {TabComm::IdObservation, "7", "OB 07", "1O",
         "Observation Number: enter a whole number from 0 to 99, or leave it empty."},
        {TabComm::IdObservation, "7", "OB 07", "-3",
         "Observation Number: enter a whole number from 0 to 99, or leave it empty."},
        {TabComm::IdRetransmission, "5", "REXMT OF OB 05", "1O",
         "Retransmission of OB: enter a whole number from 0 to 99, or leave it empty."},
        {TabComm::IdRetransmission, "5", "REXMT OF OB 05", "-4",
         "Retransmission of OB: enter a whole number from 0 to 99, or leave it empty."},
    };
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bad);
        typeOver(c.id, c.good);
        // Called inside the loop because it also clears messages, so each case starts with none
        // recorded.
        directToPort(pty);
        const std::string before = line62626() + remarks();
        ASSERT_NE(before.find(c.goodText), std::string::npos) << before;
        typeOver(c.id, c.bad);
        QCoreApplication::processEvents();
        EXPECT_EQ(DialogScript::messages(), std::vector<std::string>{c.error});
        // The bad text is not read: the message still holds the good value typed first.
        EXPECT_EQ(line62626() + remarks(), before);
        DialogScript::clearMessages();
        page_->button(TabComm::IdSend)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(DialogScript::messages(), std::vector<std::string>{c.error});
        EXPECT_EQ(pty.drain(), "");
        // Emptying the field ends the case with no error, leaving OB 99 and no REXMT group for the
        // checks after the loop.
        typeOver(c.id, "");
        QCoreApplication::processEvents();
    }
    EXPECT_NE(remarks().find("OB 99"), std::string::npos) << remarks();
    EXPECT_EQ(line62626().find("REXMT"), std::string::npos) << line62626();
}

// The azimuth typed into the shown page reads the program's one grammar of
// numbers, whatever the locale: a decimal comma is no digit group
// separator, so "12,5" is refused with the reason on leaving the field and
// by Send, and the message keeps the azimuth it had; "12.5" is taken.
TEST_F(TabCommTest, AzimuthWithADecimalCommaIsRefused) {
    showPage();
    QComboBox* env = page_->combo(TabComm::IdEnvironment);
    // The environment is chosen with keys from the first item: Home, then two Down presses select
    // EYEWALL.
    env->setFocus();
    press(Qt::Key_Home);
    press(Qt::Key_Down);
    press(Qt::Key_Down);
    ASSERT_EQ(env->currentText().toStdString(), "EYEWALL");
    // Types into the field from its start, and leaves it with Tab.
    auto typeAzimuth = [this](const char* text) {
        focus(TabComm::IdAzimuth);
        page_->edit(TabComm::IdAzimuth)->selectAll();
        press(Qt::Key_Backspace);
        // QTest::keyClicks is used here instead of press() because the text holds a comma and a
        // dot, which press() does not map.
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(text));
        press(Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    typeAzimuth("45.9");
    ASSERT_NE(line62626().find(" EYEWALL 045"), std::string::npos) << line62626();

    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    // Each text has a comma in it; the edit keeps what was typed, but the azimuth in the message
    // stays 045.
    for (const char* typed : {"12,5", "0,5", "3,60", "1,000"}) {
        SCOPED_TRACE(typed);
        directToPort(pty);
        typeAzimuth(typed);
        EXPECT_EQ(page_->edit(TabComm::IdAzimuth)->text().toStdString(), typed);
        EXPECT_EQ(DialogScript::messages(),
                  std::vector<std::string>{"Azimuth: enter a number from 0 to 360."});
        EXPECT_NE(line62626().find(" EYEWALL 045"), std::string::npos) << line62626();
        DialogScript::clearMessages();
        page_->button(TabComm::IdSend)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(DialogScript::messages(),
                  std::vector<std::string>{"Azimuth: enter a number from 0 to 360."});
        EXPECT_EQ(pty.drain(), "");
    }
    DialogScript::clearMessages();
    // A decimal point is accepted, and 12.5 is written as "012".
    typeAzimuth("12.5");
    EXPECT_TRUE(DialogScript::messages().empty()) << DialogScript::messages().front();
    EXPECT_NE(line62626().find(" EYEWALL 012"), std::string::npos) << line62626();
}

TEST_F(TabCommTest, DirectTransmissionToAMissingPortIsReported) {
    page_->serialControl().setDevicePath(1, tmp_.path().toStdString() + "/no-tty");
    page_->combo(TabComm::IdPort)->setCurrentIndex(0);
    chooseInterface(TabComm::IdRadioH);
    page_->onSend();
    ASSERT_FALSE(DialogScript::messages().empty());
    // A device that cannot be opened is reported starting with "Cannot open com1".
    EXPECT_EQ(DialogScript::messages().back().find("\n\n\nError transmitting WMO message\nCannot open com1"),
              0u);
}

TEST_F(TabCommTest, FileTransferSendsTheTextWithCrLfAndDeletesTheFile) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    page_->serialControl().setDevicePath(2, pty.slavePath());
    // Combo index 1 is com2, hence device path 2; onPortChanged() stores the index as
    // CommPortIndex.
    page_->combo(TabComm::IdPort)->setCurrentIndex(1);
    page_->onPortChanged();
    EXPECT_EQ(option("CommPortIndex"), "1");
    chooseInterface(TabComm::IdRadioJ);
    EXPECT_EQ(option("ACtype"), "1");
    page_->onSend();
    std::string want;
    // The file transfer sends the lines with CR LF endings, unframed, unlike the direct
    // transmission.
    for (const std::string& l : page_->messageLines()) want += l + "\r\n";
    EXPECT_EQ(pty.drain(want.size()), want);
    EXPECT_TRUE(tmpEntries().empty());
    // Unlike the direct send, the port is left open after the transfer, and the temporary file is
    // gone.
    EXPECT_TRUE(page_->serialControl().isOpen());   // the port stays open
    EXPECT_EQ(page_->serialControl().intProperty(53), 5);
    EXPECT_EQ(page_->serialControl().intProperty(7), 1);
    EXPECT_FALSE(recorded("\n\n\nError transferring TEMP message to ARWO"));
}

TEST_F(TabCommTest, FileTransferDoesNotFollowAPlantedLink) {
    PseudoTerminal pty;
    ASSERT_TRUE(pty.ok());
    fixClock();
    const std::string dir = tmp_.path().toStdString();
    const std::string victim = sandbox_->workDir() + "/victim";
    writeFile(victim, "keep");
    // A link with the exact file name the page will use, pointing into the work directory, is
    // created before the send.
    std::filesystem::create_symlink(victim, dir + "/" + fileName());
    page_->serialControl().setDevicePath(1, pty.slavePath());
    page_->combo(TabComm::IdPort)->setCurrentIndex(0);
    chooseInterface(TabComm::IdRadioJ);
    page_->onSend();
    std::string want;
    for (const std::string& l : page_->messageLines()) want += l + "\r\n";
    EXPECT_EQ(pty.drain(want.size()), want);
    // The linked file keeps its content, and the link itself is left in place as the only entry.
    EXPECT_EQ(readFile(victim), "keep");
    EXPECT_EQ(tmpEntries(), std::vector<std::string>{fileName()});   // only the planted link
}

TEST_F(TabCommTest, FailedTransferIsReportedAndCleanedUp) {
    const std::string device = tmp_.path().toStdString() + "/no-tty";
    page_->serialControl().setDevicePath(1, device);
    page_->combo(TabComm::IdPort)->setCurrentIndex(0);
    chooseInterface(TabComm::IdRadioJ);
    page_->onSend();
    // The error message gives the port name, the device path and the system's reason.
    EXPECT_TRUE(recorded("\n\n\nError transferring TEMP message to ARWO\nCannot open com1: cannot open " +
                         device + ": No such file or directory"));
    // Even when the port cannot be opened, no temporary file is left behind.
    EXPECT_TRUE(tmpEntries().empty());
}

TEST_F(TabCommTest, UncreatableTempFileIsReported) {
    // A temporary "directory" that is a plain file.
    const std::string notDir = tmp_.path().toStdString() + "/missing";
    // TMPDIR names a plain file, so no file can be created under it.
    writeFile(notDir, "");
    sandbox_->env.set("TMPDIR", notDir);
    fixClock();
    page_->serialControl().setDevicePath(1, tmp_.path().toStdString() + "/no-tty");
    page_->combo(TabComm::IdPort)->setCurrentIndex(0);
    chooseInterface(TabComm::IdRadioJ);
    page_->onSend();
    ASSERT_FALSE(DialogScript::messages().empty());
    // This message has no leading line breaks, unlike the other transfer errors, and names the
    // full path the page tried to create.
    EXPECT_EQ(DialogScript::messages().back(),
              "Error transferring TEMP message to ARWO\nCannot create temporary file: " +
                  tmp_.path().toStdString() + "/missing/" + fileName());
}

// Without the fixture: the upsonde document and page are made in an inner block, so they are
// destroyed before DialogScript is disabled.
TEST(TabCommAscending, RefreshLeavesAnUpsondeMessageAlone) {
    app();
    DialogScript::enable();
    {
        ConfigSandbox sandbox;
        sandbox.installConfig();
        auto doc = openDocument("upsonde_pirl.txt");
        ASSERT_TRUE(doc);
        ASSERT_TRUE(doc->wmoMessage());
        const std::vector<std::string> before = doc->wmoMessage()->lines();
        QWidget parent;
        TabComm page;
        page.setDocument(doc.get());
        ASSERT_TRUE(page.create(&parent));
        // refresh() on an ascending sounding must leave every line of the message as it was.
        page.refresh();
        EXPECT_EQ(doc->wmoMessage()->lines(), before);
    }
    DialogScript::disable();
}
