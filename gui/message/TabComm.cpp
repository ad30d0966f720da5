/*
 * Runs the Comm page of a sounding document: fields for the TEMPDROP heading and remarks, the
 * serial port, baud rate and interface type, and a Send button. Values flow from the controls into
 * member fields through readControls; the update methods then rewrite the heading section (number
 * 0) and the remarks in sections numbered 10 of the document's WMO message, always through
 * writeLines, which can undo a rewrite that would drop hand-edited groups. Option changes are
 * written into the document's configuration set and saved at once. onSend checks the fields,
 * refreshes the lines, asks before repeating a recent message and transmits directly or through an
 * ARWO transfer, with input disabled meanwhile.
 */
#include "message/TabComm.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <initializer_list>

#include "message/ArwoTransfer.h"
#include "dialogs/ReadingTabOrder.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "doc/DocPrompts.h"
#include "controls/ColorStatic.h"
#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "data/DataConstants.h"
#include "data/TextHelpers.h"
#include "dialogs/TrimmedText.h"
#include "dialogs/ConfigSave.h"
#include "dialogs/SharedConfigFile.h"
#include "message/DirectTransmission.h"
#include "message/MessageAbsence.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxModeLess.h"
#include "run/ProcessingRun.h"
#include "doc/ProgramVersion.h"
#include "message/SerialControl.h"
#include "message/TempDropText.h"
#include "message/WMOGridLayout.h"
#include "wmo/WMO61616Section.h"
#include "wmo/WMOHeadingSection.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOPart.h"
#include "wmo/WMOSection.h"
#include "config/OptionName.h"

namespace {

// Names of message lines, handed to writeLines and shown in the document's question about dropping
// hand-edited groups.
const char* const kHeadingLine = "the abbreviated heading line";
const char* const k61616Line = "the 61616 remarks line";
const char* const k62626Line = "the 62626 remarks line";

// A function-local static so the provider exists on first use; setVersionSource replaces it and
// versionText calls it.
std::function<std::string()>& versionSource() {
    static std::function<std::string()> source = [] { return ProgramVersion::text(); };
    return source;
}

// The page's clock, replaceable through setClock; it dates temporary file names and the
// recently-sent check in onSend.
std::function<std::time_t()>& clockSource() {
    static std::function<std::time_t()> source = [] { return std::time(nullptr); };
    return source;
}

// A number field's value, read by the program's one grammar of numbers
// (decimalValue): blanks around it, a decimal point, no digit group
// separator, whatever the locale; "12,5" is no number.
bool numberOf(const QLineEdit* edit, double& value) {
    return decimalValue(edit->text().toStdString(), value);
}

// The same for a whole number: a sign and digits only.
bool wholeNumberOf(const QLineEdit* edit, int& value) {
    const std::string text = trimmed(edit->text().toStdString());
    double number = 0.0;
    // The magnitude bound keeps the later cast to int in range; "42" gives 42, while "3000000000"
    // is refused instead of overflowing.
    if (!isIntegerNumber(text.data(), text.data() + text.size()) || !decimalValue(text, number) ||
        std::fabs(number) > 1e9)
        return false;
    value = static_cast<int>(number);
    return true;
}

// Cuts the text to limit bytes; with limit 5, "ABCDEFG" gives "ABCDE".
std::string textOf(const QLineEdit* edit, int limit) {
    std::string text = edit->text().toStdString();
    if (static_cast<int>(text.size()) > limit) text.resize(static_cast<std::size_t>(limit));
    return text;
}

// For its lifetime a transmission runs: the page refuses a second one and
// the document counts as busy, so its window is not closed under the
// transmission's feet. The status bar says so meanwhile (the notice's
// text), and "Ready" once it has ended.
class TransmissionScope {
public:
    // The flag is raised before the document goes busy, so a nested send sees it even while
    // beginBusy runs.
    TransmissionScope(bool& flag, CLoftaEdDoc* doc) : flag_(flag), doc_(doc) {
        flag_ = true;
        if (doc_) {
            doc_->beginBusy(true);
            std::string text = TempDropText::kTransmittingNotice;
            // Leading newlines of the notice are dropped so the status bar does not show an empty
            // first line.
            text.erase(0, text.find_first_not_of('\n'));
            doc_->showStatus(text);
        }
    }
    // Undone in the reverse order of the constructor, on every way out of the sending scope.
    ~TransmissionScope() {
        if (doc_) {
            doc_->showStatus("Ready");
            doc_->endBusy(true);
        }
        flag_ = false;
    }
    TransmissionScope(const TransmissionScope&) = delete;
    TransmissionScope& operator=(const TransmissionScope&) = delete;

private:
    bool& flag_;
    CLoftaEdDoc* doc_;
};

}  // namespace

// Indices into kBaudRates are those of baudCombo_ and of the BaudRateIndex option; kEnvironments
// is indexed like environmentCombo_, and only its "EYEWALL" entry makes the azimuth count.
const int TabComm::kBaudRates[7] = {300, 1200, 2400, 4800, 9600, 19200, 38400};
const char* const TabComm::kEnvironments[5] = {"", "EYE", "EYEWALL", "RAINBAND", "MXWNDBND"};

