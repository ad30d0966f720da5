/*
 * Drives one sounding through loading, QC, levels and WMO message coding, and logs each step into
 * a MessageLog under fixed categories. The QCEngine, Levels and WMOMessage are held as owned raw
 * pointers. The levels point into the engine's series and the message into the levels, so each
 * step that replaces one of them first deletes the objects built on it. Accessors forward to the
 * engine and give a null, empty, 0, -1 or false value when there is none. Numeric options fall
 * back to the standard defaults.
 */
#include "run/ProcessingRun.h"

#include <cmath>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/StandardConfigSet.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/ProgressReporter.h"
#include "data/TextHelpers.h"
#include "levels/Levels.h"
#include "qc/QCEngine.h"
#include "sounding/SeriesCollection.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOTempDropMessage.h"
#include "wmo/WMOTempMessage.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

namespace {

// Log category names; logCategories() and logLines() read the lines back by these names.
const char* const kStepsCategory = "Processing Steps";
const char* const kErrorsCategory = "QC Processing Errors";
const char* const kStatisticsCategory = "QC Data Recovery Statistics";
const char* const kMessageCategory = "WMO Message";

// Number of points of a series; 0 for an absent one.
int pointCount(const DataSeries* s)
{
    return s ? s->size() : 0;
}

}  // namespace

ProcessingRun::ProcessingRun(ConfigSet* config, const std::string& programTitle,
                             SoundingOpener open)
    : config_(config), open_(open), programTitle_(programTitle)
{
}

ProcessingRun::~ProcessingRun()
{
    // Both derived objects go before the engine whose series they reach into.
    delete levels_;
    delete message_;
    delete sounding_;
}

void ProcessingRun::setReporter(ProgressReporter* reporter)
{
    reporter_ = reporter;
}

void ProcessingRun::status(const std::string& text)
{
    if (reporter_) reporter_->status(text);
}

double ProcessingRun::numericOption(const char* name) const
{
    double v = 0.0;
    // With no configuration, or an option it does not define, the built-in default is read, so the
    // step gates still have a value.
    if (!config_ || !config_->getNumeric(name, v)) return StandardConfigSet::numericDefault(name);
    return v;
}

std::string ProcessingRun::stringOption(const char* name) const
{
    // Text options have no fallback: they are empty without a configuration or the option.
    if (!config_) return std::string();
    const ConfigOption* o = config_->option(name);
    return o ? o->stringValue() : std::string();
}

// ------------------------------------------------------------------ load

Outcome ProcessingRun::load(const std::string& path, std::istream& input)
{
    status("Loading Data...");

    // The levels keep pointers into the series of the sounding they were
    // made from, so they (and the message coded from them) cannot outlive
    // it: both go with the old sounding. Their generations stay.
    delete levels_;
    levels_ = nullptr;
    delete message_;
    message_ = nullptr;
    messageGroupCount_ = 0;
    delete sounding_;
    sounding_ = nullptr;

    // An engine is made even without an opener or for an unreadable file, so that later steps and
    // accessors always find one after a load.
    sounding_ = new QCEngine(open_ ? open_(path, input) : nullptr, config_, &log_);

    double surface = 0.0;
    // The returned flag is not checked: surface stays 0 when the engine gives no altitude, and 0
    // is what gets defined.
    sounding_->surfaceAltitude(surface);
    // Run-time option, never written to the configuration file (m).
    if (config_)
        config_->defineNumeric(OptionName::SfcAltitude, surface, -200.0, 6000.0, false, false);

    status("Ready");
    // Success is judged by the engine's own loaded state, not by the opener's result.
    return isLoaded() ? Outcome::success() : Outcome::failure(readerError());
}

// -------------------------------------------------------------------- QC

