#pragma once
// The "Comm" tab page: the identifiers the operator adds to a TEMP DROP
// message (abbreviated heading, 61616 and 62626 remarks, 51515 doubtful
// heights) and its transmission over a serial port, either directly
// (framed and checksummed, DirectTransmission) or as a file handed to the
// receiving system (ArwoTransfer).

#include <QWidget>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "message/SendRecord.h"

class CLoftaEdDoc;
class ColorStatic;
class ConfigSet;
class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class SerialControl;
class WMOSection;

class TabComm : public QWidget {
    Q_OBJECT
public:
    // Control ids.
    enum {
        IdRadioH = 1042, IdRadioJ = 1043, IdCorrection = 1055, IdMissionId = 1201,
        IdStorm = 1202, IdAgency = 1196, IdIcao = 1199, IdCorrected = 1085,
        IdAzimuth = 1223, IdLastReport = 1220, IdRetransmission = 1221,
        IdHeaderOverride = 1225, IdObservation = 1047, IdDoubtful = 1219, IdAtcf = 1206,
        IdEnvironment = 1222, IdPort = 1035, IdBaud = 1037, IdClear = 1227, IdSend = 1045,
        IdTitle = 1218
    };

    TabComm();
    ~TabComm() override;

    // Remembers the document and takes the operator's identifiers from
    // its options. The page follows the document's news of the message
    // coded anew (CLoftaEdDoc::changes).
    void setDocument(CLoftaEdDoc* doc);
    // Builds the controls, takes the parent and initialises the page.
    bool create(QWidget* parent);

    // Heading, 61616 and 62626 again when the message was coded again
    // (descending soundings only).
    void refresh();
    // The page's writes of the operator's values into the message (the
    // refresh and the event handlers) go through here: write puts them into
    // the named lines. When that replaced groups edited or inserted by hand
    // on the WMO page, the operator is asked (CLoftaEdDoc::mayDropHandEdits,
    // naming the lines and how many edits go); on No, Cancel, Esc or the
    // close box the message is put back as it was. The fields keep what the
    // operator set.
    void writeLines(const char* lines, const std::function<void()>& write);
    void updateHeaderLine();
    void update61616();
    void update62626();
    void updateDoubtfulHeights();

    std::vector<std::string> messageLines() const;
    std::vector<WMOSection*> linesOfKind(int sectionNumber) const;

    // Checksum of the direct transmission over the framed lines.
    static unsigned char checksum(const std::vector<std::string>& lines);
    // The temporary file of the file transfer at the current UTC time.
    static std::string tempFileName(const std::string& directory);

    // Sends the message, unless a number field is not valid (its error
    // is shown and nothing is sent), there is no message (a box says why,
    // MessageAbsence) or a transmission or a processing step of the
    // document runs. The same message sent whole less than
    // SendRecord::kRepeatSeconds before goes again only on Yes to
    // SendRecord::againQuestion (No is the default).
    void onSend();
    // Both transmissions dispatch window messages while they wait for the
    // port; meanwhile the document counts as busy (its window does not
    // close) and a second transmission is refused. A direct transmission
    // ends at the first byte the port does not take and says how much was
    // sent. Input that arrived during the transmission and still waits when
    // it ends is dropped: it never starts another one. True when the
    // message went out whole.
    bool sendDirect(const std::vector<std::string>& lines, int port, int baud);
    bool sendToArwo(const std::vector<std::string>& lines, int port, int baud);
    bool isTransmitting() const { return transmitting_; }
    // Saves the immediate options behind a notice.
    void saveConfig();

    // Event handlers (public for the view's tests).
    void onInterfaceType();
    void onPortChanged();
    void onBaudChanged();
    void onIcaoSelected();
    void onIcaoEdited(const QString& text);
    void onClearHeader();
    void onEnvironmentChanged();
    void onFocusLost(int id);

    // Why the text of a number field (IdCorrection, IdAzimuth while it is
    // enabled, IdObservation, IdRetransmission) is not a value the page can
    // take, naming the field; empty when it is valid (and for every other
    // id).
    std::string fieldError(int id) const;
    // Shows fieldError(id) in a message box when there is one; true then.
    bool reportFieldError(int id);

