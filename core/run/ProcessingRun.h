#pragma once

#include <istream>
#include <string>
#include <utility>
#include <vector>

#include "data/MessageLog.h"
#include "data/NameKey.h"
#include "data/Outcome.h"
#include "sounding/RawSounding.h"
#include "sounding/SoundingHeader.h"

class ConfigSet;
class DataSeries;
class Levels;
class ProgressReporter;
class QCEngine;
class WMOMessage;

// The processing of one sounding file and the owner of everything computed
// from it: the loaded sounding (the QCEngine with its raw and QC series),
// the Levels, the coded WMOMessage and the processing MessageLog.
//
// A front end creates one run per sounding over a configuration set that
// defines the standard options (a StandardConfigSet), attaches its reporter,
// calls load() and then the three steps doQC(), doLevels(), doWMO() in that
// order; each step is gated by its option ("DoQC", "DoLevels", "DoWMO") and
// by the presence of the data it needs. Nothing throws for bad data: a file
// that cannot be read makes load() fail with the reader's error text (and
// leaves isLoaded() false, readerError() that text).
//
// Units of everything read back: time s since launch, pressure hPa,
// temperature deg C, RH %, wind m/s and degrees, altitude m, position
// degrees.
class ProcessingRun {
public:
    typedef std::vector<std::pair<std::string, std::string>> AttributeList;

    // config: not owned, must outlive the run. programTitle names the front
    // end; it is given as "LoftaEditorVersion" in descriptionList(). open
    // reads a sounding file for load() (the file formats' SoundingFile::open).
    ProcessingRun(ConfigSet* config, const std::string& programTitle, SoundingOpener open);
    virtual ~ProcessingRun();
    ProcessingRun(const ProcessingRun&) = delete;
    ProcessingRun& operator=(const ProcessingRun&) = delete;

    // Not owned; may be null (nothing is reported then).
    void setReporter(ProgressReporter* reporter);
    // Passes the text to the reporter's status operation, when attached.
    void status(const std::string& text);

    // Reads the sounding from the stream (opened in binary mode by the
    // caller, kept open for the call; read in one pass, so a pipe will do).
    // path gives the sounding's title. Defines the run-time option
    // "SfcAltitude" (m) afresh, also for a file that cannot be read. A
    // failure, with the reader's error text as its reason (empty for the
    // kinds whose readers give none), when the file was not recognised and
    // read; isLoaded() and readerError() tell the same afterwards. The
    // levels and the message of an earlier sounding are dropped with it
    // (the levels point into its series, the message into the levels).
    Outcome load(const std::string& path, std::istream& input);

    // QC: clears the log and the failure state; with "DoQC" non-zero drops
    // levels and message, runs the QC chain from the raw series and writes
    // the QC data recovery statistics.
    void doQC();
    // Levels from the QC series ("DoLevels" non-zero, QC series present).
    // Replacing the levels drops the message coded from them, also when
    // "DoWMO" is 0 and doWMO() codes no new one.
    void doLevels();
    // TEMP DROP (descending) or TEMP (ascending) message from the levels
    // ("DoWMO" non-zero, QC series present; no message without levels).
    // Header texts (sonde, tracking and equipment type, radiation
    // correction, "BSN") that are no valid code for their fixed-width field
    // are coded as "/" and each gets a warning line under "WMO Message".
    void doWMO();

    // Every option of the configuration set, in ascending name order:
    // (name, "%12.5g" of the value without leading blanks) for numeric
    // options, (name, text) for text options.
    AttributeList optionList() const;
    // ("LoftaEditorVersion", program title), ("SoundingDescription",
    // title()), ("ConfigSetName", the active set name).
    AttributeList descriptionList() const;

    // ---- Accessors; none of them changes the run.

    // The series of that name, null when absent or nothing is loaded.
    DataSeries* series(const NameKey& name) const;
    // The sounding file was recognised and read.
    bool isLoaded() const;
    // The sounding file's error text; empty when nothing is loaded.
    std::string readerError() const;
    // The QC series exist (false when nothing is loaded).
    bool hasData() const;
    // How many times the QC series were initialised.
    int qcGeneration() const;
    // How many times the RH sensor in use changed between QC runs.
    int rhSensorGeneration() const;
    // The last data time of the raw series (s), -1 when unknown.
    double lastDataTime() const;
    // The time (s) after which the QC series were cut when they were last
    // made: the last data time, or the end of the drop set by
    // "lastDataTimeOverride"; -1 before that.
    double qcLastTime() const;
    // The levels, null when none.
    Levels* levels() const { return levels_; }
    int levelsGeneration() const { return levelsGeneration_; }
    // The coded message, null when none.
    WMOMessage* wmoMessage() const { return message_; }
    int wmoGeneration() const { return messageGeneration_; }
    // Groups in all sections of all parts of the coded message.
    int wmoEntryCount() const { return messageGroupCount_; }
    // The launch header with the launch overrides and the option "CallSign"
    // applied; a default header when nothing is loaded.
    SoundingHeader launchHeader() const;
    // File name after the last path separator, a blank and the reader's
    // sounding description; empty when nothing is loaded.
    std::string title() const;
    // The file's sounding-system code (0 Lofta and QUVAN, 1 CLASS, 2 VORNE,
    // 4 PIRL, 5 CSV); -1 when nothing is loaded.
    int systemKind() const;
    // What the file's kind carries (the RH sensors, the CRC marks, whether
    // it may be transmitted); none when nothing is loaded.
    SoundingCapabilities capabilities() const;
    // Copies the QC failure text into text; returns whether QC failed.
    bool qcErrors(std::string& text) const;
    // What the last QC run left out of the file's data, one line each
    // (QCEngine::warnings); the console program prints them, and both
    // programs have them in the message log. Empty when nothing is loaded.
    std::vector<std::string> qcWarnings() const;
    // The altitude series used for levels and outputs; null when none.
    DataSeries* altitudeSeries() const;
    // Surface altitude (m): always true once loaded (false, out untouched,
    // before any load).
    bool surfaceAltitude(double& out) const;
    // Launch altitude, last altitude (m), surface pressure (hPa); false
    // when not known.
    bool launchAltitude(double& out) const;
    bool lastAltitude(double& out) const;
    bool surfacePressure(double& out) const;
    // The message log's categories and the lines of one category (empty
    // when unknown).
    std::vector<std::string> logCategories() const;
    std::vector<std::string> logLines(const std::string& category) const;

    // The log lines of a QC failure text: every piece before a "\n" (empty
    // pieces too), then a non-empty remainder after the last "\n".
    static std::vector<std::string> failureLines(const std::string& text);

    // The loaded sounding, null before the first load.
    QCEngine* engine() const { return sounding_; }
    ConfigSet* configSet() const { return config_; }
    const std::string& programTitle() const { return programTitle_; }

private:
    // Current numeric value of a standard option; its built-in default
    // (StandardConfigSet::numericDefault) when the configuration does not
    // define it.
    double numericOption(const char* name) const;
    std::string stringOption(const char* name) const;
    void writeRecoveryStatistics();

    QCEngine* sounding_ = nullptr;      // owned
    ConfigSet* config_;                 // not owned
    SoundingOpener open_;
    Levels* levels_ = nullptr;          // owned
    int levelsGeneration_ = 0;
    WMOMessage* message_ = nullptr;     // owned
    int messageGeneration_ = 0;
    ProgressReporter* reporter_ = nullptr;  // not owned
    bool qcFailed_ = false;
    std::string qcFailureText_;
    std::string programTitle_;
    int messageGroupCount_ = 0;
    MessageLog log_;
};