void TabComm::setVersionSource(std::function<std::string()> source) {
    // An empty function puts the program's own version text back.
    versionSource() = source ? std::move(source) : [] { return ProgramVersion::text(); };
}

std::string TabComm::versionText() { return versionSource()(); }

void TabComm::setClock(std::function<std::time_t()> clock) {
    clockSource() = clock ? std::move(clock) : [] { return std::time(nullptr); };
}

// Ends in a slash so a file name can be appended directly; an empty temp path falls back to
// "/tmp".
std::string TabComm::tempDirectory() {
    std::string dir = QDir::tempPath().toStdString();
    if (dir.empty()) dir = "/tmp";
    if (dir.back() != '/') dir += '/';
    return dir;
}

unsigned char TabComm::checksum(const std::vector<std::string>& lines) {
    return TempDropText::checksum(lines);
}

// Uses the replaceable clock and converts it to UTC, so the name follows the same time as the
// recently-sent record.
std::string TabComm::tempFileName(const std::string& directory) {
    std::time_t now = clockSource()();
    std::tm utc{};
    gmtime_r(&now, &utc);
    return TempDropText::tempFileName(directory, utc);
}

// Slot 0 of icao_ holds the operator's own identifier (four blanks until setDocument reads the
// OptIcao option); slots 1 to 6 hold the fixed identifiers, seven entries in all.
TabComm::TabComm() {
    icao_[0] = "    ";
    const char* const fixed[6] = {"KNHC", "KBIX", "KISX", "KHIK", "KTRR", "KWBC"};
    for (int i = 0; i < 6; ++i) icao_[i + 1] = fixed[i];
    serial_ = new SerialControl(this);
}

TabComm::~TabComm() = default;

// v keeps the fallback unless a configuration set exists and getNumeric writes it.
double TabComm::numericOption(const char* name, double fallback) const {
    double v = fallback;
    if (set_) set_->getNumeric(name, v);
    return v;
}

// With no configuration set or no such option the text is empty.
std::string TabComm::stringOption(const char* name) const {
    ConfigOption* o = set_ ? set_->option(name) : nullptr;
    return o ? o->stringValue() : std::string();
}

// Both setters do nothing when there is no set or no such option.
void TabComm::setOption(const char* name, double value) {
    if (ConfigOption* o = set_ ? set_->option(name) : nullptr) o->setNumeric(value);
}

void TabComm::setOption(const char* name, const std::string& value) {
    if (ConfigOption* o = set_ ? set_->option(name) : nullptr) o->setString(value);
}

// The old document's change signal is disconnected, so only the current document's message
// renewals set messageRenewed_, which refresh consumes. IcaoIndex defaults to 1, the first fixed
// identifier; an out-of-range index picks slot 0, the operator's own. The observation number is
// cleared, so a new document does not take over the previous one's. The controls show these values
// only at the next writeControls.
void TabComm::setDocument(CLoftaEdDoc* doc) {
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    if (doc_)
        connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
            if (changes.has(RunChanges::Message)) messageRenewed_ = true;
        });
    set_ = doc ? doc->configSet() : nullptr;
    icao_[0] = stringOption(OptionName::OptIcao);
    int index = static_cast<int>(numericOption(OptionName::IcaoIndex, 1));
    icaoText_ = icao_[index >= 0 && index < 7 ? index : 0];
    agency_ = stringOption(OptionName::ACagency);
    storm_ = stringOption(OptionName::MissionStorm);
    missionId_ = stringOption(OptionName::MissionId);
    headerOverride_ = stringOption(OptionName::AbrHdrOvr);
    atcf_ = stringOption(OptionName::AtcfId);
    observation_.clear();
}

// The steps depend on each other: controls must exist before layout and initialisation, and
// messageRenewed_ is set so the first refresh rewrites the heading and remarks lines once.
bool TabComm::create(QWidget* parent) {
    setParent(parent);

    title_ = ColorStatic::pageTitle(this, QString());
    makeControls();
    layOutControls();
    initialiseControls();
    connectHandlers();
    messageRenewed_ = true;
    refresh();
    return true;
}