std::vector<std::string> ProcessingRun::failureLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    // Example: "a\n\nb" gives "a", "", "b". "a\n" gives only "a", since an empty remainder is
    // dropped, and an empty text gives no lines.
    for (;;) {
        const std::string::size_type end = text.find('\n', start);
        if (end == std::string::npos) break;
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

void ProcessingRun::doQC()
{
    qcFailed_ = false;
    qcFailureText_.clear();
    // These are cleared before the "DoQC" gate, so with "DoQC" at 0 the log is empty, no failure
    // is reported, and the existing levels and message stay.
    log_.clear();

    if (numericOption(OptionName::DoQC) == 0.0) return;

    // Levels and message come from the QC series that process() is about to redo, so they are
    // dropped first.
    delete levels_;
    levels_ = nullptr;
    delete message_;
    message_ = nullptr;
    messageGroupCount_ = 0;

    status("QC processing...");
    if (sounding_) {
        sounding_->process(reporter_);
        // failureText fills the text and tells whether QC failed. Without an engine the run counts
        // as not failed and the text stays empty.
        qcFailed_ = sounding_->failureText(qcFailureText_);
    }
    if (qcFailed_) {
        // Each line of the failure text becomes its own entry under the errors category.
        for (const std::string& line : failureLines(qcFailureText_)) log_.add(kErrorsCategory, line);
    }
    status("Ready");
    // The completion line and the statistics are written also after a failure or without an
    // engine.
    log_.add(kStepsCategory, "QC processing completed");
    writeRecoveryStatistics();
}

void ProcessingRun::writeRecoveryStatistics()
{
    // n, the count of raw time records, is the base of every share below. It is 0 when the series
    // is absent, and every share is then 0.
    const int n = pointCount(series(SeriesName::RawTime));
    log_.add(kStatisticsCategory, formatInt("%d", n) + " raw data records");

    if (capabilities().crcStatus) {
        int bad = 0;
        if (const DataSeries* st = series(SeriesName::RawStatus)) {
            for (const DataPoint& p : st->points()) {
                // Any non-zero status value counts as a CRC error. Example: 12 such points among
                // 600 records print 2.0 %.
                if (p.y() != 0.0) ++bad;
            }
        }
        const double share = n > 0 ? 100.0 * bad / n : 0.0;
        log_.add(kStatisticsCategory, formatInt("%d ", bad) + formatDouble("(%4.1f", share) +
                                          "%) raw data records had CRC errors");
    }

    struct Pair {
        const char* raw;
        const char* qc;
        const char* label;
    };
    // Labels are padded to five characters so the tab-separated lines align. The wind line counts
    // the wind-speed series.
    static const Pair pairs[] = {
        {SeriesName::RawPres, SeriesName::QCPres, "pres "},
        {SeriesName::RawTdry, SeriesName::QCTdry, "tdry "},
        {SeriesName::RawRH, SeriesName::QCRH, "RH   "},
        {SeriesName::RawWspd, SeriesName::QCWspd, "winds"},
    };
    for (const Pair& p : pairs) {
        const int r = pointCount(series(p.raw));
        const int q = pointCount(series(p.qc));
        // input is the share of raw records carrying the variable, retained is the share of those
        // values that QC kept, and their product is the overall rate. Example: n = 1000, r = 900
        // and q = 810 print 90.0 %, 90.0 % and 81.0 %.
        const double input = n > 0 ? static_cast<double>(r) / n : 0.0;
        const double retained = r > 0 ? static_cast<double>(q) / r : 0.0;
        log_.add(kStatisticsCategory,
                 std::string(p.label) + ":\tinput file reported " + formatInt("%5d (", r) +
                     formatDouble("%5.1f", 100.0 * input) + "%) values, " + "\tQC retained " +
                     formatInt("%5d (", q) + formatDouble("%5.1f", 100.0 * retained) +
                     "%), \toverall rate: " + formatDouble("%5.1f", 100.0 * retained * input) +
                     "%");
    }
}

// ---------------------------------------------------------------- levels

void ProcessingRun::doLevels()
{
    if (numericOption(OptionName::DoLevels) == 0.0) return;
    if (!hasData()) return;

    // The message refers to the levels it was coded from: it goes with
    // them, whether or not the message step codes a new one afterwards.
    delete message_;
    message_ = nullptr;
    messageGroupCount_ = 0;
    delete levels_;
    levels_ = nullptr;

    // The header supplies the direction of flight and the time offset between PTU and wind data
    // for the levels.
    const SoundingHeader header = launchHeader();
    status("calculating levels...");

    DataSeries* pres = series(SeriesName::QCPres);
    DataSeries* tdry = series(SeriesName::QCTdry);
    DataSeries* rh = series(SeriesName::QCRH);
    DataSeries* wspd = series(SeriesName::QCWspd);
    DataSeries* wdir = series(SeriesName::QCWdir);
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    DataSeries* alt = altitudeSeries();
    DataSeries* lat = series(SeriesName::QCLat);
    DataSeries* lon = series(SeriesName::QCLon);
    DataSeries* dz = series(SeriesName::QCDz);

    // A set that lacks one of these options reads its built-in default.
    const double tdryDelta = numericOption(OptionName::TdryLevelDelta);        // deg C
    const double rhDelta = numericOption(OptionName::RHLevelDelta);            // %
    const double wspdDelta = numericOption(OptionName::WspdLevelDelta);
    const double wspd850Delta = numericOption(OptionName::Wspd850LevelDelta);
    const double wdirDelta = numericOption(OptionName::WdirLevelDelta);        // degrees
    const double tropSmoothWL = numericOption(OptionName::TropSmoothWL);

    // Surface altitude (m) for the levels; -999 when unknown.
    double surface = kMissingValue;
    double value = 0.0;
    // Precedence: a defined, in-range "sfcAltOverride" comes first. Next is the "SfcAltitude"
    // defined at load, unless "SfcAltUnknown" is non-zero. Otherwise -999 is used. An override
    // outside its range falls through to the loaded altitude.
    if (config_ && config_->getNumeric(OptionName::sfcAltOverride, value) &&
        QCEngine::overrideInRange(OptionName::sfcAltOverride, value)) {
        surface = value;
    } else if (config_ && config_->getNumeric(OptionName::SfcAltitude, value) &&
               numericOption(OptionName::SfcAltUnknown) == 0.0) {
        surface = value;
    }

    levels_ = new Levels(reporter_, pres, tdry, rh, wspd, wdir, u, v, alt, lat, lon, dz,
                         tdryDelta, rhDelta, wspdDelta, wspd850Delta, wdirDelta,
                         header.ascending, header.ptuWindTimeDiff, tropSmoothWL, surface);
    // Incremented for each set of levels built, so levelsGeneration() changes whenever levels()
    // may point to a new object.
    ++levelsGeneration_;

    status("Ready");
    log_.add(kStepsCategory, "Levels created");
}

// --------------------------------------------------------------- message

void ProcessingRun::doWMO()
{
    if (numericOption(OptionName::DoWMO) == 0.0) return;
    if (!hasData()) return;

    // Logged before the levels check, so this line appears even when no message is coded.
    log_.add(kStepsCategory, "WMO message coded");
    status("Creating WMO message...");

    delete message_;
    message_ = nullptr;
    // The old message goes even when no levels exist to code a new one, which leaves wmoMessage()
    // null.
    messageGroupCount_ = 0;

    if (!levels_) return;

    SoundingHeader header = launchHeader();
    double value = 0.0;
    // The launch altitude override changes only this copy of the header, not the engine's.
    if (config_ && config_->getNumeric(OptionName::launchAltOverride, value) &&
        QCEngine::overrideInRange(OptionName::launchAltOverride, value)) {
        header.launchAltitude = value;
        header.launchAltitudePresent = true;
    }

    bool excludeHeading = false;
    if (config_ && config_->getNumeric(OptionName::ExcludeAbrHdr, value)) {
        // Truncation makes any value between -1 and 1 count as off. Example: 0.7 keeps the
        // abbreviated heading.
        excludeHeading = std::trunc(value) != 0.0;
    }

    if (!header.ascending) {
        // A descending sounding's message takes no message type, call sign, "BSN" or ICAO text.
        message_ = new WMOTempDropMessage(levels_, header, excludeHeading);
    } else {
        double type = numericOption(OptionName::TempMsgType);
        // Not a number, or beyond the int range (a file may hold 1e300): 0.
        if (!std::isfinite(type) || std::fabs(type) >= 2147483647.0) type = 0.0;
        header.callSign = stringOption(OptionName::CallSign);
        header.bsn = stringOption(OptionName::BSN);
        // Truncation toward zero: 2.9 codes type 2, and -2.9 codes type -2.
        message_ = new WMOTempMessage(levels_, header, static_cast<int>(std::trunc(type)),
                                      stringOption(OptionName::UpsondeICAO),
                                      stringOption(OptionName::UpsondeAbrHdr), excludeHeading);
    }

    ++messageGeneration_;
    // The group count is read once here, so wmoEntryCount() needs no call into the message.
    messageGroupCount_ = message_->groupCount();
    // Header texts that are no valid code were coded as slashes.
    for (const std::string& w : message_->warnings()) log_.add(kMessageCategory, w);
    status("Ready");
}

// ------------------------------------------------------------ attributes

ProcessingRun::AttributeList ProcessingRun::optionList() const
{
    AttributeList list;
    if (!config_) return list;
    for (const ConfigOption* o : config_->options()) {
        if (o->isNumeric()) {
            // Formatted with "%12.5g", then the leading blanks are trimmed: 1000 gives "1000" and
            // 0.000012345 gives "1.2345e-05".
            list.emplace_back(o->name(), trimLeft(formatDouble("%12.5g", o->numericValue())));
        } else {
            list.emplace_back(o->name(), o->stringValue());
        }
    }
    return list;
}

ProcessingRun::AttributeList ProcessingRun::descriptionList() const
{
    AttributeList list;
    list.emplace_back("LoftaEditorVersion", programTitle_);
    list.emplace_back("SoundingDescription", title());
    // An empty set name without a configuration.
    list.emplace_back("ConfigSetName", config_ ? config_->activeSetName() : std::string());
    return list;
}

// ------------------------------------------------------------- accessors

DataSeries* ProcessingRun::series(const NameKey& name) const
{
    // This and the accessors below ask the engine and return their neutral value when nothing has
    // been loaded.
    return sounding_ ? sounding_->series(name) : nullptr;
}

bool ProcessingRun::isLoaded() const
{
    return sounding_ && sounding_->isLoaded();
}

std::string ProcessingRun::readerError() const
{
    return sounding_ ? sounding_->errorText() : std::string();
}

bool ProcessingRun::hasData() const
{
    return sounding_ && sounding_->qcReady();
}

int ProcessingRun::qcGeneration() const
{
    return sounding_ ? sounding_->qcInitCount() : 0;
}

int ProcessingRun::rhSensorGeneration() const
{
    return sounding_ ? sounding_->rhSensorChanges() : 0;
}

double ProcessingRun::lastDataTime() const
{
    return sounding_ ? sounding_->lastDataTime() : -1.0;
}

double ProcessingRun::qcLastTime() const
{
    const SeriesCollection* series = sounding_ ? sounding_->collection() : nullptr;
    // Either a missing engine or a missing collection gives -1.
    return series ? series->qcLastTime() : -1.0;
}

SoundingHeader ProcessingRun::launchHeader() const
{
    return sounding_ ? sounding_->launchHeader() : SoundingHeader();
}

std::string ProcessingRun::title() const
{
    return sounding_ ? sounding_->title() : std::string();
}

int ProcessingRun::systemKind() const
{
    return sounding_ ? sounding_->systemKind() : -1;
}

SoundingCapabilities ProcessingRun::capabilities() const
{
    return sounding_ ? sounding_->capabilities() : SoundingCapabilities();
}

bool ProcessingRun::qcErrors(std::string& text) const
{
    // The text is replaced in every case, also with an empty one when QC did not fail.
    text = qcFailureText_;
    return qcFailed_;
}

std::vector<std::string> ProcessingRun::qcWarnings() const
{
    return sounding_ ? sounding_->warnings() : std::vector<std::string>();
}

DataSeries* ProcessingRun::altitudeSeries() const
{
    return sounding_ ? sounding_->altitudeSeries() : nullptr;
}

bool ProcessingRun::surfaceAltitude(double& out) const
{
    // out is left untouched when there is no engine.
    return sounding_ ? sounding_->surfaceAltitude(out) : false;
}

bool ProcessingRun::launchAltitude(double& out) const
{
    return sounding_ ? sounding_->launchAltitude(out) : false;
}

bool ProcessingRun::lastAltitude(double& out) const
{
    return sounding_ ? sounding_->lastAltitude(out) : false;
}

bool ProcessingRun::surfacePressure(double& out) const
{
    return sounding_ ? sounding_->surfacePressure(out) : false;
}

std::vector<std::string> ProcessingRun::logCategories() const
{
    return log_.categories();
}

std::vector<std::string> ProcessingRun::logLines(const std::string& category) const
{
    // An unknown category gives the log's answer for it, passed through unchanged.
    return log_.lines(category);
}