    // Controls by id.
    QLineEdit* edit(int id) const;
    QComboBox* combo(int id) const;
    QCheckBox* check(int id) const;
    QAbstractButton* button(int id) const;
    SerialControl& serialControl() const { return *serial_; }

    // Values behind the controls (the page's dialog data).
    int interfaceType() const { return interfaceType_; }
    const std::string& icaoEntry(int i) const { return icao_[i]; }

    // The program's version text (ProgramVersion::text unless replaced).
    static void setVersionSource(std::function<std::string()> source);
    static std::string versionText();
    // The directory of the transfer file ($TMPDIR or /tmp, with "/").
    static std::string tempDirectory();
    // The current time used for the transfer file name (replaceable).
    static void setClock(std::function<std::time_t()> clock);

    static const int kBaudRates[7];

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The steps of create: the controls, their layout, their first values
    // (from the options) and their handlers.
    void makeControls();
    void layOutControls();
    void initialiseControls();
    void connectHandlers();
    // Dialog data exchange: a number field whose text is not a value in
    // its range keeps its previous value (the other fields are read);
    // false when there was such a field.
    bool readControls();
    static bool countField(const QLineEdit* edit);
    // The Environment is EYEWALL: the Azimuth is used.
    bool azimuthUsed() const;
    // Every input control of the page (the Azimuth only while it is used).
    void setInputEnabled(bool enabled);
    void writeControls();
    void setOption(const char* name, double value);
    void setOption(const char* name, const std::string& value);
    double numericOption(const char* name, double fallback) const;
    std::string stringOption(const char* name) const;
    std::string icaoSelectionText() const;
    // Delivers the input events that wait (to the disabled page: dropped).
    void dropInputOfTransmission();

    CLoftaEdDoc* doc_ = nullptr;
    ConfigSet* set_ = nullptr;
    SerialControl* serial_ = nullptr;
    bool created_ = false;
    bool transmitting_ = false;
    bool reporting_ = false;
    // The last message this page sent whole, and when.
    SendRecord sent_;

    // Controls.
    ColorStatic* title_ = nullptr;
    QButtonGroup* interfaceGroup_ = nullptr;
    QAbstractButton* radioH_ = nullptr;
    QAbstractButton* radioJ_ = nullptr;
    QLineEdit* correctionEdit_ = nullptr;
    QLineEdit* missionIdEdit_ = nullptr;
    QLineEdit* stormEdit_ = nullptr;
    QLineEdit* agencyEdit_ = nullptr;
    QComboBox* icaoCombo_ = nullptr;
    QCheckBox* correctedCheck_ = nullptr;
    QLineEdit* azimuthEdit_ = nullptr;
    QCheckBox* lastReportCheck_ = nullptr;
    QLineEdit* retransmissionEdit_ = nullptr;
    QLineEdit* headerOverrideEdit_ = nullptr;
    QLineEdit* observationEdit_ = nullptr;
    QCheckBox* doubtfulCheck_ = nullptr;
    QLineEdit* atcfEdit_ = nullptr;
    QComboBox* environmentCombo_ = nullptr;
    QComboBox* portCombo_ = nullptr;
    QComboBox* baudCombo_ = nullptr;
    QAbstractButton* clearButton_ = nullptr;
    QAbstractButton* sendButton_ = nullptr;

    // Dialog data.
    int interfaceType_ = 0;
    int correction_ = 0;
    std::string missionId_;
    std::string storm_;
    std::string agency_;
    std::string icaoText_;
    bool corrected_ = false;
    double azimuth_ = 0.0;
    bool lastReport_ = false;
    std::string retransmission_;
    std::string headerOverride_;
    std::string observation_;
    bool doubtful_ = false;
    std::string atcf_;
    int environment_ = 0;
    int portIndex_ = 0;
    int baudIndex_ = 0;

    // Fixed tables.
    std::string icao_[7];
    static const char* const kEnvironments[5];

    // Last seen values: act only on real changes.
    // The message was coded anew since the page last wrote its lines.
    bool messageRenewed_ = true;
    int lastCorrection_ = 0;
    std::string lastObservation_;
    std::string lastRetransmission_;
    double lastAzimuth_ = 0.0;
};