void TabComm::makeControls() {
    // The controlId property is how eventFilter and onFocusLost know which field lost focus; every
    // edit made here gets this page as its event filter.
    auto makeEdit = [this](int id, int maxLength) {
        auto* e = new QLineEdit(this);
        e->setMaxLength(maxLength);
        e->setProperty("controlId", id);
        e->installEventFilter(this);
        return e;
    };
    correctionEdit_ = makeEdit(IdCorrection, 2);
    missionIdEdit_ = makeEdit(IdMissionId, 12);
    stormEdit_ = makeEdit(IdStorm, 5);
    agencyEdit_ = makeEdit(IdAgency, 5);
    azimuthEdit_ = makeEdit(IdAzimuth, 16);
    retransmissionEdit_ = makeEdit(IdRetransmission, 2);
    headerOverrideEdit_ = makeEdit(IdHeaderOverride, 6);
    observationEdit_ = makeEdit(IdObservation, 2);
    atcfEdit_ = makeEdit(IdAtcf, 8);

    icaoCombo_ = new QComboBox(this);
    // NoInsert keeps typed identifiers out of the list; onIcaoEdited writes them into item 0
    // instead.
    icaoCombo_->setEditable(true);
    icaoCombo_->setInsertPolicy(QComboBox::NoInsert);
    icaoCombo_->lineEdit()->setMaxLength(4);
    environmentCombo_ = new QComboBox(this);
    portCombo_ = new QComboBox(this);
    baudCombo_ = new QComboBox(this);

    radioH_ = new QRadioButton("WC130H", this);
    radioJ_ = new QRadioButton("WC130J", this);
    // The button ids are the interface types: 0 sends directly, 1 through ARWO; readControls reads
    // them back with checkedId, which is -1 when neither is checked.
    interfaceGroup_ = new QButtonGroup(this);
    interfaceGroup_->addButton(radioH_, 0);
    interfaceGroup_->addButton(radioJ_, 1);
    correctedCheck_ = new QCheckBox("Corrected report", this);
    lastReportCheck_ = new QCheckBox("Last Report", this);
    doubtfulCheck_ = new QCheckBox("Doubtful heights", this);
    auto* clear = new QPushButton("Clear", this);
    auto* send = new QPushButton("Send TEMPDROP message", this);
    // With autoDefault off, Return in a field never presses Clear or Send.
    clear->setAutoDefault(false);
    send->setAutoDefault(false);
    clearButton_ = clear;
    sendButton_ = send;
}

void TabComm::layOutControls() {
    // Layout: the title, then the fields in label / control pairs.
    auto* top = new QVBoxLayout(this);
    top->addWidget(title_);
    auto* grid = new QGridLayout;
    int row = 0;
    auto field = [&](const char* label, QWidget* control) {
        auto* l = new ColorStatic(this);
        l->setTextColor(0xFF0000);
        l->setText(label);
        grid->addWidget(l, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    field("Agency/Aircraft", agencyEdit_);
    field("Mission Storm System", stormEdit_);
    field("Mission Id", missionIdEdit_);
    field("Observation Number", observationEdit_);
    field("ICAO Id", icaoCombo_);
    field("Correction Number", correctionEdit_);
    field("Abreviated Header Override", headerOverrideEdit_);
    grid->addWidget(clearButton_, row++, 1);
    field("Environment", environmentCombo_);
    field("Azimuth", azimuthEdit_);
    field("Retransmission of OB", retransmissionEdit_);
    field("ATCF Identifier", atcfEdit_);
    field("Comm", portCombo_);
    field("Baud", baudCombo_);
    grid->addWidget(correctedCheck_, row++, 1);
    grid->addWidget(lastReportCheck_, row++, 1);
    grid->addWidget(doubtfulCheck_, row++, 1);
    auto* radios = new QHBoxLayout;
    radios->addWidget(radioH_);
    radios->addWidget(radioJ_);
    grid->addLayout(radios, row++, 1);
    top->addLayout(grid);
    top->addWidget(sendButton_);
    top->addStretch(1);
    // Applied after every control is in the layout, so the tab order can cover them all.
    ReadingTabOrder::apply(this);
}

// ICAO item 0 is the OptIcao option and items 1 to 6 the fixed list, matching icao_; writeControls
// then selects the item whose text equals icaoText_. Stored baud and port indices outside 0..6 and
// 0..7 fall back to 0, and port index p is shown as "com" p+1. The interface type is taken as
// stored; writeControls unchecks both radios for any value but 0 or 1.
void TabComm::initialiseControls() {
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    title_->setText(QString::fromStdString(run ? run->title() : std::string()));
    icaoCombo_->clear();
    icaoCombo_->addItem(QString::fromStdString(stringOption(OptionName::OptIcao)));
    for (int i = 1; i < 7; ++i) icaoCombo_->addItem(QString::fromStdString(icao_[i]));
    icaoCombo_->setCurrentIndex(1);
    for (int b : kBaudRates) baudCombo_->addItem(QString::number(b));
    int baud = static_cast<int>(numericOption(OptionName::BaudRateIndex, 0));
    baudIndex_ = baud >= 0 && baud < 7 ? baud : 0;
    for (int p = 1; p <= 8; ++p) portCombo_->addItem(QString::asprintf("com%d", p));
    int port = static_cast<int>(numericOption(OptionName::CommPortIndex, 0));
    portIndex_ = port >= 0 && port < 8 ? port : 0;
    interfaceType_ = static_cast<int>(numericOption(OptionName::ACtype, 0));
    for (const char* e : kEnvironments) environmentCombo_->addItem(e);
    environment_ = 0;
    // Environment index 0 is the blank entry, which takes no azimuth.
    azimuthEdit_->setEnabled(false);

    retransmission_.clear();
    observation_.clear();
    correction_ = 0;
    azimuth_ = 0.0;
    corrected_ = false;
    lastReport_ = false;
    // The last* values are what onFocusLost compares against, so the first change away from 0 or
    // empty rewrites its lines.
    lastCorrection_ = 0;
    lastObservation_.clear();
    lastRetransmission_.clear();
    lastAzimuth_ = 0.0;
    // Set only now because readControls, writeControls, fieldError and setInputEnabled do nothing
    // until it is true.
    created_ = true;
    writeControls();
}

void TabComm::connectHandlers() {
    connect(radioH_, &QAbstractButton::clicked, this, [this] { onInterfaceType(); });
    connect(radioJ_, &QAbstractButton::clicked, this, [this] { onInterfaceType(); });
    connect(portCombo_, &QComboBox::activated, this, [this] { onPortChanged(); });
    connect(baudCombo_, &QComboBox::activated, this, [this] { onBaudChanged(); });
    connect(icaoCombo_, &QComboBox::activated, this, [this] { onIcaoSelected(); });
    connect(icaoCombo_->lineEdit(), &QLineEdit::textEdited, this,
            [this](const QString& t) { onIcaoEdited(t); });
    connect(clearButton_, &QAbstractButton::clicked, this, [this] { onClearHeader(); });
    connect(environmentCombo_, &QComboBox::activated, this, [this] { onEnvironmentChanged(); });
    // Each check box rewrites only the line that carries it.
    connect(lastReportCheck_, &QCheckBox::clicked, this,
            [this] { writeLines(k62626Line, [this] { update62626(); }); });
    connect(correctedCheck_, &QCheckBox::clicked, this,
            [this] { writeLines(k62626Line, [this] { update62626(); }); });
    connect(doubtfulCheck_, &QCheckBox::clicked, this, [this] {
        writeLines("the 51515 doubtful-heights groups", [this] { updateDoubtfulHeights(); });
    });
    connect(sendButton_, &QAbstractButton::clicked, this, [this] { onSend(); });
    // The number fields are read at every keystroke, so a value out of range falls back at once to
    // the last one the message took; their lines are rewritten only on focus loss.
    for (QLineEdit* e : {correctionEdit_, observationEdit_, retransmissionEdit_, azimuthEdit_})
        connect(e, &QLineEdit::textEdited, this, [this] { readControls(); });
}

// Maps a control id to its line edit; the ICAO id gives the combo's own editor, any other id
// nullptr.
QLineEdit* TabComm::edit(int id) const {
    switch (id) {
    case IdCorrection: return correctionEdit_;
    case IdMissionId: return missionIdEdit_;
    case IdStorm: return stormEdit_;
    case IdAgency: return agencyEdit_;
    case IdAzimuth: return azimuthEdit_;
    case IdRetransmission: return retransmissionEdit_;
    case IdHeaderOverride: return headerOverrideEdit_;
    case IdObservation: return observationEdit_;
    case IdAtcf: return atcfEdit_;
    case IdIcao: return icaoCombo_ ? icaoCombo_->lineEdit() : nullptr;
    default: return nullptr;
    }
}

// Maps a control id to its combo box, nullptr for other ids.
QComboBox* TabComm::combo(int id) const {
    switch (id) {
    case IdIcao: return icaoCombo_;
    case IdEnvironment: return environmentCombo_;
    case IdPort: return portCombo_;
    case IdBaud: return baudCombo_;
    default: return nullptr;
    }
}

// Check boxes are found both here and through button.
QCheckBox* TabComm::check(int id) const {
    switch (id) {
    case IdCorrected: return correctedCheck_;
    case IdLastReport: return lastReportCheck_;
    case IdDoubtful: return doubtfulCheck_;
    default: return nullptr;
    }
}

QAbstractButton* TabComm::button(int id) const {
    switch (id) {
    case IdRadioH: return radioH_;
    case IdRadioJ: return radioJ_;
    case IdClear: return clearButton_;
    case IdSend: return sendButton_;
    case IdCorrected: return correctedCheck_;
    case IdLastReport: return lastReportCheck_;
    case IdDoubtful: return doubtfulCheck_;
    default: return nullptr;
    }
}

// onFocusLost runs first, so the field's value is read and its lines rewritten even when the text
// is wrong. The error box is posted to the event loop instead of opening a modal box inside focus
// handling; the event is then passed on unchanged.
bool TabComm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        QVariant id = watched->property("controlId");
        if (id.isValid()) {
            const int n = id.toInt();
            onFocusLost(n);
            // Leaving a field with a value the page cannot take is said at
            // once; a switch to another window or a menu does not leave it.
            const Qt::FocusReason why = static_cast<QFocusEvent*>(event)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason &&
                !fieldError(n).empty())
                QTimer::singleShot(0, this, [this, n] { reportFieldError(n); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TabComm::keyPressEvent(QKeyEvent* event) {
    // Enter never closes the page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Empty until the controls exist. The azimuth is checked only while its edit is enabled, that is
// for the EYEWALL environment; its test is written negated so that a NaN also fails. A correction
// of "100" or "-1" gives the correction message.
std::string TabComm::fieldError(int id) const {
    if (!created_) return std::string();
    if (id == IdCorrection) {
        int correction = 0;
        if (!wholeNumberOf(correctionEdit_, correction) || correction < 0 || correction > 99)
            return "Correction Number: enter a whole number from 0 to 99.";
    } else if (id == IdAzimuth && azimuthEdit_->isEnabled()) {
        double azimuth = 0.0;
        if (!numberOf(azimuthEdit_, azimuth) || !(azimuth >= 0.0 && azimuth <= 360.0))
            return "Azimuth: enter a number from 0 to 360.";
    } else if (id == IdObservation && !countField(observationEdit_)) {
        return "Observation Number: enter a whole number from 0 to 99, or leave it empty.";
    } else if (id == IdRetransmission && !countField(retransmissionEdit_)) {
        return "Retransmission of OB: enter a whole number from 0 to 99, or leave it empty.";
    }
    return std::string();
}

// The observation and retransmission numbers are texts the message reads
// as numbers: either empty (blanks only) or wholly a number from 0 to 99,
// so "1O" or "5x" is never taken for 1 or 5.
bool TabComm::countField(const QLineEdit* edit) {
    // Checked before wholeNumberOf because an empty field is allowed here but is no whole number.
    const QString text = edit->text().trimmed();
    if (text.isEmpty()) return true;
    int n = 0;
    return wholeNumberOf(edit, n) && n >= 0 && n <= 99;
}

// Returns true only when a box was shown. The flag holds while the modal box runs its own event
// loop, which can deliver another focus loss or click.
bool TabComm::reportFieldError(int id) {
    // One box at a time: leaving the field and Send may both ask.
    if (reporting_) return false;
    const std::string error = fieldError(id);
    if (error.empty()) return false;
    reporting_ = true;
    MsgBox(error, nullptr).DoModal();
    reporting_ = false;
    return true;
}

// Reads every control into the page's values. A number out of its range
// (or not a number, or empty) gives that field the value the message last
// took from it, not one its text had while it was being typed.
bool TabComm::readControls() {
    if (!created_) return true;
    bool valid = true;
    int correction = 0;
    if (wholeNumberOf(correctionEdit_, correction) && correction >= 0 && correction <= 99) {
        correction_ = correction;
    } else {
        correction_ = lastCorrection_;
        valid = false;
    }
    double azimuth = 0.0;
    if (numberOf(azimuthEdit_, azimuth) && azimuth >= 0.0 && azimuth <= 360.0) {
        azimuth_ = azimuth;
    } else {
        azimuth_ = lastAzimuth_;
        valid = false;
    }

    // -1 when neither radio is checked; onSend then transmits nothing.
    interfaceType_ = interfaceGroup_->checkedId();
    missionId_ = textOf(missionIdEdit_, 12);
    storm_ = textOf(stormEdit_, 5);
    agency_ = textOf(agencyEdit_, 5);
    icaoText_ = textOf(icaoCombo_->lineEdit(), 4);
    corrected_ = correctedCheck_->isChecked();
    lastReport_ = lastReportCheck_->isChecked();
    // The text is kept as typed, so " 7" stays " 7", and onFocusLost compares these texts, not
    // numbers: "7" and "07" differ.
    if (countField(retransmissionEdit_)) {
        retransmission_ = textOf(retransmissionEdit_, 2);
    } else {
        retransmission_ = lastRetransmission_;
        valid = false;
    }
    headerOverride_ = textOf(headerOverrideEdit_, 6);
    if (countField(observationEdit_)) {
        observation_ = textOf(observationEdit_, 2);
    } else {
        observation_ = lastObservation_;
        valid = false;
    }
    doubtful_ = doubtfulCheck_->isChecked();
    atcf_ = textOf(atcfEdit_, 8);
    environment_ = environmentCombo_->currentIndex();
    portIndex_ = portCombo_->currentIndex();
    baudIndex_ = baudCombo_->currentIndex();
    return valid;
}

// The combo boxes' signals are silenced while they are filled, released when the blockers go out
// of scope at the end.
void TabComm::writeControls() {
    if (!created_) return;
    const QSignalBlocker blocks[] = {
        QSignalBlocker(icaoCombo_), QSignalBlocker(environmentCombo_),
        QSignalBlocker(portCombo_), QSignalBlocker(baudCombo_)};
    (void)blocks;
    if (interfaceType_ == 0)
        radioH_->setChecked(true);
    else if (interfaceType_ == 1)
        radioJ_->setChecked(true);
    else {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted to clear both radios.
        interfaceGroup_->setExclusive(false);
        radioH_->setChecked(false);
        radioJ_->setChecked(false);
        interfaceGroup_->setExclusive(true);
    }
    correctionEdit_->setText(QString::number(correction_));
    missionIdEdit_->setText(QString::fromStdString(missionId_));
    stormEdit_->setText(QString::fromStdString(storm_));
    agencyEdit_->setText(QString::fromStdString(agency_));
    const QString icao = QString::fromStdString(icaoText_);
    int match = icaoCombo_->findText(icao, Qt::MatchExactly);
    if (match >= 0) icaoCombo_->setCurrentIndex(match);
    // The edit text is set after the index so an identifier that is in no item still shows.
    icaoCombo_->setEditText(icao);
    correctedCheck_->setChecked(corrected_);
    // Up to ten significant digits, so 123.5 shows as "123.5" with no trailing zeros.
    azimuthEdit_->setText(QString::number(azimuth_, 'g', 10));
    lastReportCheck_->setChecked(lastReport_);
    retransmissionEdit_->setText(QString::fromStdString(retransmission_));
    headerOverrideEdit_->setText(QString::fromStdString(headerOverride_));
    observationEdit_->setText(QString::fromStdString(observation_));
    doubtfulCheck_->setChecked(doubtful_);
    atcfEdit_->setText(QString::fromStdString(atcf_));
    environmentCombo_->setCurrentIndex(environment_);
    portCombo_->setCurrentIndex(portIndex_);
    baudCombo_->setCurrentIndex(baudIndex_);
}

void TabComm::saveConfig() {
    if (!set_) return;
    {
        // The notice lives only in this block, so it is gone before any failure is reported.
        MsgBoxModeLess notice("Saving configuration...", nullptr);
        SharedConfigFile::save(*set_, true);
    }
    ConfigSave::reportFailure(*set_);
}

// ---- Handlers

void TabComm::onInterfaceType() {
    // readControls first, so interfaceType_ holds the radio just clicked.
    readControls();
    setOption(OptionName::ACtype, interfaceType_);
    saveConfig();
}

void TabComm::onPortChanged() {
    readControls();
    // Port and baud are stored as combo indices, not as port numbers or rates.
    setOption(OptionName::CommPortIndex, portCombo_->currentIndex());
    saveConfig();
}

void TabComm::onBaudChanged() {
    readControls();
    setOption(OptionName::BaudRateIndex, baudCombo_->currentIndex());
    saveConfig();
}

// The stored index picks the identifier at the next setDocument; the heading takes the selected
// item's text through icaoSelectionText.
void TabComm::onIcaoSelected() {
    setOption(OptionName::IcaoIndex, icaoCombo_->currentIndex());
    saveConfig();
    writeLines(kHeadingLine, [this] { updateHeaderLine(); });
    // Selecting all lets the next keystroke replace the identifier.
    icaoCombo_->lineEdit()->selectAll();
}

// Typed text, cut to four characters, becomes slot 0 of icao_, item 0 of the combo and the OptIcao
// option; item 0 is made current, so the heading built next uses it.
void TabComm::onIcaoEdited(const QString& typed) {
    std::string text = typed.toStdString();
    if (text.size() > 4) text.resize(4);
    icaoText_ = text;
    icao_[0] = text;
    {
        const QSignalBlocker block(icaoCombo_);
        icaoCombo_->setItemText(0, QString::fromStdString(text));
        icaoCombo_->setCurrentIndex(0);
        icaoCombo_->setEditText(QString::fromStdString(text));
    }
    writeLines(kHeadingLine, [this] { updateHeaderLine(); });
    setOption(OptionName::OptIcao, text);
    saveConfig();
    icaoCombo_->lineEdit()->selectAll();
}

// writeControls empties the override field from the cleared member before the heading is rebuilt
// without it.
void TabComm::onClearHeader() {
    headerOverride_.clear();
    setOption(OptionName::AbrHdrOvr, std::string());
    saveConfig();
    writeControls();
    writeLines(kHeadingLine, [this] { updateHeaderLine(); });
}

// Only the EYEWALL environment uses the azimuth; an index of -1 from an empty combo counts as not
// used.
bool TabComm::azimuthUsed() const {
    const int i = environmentCombo_->currentIndex();
    return i >= 0 && i < 5 && std::string(kEnvironments[i]) == "EYEWALL";
}

void TabComm::onEnvironmentChanged() {
    azimuthEdit_->setEnabled(azimuthUsed());
    writeLines(k62626Line, [this] { update62626(); });
}

void TabComm::setInputEnabled(bool enabled) {
    if (!created_) return;
    for (QWidget* w : std::initializer_list<QWidget*>{
             correctionEdit_, missionIdEdit_, stormEdit_, agencyEdit_, retransmissionEdit_,
             headerOverrideEdit_, observationEdit_, atcfEdit_, icaoCombo_, environmentCombo_,
             portCombo_, baudCombo_, radioH_, radioJ_, correctedCheck_, lastReportCheck_,
             doubtfulCheck_, clearButton_, sendButton_})
        if (w) w->setEnabled(enabled);
    // The azimuth has its own rule: enabled only with input on and the EYEWALL environment chosen.
    azimuthEdit_->setEnabled(enabled && azimuthUsed());
}

// Text fields are saved only when they differ from the stored option, and then rewrite the line
// that carries them; number fields are compared with the value last taken into the message.
// Leaving the observation field with "3" after it already held "3" rewrites nothing; changing it
// rewrites both the 61616 and 62626 lines, since both carry it.
void TabComm::onFocusLost(int id) {
    readControls();
    const auto heading = [this] { writeLines(kHeadingLine, [this] { updateHeaderLine(); }); };
    const auto remarks61616 = [this] { writeLines(k61616Line, [this] { update61616(); }); };
    const auto remarks62626 = [this] { writeLines(k62626Line, [this] { update62626(); }); };
    auto storeIfChanged = [this](const char* name, const std::string& value) {
        if (value == stringOption(name)) return false;
        setOption(name, value);
        saveConfig();
        return true;
    };
    switch (id) {
    case IdAgency:
        if (storeIfChanged(OptionName::ACagency, agency_)) remarks61616();
        break;
    case IdStorm:
        if (storeIfChanged(OptionName::MissionStorm, storm_)) remarks61616();
        break;
    case IdMissionId:
        if (storeIfChanged(OptionName::MissionId, missionId_)) remarks61616();
        break;
    case IdHeaderOverride:
        if (storeIfChanged(OptionName::AbrHdrOvr, headerOverride_)) heading();
        break;
    case IdAtcf:
        if (storeIfChanged(OptionName::AtcfId, atcf_)) remarks62626();
        break;
    case IdCorrection:
        if (correction_ != lastCorrection_) {
            lastCorrection_ = correction_;
            heading();
        }
        break;
    case IdObservation:
        if (observation_ != lastObservation_) {
            lastObservation_ = observation_;
            writeLines("the 61616 and 62626 remarks lines", [this] {
                update61616();
                update62626();
            });
        }
        break;
    case IdRetransmission:
        if (retransmission_ != lastRetransmission_) {
            lastRetransmission_ = retransmission_;
            remarks62626();
        }
        break;
    case IdAzimuth:
        if (azimuth_ != lastAzimuth_) {
            lastAzimuth_ = azimuth_;
            remarks62626();
        }
        break;
    default:
        break;
    }
}

// ---- Message updates

std::vector<std::string> TabComm::messageLines() const {
    // Empty when there is no document or no message.
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    return message ? message->lines() : std::vector<std::string>();
}

// Collects the sections of the given number from every part, in message order. The pointers point
// into the message's parts, so they should not be kept across a writeLines that may restore those
// parts.
std::vector<WMOSection*> TabComm::linesOfKind(int sectionNumber) const {
    std::vector<WMOSection*> out;
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) return out;
    for (WMOPart& part : message->parts())
        for (WMOSection& section : part.sections())
            if (section.number() == sectionNumber) out.push_back(&section);
    return out;
}

// Rewrites the lines only once per renewal of the message, and not while the sounding is ascending
// or the run has no message; the flag is cleared before writing so a nested refresh does not
// repeat it.
void TabComm::refresh() {
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!run) return;
    const SoundingHeader header = run->launchHeader();
    if (header.ascending || !run->wmoMessage() || !messageRenewed_) return;
    messageRenewed_ = false;
    writeLines("the heading and remarks lines", [this] {
        updateHeaderLine();
        update61616();
        update62626();
    });
}

// Snapshots the parts and the count of hand-edited groups, runs write, and asks only when the
// count fell: 5 flagged before and 3 after gives 2 lost, and on No the snapshot is put back.
// Without a message write still runs, so it can read the controls, and nothing is asked.
void TabComm::writeLines(const char* lines, const std::function<void()>& write) {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) {
        write();
        return;
    }
    // The lines are written in place; what they replaced of the operator's
    // own groups shows in the count of hand-edited groups. On No the message
    // gets back every group as it was.
    const std::vector<WMOPart> before = message->parts();
    const int edited = WMOGridLayout::flaggedGroups(*message);
    write();
    const int lost = edited - WMOGridLayout::flaggedGroups(*message);
    if (lost > 0 && !doc_->mayDropHandEdits("The Comm page", lines, lost))
        message->parts() = before;
}

// The text of the current item, -1 being read as item 0, the operator's own identifier; without
// the combo the stored text is used.
std::string TabComm::icaoSelectionText() const {
    if (!icaoCombo_) return icaoText_;
    int i = icaoCombo_->currentIndex();
    if (i < 0) i = 0;
    return icaoCombo_->count() > 0 ? icaoCombo_->itemText(i).toStdString() : std::string();
}

// The last heading section is rebuilt. A missing latitude or longitude sets both to 0; day, hour
// and minute come from the document's header time.
void TabComm::updateHeaderLine() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) return;
    const std::vector<WMOSection*> headings = linesOfKind(0);
    if (headings.empty()) return;
    WMOSection& heading = *headings.back();
    const SoundingHeader header = doc_->processingRun()->launchHeader();
    double lat = header.launchLatitude;
    double lon = header.launchLongitude;
    if (!header.launchLatitudePresent || !header.launchLongitudePresent) lat = lon = 0.0;
    const std::tm when = doc_->headerTime();
    WMOHeadingSection::build(heading, icaoSelectionText(), TempDropText::correctionText(correction_),
                             when.tm_mday, when.tm_hour, when.tm_min, lat, lon, headerOverride_);
}

// readControls first, so the remarks use the texts now in the fields; every section numbered 10
// gets the same text.
void TabComm::update61616() {
    readControls();
    const std::string text = TempDropText::remarks61616(agency_, storm_, missionId_, observation_);
    for (WMOSection* section : linesOfKind(10)) WMO61616Section::setRemarks(*section, text);
}

// An environment index outside the table falls back to the blank entry, and the ICAO identifier is
// cut to four characters.
void TabComm::update62626() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) return;
    readControls();
    const SoundingHeader header = doc_->processingRun()->launchHeader();
    const int env = environment_ >= 0 && environment_ < 5 ? environment_ : 0;
    const std::string environment = TempDropText::environmentText(kEnvironments[env], azimuth_);
    const int retransmission = TempDropText::retransmissionNumber(retransmission_);
    const std::string version = TempDropText::versionNumber(versionText());
    const std::string icao = icaoText_.substr(0, 4);
    for (WMOSection* section : linesOfKind(10))
        WMO61616Section::compose62626(*section, environment, retransmission, corrected_,
                                      lastReport_, icao, version, observation_, atcf_, header);
}

// The two pressures come from the last and first levels of the selection; set10166 is called with
// both 0 and 1 as its fourth argument.
void TabComm::updateDoubtfulHeights() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    Levels* levels = doc_ && doc_->processingRun() ? doc_->processingRun()->levels() : nullptr;
    if (!message || !levels) return;
    readControls();
    const std::vector<Level> list = levels->selectKind(0, 100.0, 2000.0, true);
    // Without such a level the pressures are missing ("//" in the group).
    double p1 = kMissingValue;
    double p2 = kMissingValue;
    if (!list.empty()) {
        list.back().value(LevelVariable::Pressure, p1);
        list.front().value(LevelVariable::Pressure, p2);
    }
    message->set10166(doubtful_, p1, p2, 0, levels);
    message->set10166(doubtful_, p1, p2, 1, levels);
}

// ---- Transmission

void TabComm::onSend() {
    // Not again while a transmission runs, nor from inside a processing
    // step of the document (it dispatches window messages).
    if (transmitting_ || (doc_ && doc_->isBusy())) return;
    readControls();
    // A field the operator emptied or mistyped is named; nothing goes out
    // with a value the page did not take.
    for (int id : {int(IdCorrection), int(IdAzimuth), int(IdObservation), int(IdRetransmission)})
        if (!fieldError(id).empty()) {
            reportFieldError(id);
            return;
        }
    // Without a message there is nothing to frame: an empty bulletin is
    // not sent.
    if (!doc_ || !doc_->wmoMessage()) {
        if (doc_) doc_->prompts().tell(MessageAbsence::reason(*doc_));
        return;
    }
    refresh();
    // The combos are read directly, so the port and baud now shown are used even without a stored
    // change. Port index 2 gives port 3 (com3) and baud index 4 gives 9600; indices out of range
    // give port 1 and 300.
    const int portIndex = portCombo_ ? portCombo_->currentIndex() : portIndex_;
    const int baudIndex = baudCombo_ ? baudCombo_->currentIndex() : baudIndex_;
    const int port = portIndex >= 0 && portIndex < 8 ? portIndex + 1 : 1;
    const int baud = kBaudRates[baudIndex >= 0 && baudIndex < 7 ? baudIndex : 0];
    const std::vector<std::string> lines = messageLines();
    // The same message sent again soon after (a double click, a second
    // click from impatience) may reach the receiver as a correction: it
    // goes again only when the operator says so; Return keeps it from
    // going.
    std::time_t sentAt = 0;
    if (sent_.sentRecently(lines, clockSource()(), sentAt) &&
        doc_->prompts().askNoByDefault(SendRecord::againQuestion(sentAt), false) !=
            DocPrompts::Yes)
        return;
    // The message goes out as it stands: the fields that would change it
    // (and the port and Send) are not offered until it has gone, so the
    // page, the WMO page and what was sent agree.
    setInputEnabled(false);
    bool sent = false;
    // Only types 0 and 1 transmit; with no radio checked nothing goes out and nothing is recorded.
    if (interfaceType_ == 0)
        sent = sendDirect(lines, port, baud);
    else if (interfaceType_ == 1)
        sent = sendToArwo(lines, port, baud);
    // Only a successful send is recorded, so a failed one can be tried again without the repeat
    // question.
    if (sent) sent_.noteSent(lines, clockSource()());
    // Input comes back with the azimuth enabled again only for the EYEWALL environment.
    setInputEnabled(true);
}

void TabComm::dropInputOfTransmission() {
    // Clicks and keys the operator gave while the line was busy (the
    // second click of a double click, a click on the greyed Send) waited
    // in the queue: they are delivered now, while the page's controls are
    // still disabled and the document busy, and so come to nothing.
    QCoreApplication::processEvents();
}

bool TabComm::sendDirect(const std::vector<std::string>& lines, int port, int baud) {
    // Refuses a nested send that events processed during the transmission could start.
    if (transmitting_) return false;
    TransmissionScope scope(transmitting_, doc_);
    // The notice stays above the sounding's window while the line is busy.
    const bool sent = DirectTransmission(*serial_, window()).send(lines, port, baud);
    dropInputOfTransmission();
    return sent;
}

bool TabComm::sendToArwo(const std::vector<std::string>& lines, int port, int baud) {
    if (transmitting_) return false;
    TransmissionScope scope(transmitting_, doc_);
    const bool sent = ArwoTransfer(*serial_, window()).send(
        lines, port, baud, [] { return tempFileName(tempDirectory()); });
    dropInputOfTransmission();
    return sent;
}
