/*
 * Holds one loaded sounding and drives the quality-control chain over it. The constructor takes
 * ownership of the raw file and builds the series collection and launch header. SoundingAcceptance
 * may then refuse the file, in which case the series are freed and the engine stays unloaded.
 * process() clears the last run's failure and warnings, reinitialises the QC series and calls each
 * step wrapper in a fixed order; each wrapper builds a short-lived step object over the engine and
 * runs it. Options are read through optionValue, which drops values outside their override range,
 * and through standardOption, which falls back to the built-in default. When every main series is
 * small enough, the last three steps run as two tasks side by side.
 */
#include "qc/QCEngine.h"

#include <cmath>
#include <exception>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "config/StandardConfigSet.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/GeopotentialHeight.h"
#include "data/MessageLog.h"
#include "data/ProgressReporter.h"
#include "process/TaskGroup.h"
#include "qc/AltitudeIntegration.h"
#include "qc/AmbientEquilibration.h"
#include "qc/BuddyCheck.h"
#include "qc/ConstantOffsets.h"
#include "qc/DynamicWindCorrection.h"
#include "qc/FilterCheck.h"
#include "qc/FinalSmoothing.h"
#include "qc/LaunchOverrides.h"
#include "qc/LimitChecks.h"
#include "qc/OutlierCheck.h"
#include "qc/OverrideRanges.h"
#include "qc/PositionWalk.h"
#include "qc/PressureMonotonicCheck.h"
#include "qc/PressureSmoothing.h"
#include "qc/QCLogCategory.h"
#include "qc/RHFloor.h"
#include "qc/RisingSondeCut.h"
#include "qc/SatelliteCheck.h"
#include "qc/SeriesSpline.h"
#include "qc/SoundingAcceptance.h"
#include "qc/SurfaceContactCheck.h"
#include "qc/SurfaceExtrapolation.h"
#include "qc/SurfacePressureAdjustment.h"
#include "qc/TdryTimeConstantCurve.h"
#include "qc/TemperatureLagCorrection.h"
#include "qc/VerticalVelocity.h"
#include "qc/VerticalVelocityCheck.h"
#include "sounding/RawSounding.h"
#include "sounding/SeriesCollection.h"
#include "sounding/SeriesName.h"

namespace {

// Forwards a progress text only when a reporter was given, since process() accepts a null one.
void progress(ProgressReporter* r, const char* text)
{
    if (r) r->progress(text);
}

}  // namespace

// ---------------------------------------------------- the loaded sounding

QCEngine::QCEngine(std::unique_ptr<RawSounding> sounding, ConfigSet* config, MessageLog* log)
    : config_(config), log_(log), file_(sounding.release())
{
    // An absent or invalid file leaves loaded_ false and series_ null, so every accessor below
    // returns its empty value.
    if (file_ && file_->isValid()) {
        loaded_ = true;
        series_ = new SeriesCollection(file_);
        // The record count is read here, before the columns are released, and is passed to the
        // refusal test below.
        const int records = file_->recordCount();
        // The raw series hold every value of the file's records now.
        file_->releaseColumns();
        header_ = series_->launchHeader();
        SoundingAcceptance acceptance(*series_, header_);
        // Kept for process(), which re-posts it as a surface-observation warning on every run.
        launchNote_ = acceptance.dropLaunchPressureOffTheGround();
        // Bad-CRC data counts as discarded only when the file kind carries a CRC status and the
        // option is nonzero. capabilities() reads series_, so the collection must already exist at
        // this point.
        const bool discard =
            capabilities().crcStatus && standardOption(OptionName::DiscardBadCrcData) != 0.0;
        refusal_ = acceptance.refusal(records, discard);
        // A refusal undoes the load: the series are freed, but file_ is kept, so title() still
        // answers and errorText() returns the refusal.
        if (!refusal_.empty()) {
            delete series_;
            series_ = nullptr;
            loaded_ = false;
        }
    }
}

// The engine owns both the collection and the raw file; copying is deleted so that each is freed
// once.
QCEngine::~QCEngine()
{
    delete series_;
    delete file_;
}

bool QCEngine::isLoaded() const { return loaded_; }

DataSeries* QCEngine::series(const NameKey& name) const
{
    return series_ ? series_->find(name) : nullptr;
}

// failure_ collects the lines passed to addFailure during one run; process() empties it before the
// chain starts.
bool QCEngine::failureText(std::string& out) const
{
    out = failure_;
    return failed_;
}

std::string QCEngine::errorText() const
{
    // The engine's refusal comes before the reader's error, so a valid but refused file still
    // explains why it did not load.
    if (!refusal_.empty()) return refusal_;
    return file_ ? file_->errorText() : std::string();
}
std::string QCEngine::title() const { return file_ ? file_->title() : std::string(); }
// With nothing loaded, the system kind is the fixed value 5, and the other forwards below give
// false, 0, -1 or empty capabilities.
int QCEngine::systemKind() const { return series_ ? series_->systemKind() : 5; }
SoundingCapabilities QCEngine::capabilities() const
{
    return series_ ? series_->capabilities() : SoundingCapabilities();
}

bool QCEngine::qcReady() const { return series_ && series_->qcReady(); }
int QCEngine::qcInitCount() const { return series_ ? series_->qcInitCount() : 0; }
int QCEngine::rhSensorChanges() const { return series_ ? series_->rhSensorChanges() : 0; }
double QCEngine::lastDataTime() const { return series_ ? series_->lastDataTime() : -1.0; }

bool QCEngine::ascending() const { return header_.ascending; }

bool QCEngine::overrideInRange(const char* name, double v)
{
    return OverrideRanges::inRange(name, v);
}

bool QCEngine::overrideRange(const char* name, double& low, double& high)
{
    return OverrideRanges::range(name, low, high);
}

// Gives a value only when a configuration set exists, defines the option as a number, and the
// value passes overrideInRange. On any failure out is left untouched.
bool QCEngine::optionValue(const char* name, double& out) const
{
    if (!config_) return false;
    double v = 0.0;
    if (!config_->getNumeric(name, v)) return false;
    if (!overrideInRange(name, v)) return false;
    out = v;
    return true;
}

double QCEngine::standardOption(const char* name) const
{
    double v = 0.0;
    // An option that is undefined or outside its override range falls back to StandardConfigSet's
    // built-in default for that name.
    if (!optionValue(name, v)) v = StandardConfigSet::numericDefault(name);
    return v;
}

// Unlike standardOption there is no default here: an undefined or rejected option reads as false.
bool QCEngine::optionIsTrue(const char* name) const
{
    double v = 0.0;
    return optionValue(name, v) && v != 0.0;
}

void QCEngine::addFailure(const char* line)
{
    // Lines are appended with no separator, so callers supply their own line ending, as
    // PressureSmoothing's text ends in a newline.
    failure_ += line;
    failed_ = true;
}

void QCEngine::logLine(const char* category, const std::string& line)
{
    if (log_) log_->add(category, line);
}

void QCEngine::warn(const char* category, const std::string& line)
{
    // The line reaches the log only when one was given, but it always goes into warnings_, which
    // process() clears at the start of each run.
    logLine(category, line);
    warnings_.push_back(line);
}

bool QCEngine::hitSurface() const
{
    // surfaceReached_ is set true at the start of each run, so until a step changes it this
    // follows the option alone.
    return surfaceReached_ && optionIsTrue(OptionName::DropsondeHitSfc);
}

// ------------------------------------------------------ what the run made

SoundingHeader QCEngine::launchHeader() const
{
    // Built fresh from the collection when it exists, otherwise from the header kept at
    // construction. Each accepted override replaces its field and marks it present.
    SoundingHeader h = series_ ? series_->launchHeader() : header_;
    double v = 0.0;
    if (optionValue(OptionName::launchLatOverride, v)) {
        h.launchLatitude = v;
        h.launchLatitudePresent = true;
    }
    if (optionValue(OptionName::launchLonOverride, v)) {
        h.launchLongitude = v;
        h.launchLongitudePresent = true;
    }
    if (optionValue(OptionName::launchAltOverride, v)) {
        h.launchAltitude = v;
        h.launchAltitudePresent = true;
    }
    if (config_) {
        // The call sign takes the CallSign option's string whenever the set holds that option,
        // with no range check and no default.
        if (ConfigOption* o = config_->option(OptionName::CallSign)) h.callSign = o->stringValue();
    }
    return h;
}

DataSeries* QCEngine::altitudeSeries() const
{
    if (!series_) return nullptr;
    // SetHtsMissing wins first. An ascent then always uses QCAltUp. A drop uses QCAltUp only when
    // it hit the surface and SfcAltUnknown is not set, and QCAltDn otherwise.
    if (optionIsTrue(OptionName::SetHtsMissing)) return series(SeriesName::QCAltMissing);
    if (hitSurface() || ascending()) {
        if (!optionIsTrue(OptionName::SfcAltUnknown) || ascending())
            return series(SeriesName::QCAltUp);
        return series(SeriesName::QCAltDn);
    }
    return series(SeriesName::QCAltDn);
}

bool QCEngine::surfaceAltitude(double& out) const
{
    if (ascending()) {
        // A launch altitude that the file does not give is taken as 0.
        out = header_.launchAltitudePresent ? header_.launchAltitude : 0.0;
        return true;
    }
    double v = 0.0;
    // A drop takes sfcAltOverride when it is defined and in range, and 0 otherwise, so this never
    // reports failure.
    out = optionValue(OptionName::sfcAltOverride, v) ? v : 0.0;
    return true;
}

bool QCEngine::launchAltitude(double& out) const
{
    const DataSeries* s = series(SeriesName::QCAltUp);
    // Needs the first QCAltUp point to carry the launch flag. The stored value is geopotential and
    // is converted to a geometric height.
    if (!s || s->size() == 0 || !s->testFlags(0, DataPoint::kLaunchFlag)) return false;
    out = GeopotentialHeight::toGeometric(s->y(0));
    return true;
}

bool QCEngine::lastAltitude(double& out) const
{
    const DataSeries* s = series(SeriesName::QCAltDn);
    if (!s || s->size() == 0) return false;
    int i = s->lastIndex();
    // A surface-flagged last point is replaced by the one before it only when the last index
    // exceeds 1. With three points and the last flagged, i becomes 1; with two points i stays 1,
    // which is the flagged point itself.
    if (s->testFlags(i, DataPoint::kSurfaceFlag) && i > 1) i = i - 1;
    // A single-point series holds only its start value, which gives no answer.
    if (i == 0) return false;
    out = GeopotentialHeight::toGeometric(s->y(i));
    return true;
}

bool QCEngine::surfacePressure(double& out) const
{
    // Reported only when the sonde is taken to have hit the surface and the last pressure point
    // carries the surface flag.
    if (!hitSurface()) return false;
    const DataSeries* s = series(SeriesName::QCPres);
    if (!s || s->size() == 0 || !s->testFlags(s->lastIndex(), DataPoint::kSurfaceFlag))
        return false;
    out = s->y(s->lastIndex());
    return true;
}

// ----------------------------------------------------------------- chain

void QCEngine::process(ProgressReporter* reporter)
{
    // Run state is reset before the loaded test, so an unloaded engine still reports an empty run
    // that did not fail.
    failed_ = false;
    failure_.clear();
    warnings_.clear();
    surfaceReached_ = true;
    if (!loaded_ || !series_) return;
    const bool asc = ascending();

    progress(reporter, "initializing");
    initializeQC();
    // Loading notes are re-posted as warnings on every run because warnings_ was just cleared.
    if (file_)
        for (const std::string& note : file_->readerNotes())
            warn(QCLogCategory::fileHeader, note);
    for (const std::string& note : series_->recordTimeNotes())
        warn(QCLogCategory::recordTimes, note);
    for (const std::string& note : series_->stationaryNotes())
        warn(QCLogCategory::stationarySonde, note);
    if (!launchNote_.empty()) warn(QCLogCategory::surfaceObservation, launchNote_);
    progress(reporter, "setting overrides");
    setOverrides();
    progress(reporter, "applying offsets");
    applyOffsets();
    // Descent-only steps: this equilibration, and below them the rising-sonde cut, the surface
    // contact check, the surface pressure adjustment and the surface extrapolation, are all
    // skipped for an ascent.
    if (!asc) {
        progress(reporter, "ambient equilibration");
        ambientEquilibration();
    }
    progress(reporter, "limit checks");
    limitChecks();
    progress(reporter, "satellite check");
    satelliteCheck();
    progress(reporter, "buddy check");
    buddyCheck();
    progress(reporter, "outlier check");
    outlierCheck();
    progress(reporter, "filter check");
    filterCheck();
    progress(reporter, "pressure smoothing");
    // The pressure is smoothed before the rising-sonde cut and the monotonic check, so both of
    // them read the spline's course.
    pressureSmoothing();
    if (!asc) cutWhereTheSondeRises();
    progress(reporter, "pressure mono check");
    pressureMonoCheck(asc);
    progress(reporter, "compute vertical velocity");
    // The first vertical velocity keeps its pressure spline in fallRateFit_, so the second
    // computation below can reuse it.
    computeVerticalVelocity();
    {
        // A curve over the whole pressure profile, read by the temperature
        // correction only: it goes right after it.
        TdryTimeConstantCurve curve;
        progress(reporter, "updating time constants");
        updateTimeConstants(curve);
        progress(reporter, "dynamic tdry adjustment");
        dynamicTdryAdjustment(curve);
    }
    progress(reporter, "RH lower limiting");
    rhLowerLimiting();
    progress(reporter, "final smoothing");
    finalSmoothing();
    progress(reporter, "RH lower limiting");
    // The lower RH limit is applied again after the final smoothing, so the smoothed values are
    // limited too.
    rhLowerLimiting();
    if (!asc) {
        checkSurfaceContact();
        progress(reporter, "pressure adjustment");
        pressureAdjustment();
    }
    progress(reporter, "compute vertical velocity");
    // Recomputed after the descent's surface pressure adjustment may have changed the pressure;
    // fallRateFit_ is freed right afterwards because no later step uses it.
    computeVerticalVelocity();
    fallRateFit_.reset();
    progress(reporter, "vertical velocity check");
    verticalVelocityCheck();
    if (!asc) surfaceExtrapolation();
    progress(reporter, "dynamic winds adjustment");
    // Large series run the last three steps one after another, with each progress text posted
    // before its step starts.
    if (!smallEnoughToRunTogether()) {
        dynamicWindsAdjustment();
        progress(reporter, "compute altitudes");
        computeAltitudes();
        progress(reporter, "compute position");
        computePosition();
        return;
    }
    // The altitudes read the pressure, temperature and RH (and the raw
    // launch values) and write only "QCAltUp" and "QCAltDn"; the wind
    // correction and the position walk read and write only the winds, the
    // vertical velocity and the positions: the altitudes are integrated on
    // a thread of their own meanwhile. None of the three writes the log.
    // The progress texts come afterwards, in chain order, so that the
    // window messages they dispatch find no step at work; a failure ends
    // the chain where it would have ended one step after another.
    std::exception_ptr windsFailure, altitudesFailure, positionFailure;
    TaskGroup lastSteps;
    // The position walk follows the wind correction on the same task, and it is skipped when the
    // correction throws.
    lastSteps.add([&] {
        try {
            dynamicWindsAdjustment();
        } catch (...) {
            windsFailure = std::current_exception();
            return;
        }
        try {
            computePosition();
        } catch (...) {
            positionFailure = std::current_exception();
        }
    });
    // The altitude integration runs as the second task and records its own failure separately.
    lastSteps.add([&] {
        try {
            computeAltitudes();
        } catch (...) {
            altitudesFailure = std::current_exception();
        }
    });
    // Once run() has returned, the captured exceptions are rethrown in chain order: winds, then
    // altitudes, then position. Each progress text is posted only after the steps before it
    // succeeded.
    lastSteps.run();
    if (windsFailure) std::rethrow_exception(windsFailure);
    progress(reporter, "compute altitudes");
    if (altitudesFailure) std::rethrow_exception(altitudesFailure);
    progress(reporter, "compute position");
    if (positionFailure) std::rethrow_exception(positionFailure);
}

bool QCEngine::smallEnoughToRunTogether() const
{
    // True only when none of the six listed series has more than kMostPointsTogether points;
    // absent series do not count.
    for (const char* name : {SeriesName::QCPres, SeriesName::QCTdry, SeriesName::QCRH,
                             SeriesName::QCWspd, SeriesName::QCU, SeriesName::QCV})
        if (const DataSeries* s = series(name); s && s->size() > TaskGroup::kMostPointsTogether)
            return false;
    return true;
}

void QCEngine::initializeQC()
{
    if (!series_) return;
    int choice = 0;
    // The RH sensor choice is read, truncated to an integer, only for file kinds with RH sensors;
    // otherwise it is 0.
    if (capabilities().rhSensors)
        choice = QCStep::truncatedOption(standardOption(OptionName::RHchoice));
    // Here the discard flag is taken from the option alone, without the constructor's CRC-status
    // test.
    const bool discard = standardOption(OptionName::DiscardBadCrcData) != 0.0;
    double v = 0.0;
    if (optionValue(OptionName::lastDataTimeOverride, v)) {
        // Tenths of a second, truncated, plus 0.05 s.
        const double t = (std::trunc(10.0 * v) + 0.5) * 0.1;
        series_->initQC(t, choice, discard);
    } else {
        series_->initQC(choice, discard);
    }
}

// ------------------------------------------------------------- the steps

void QCEngine::setOverrides() { LaunchOverrides(*this).run(); }
// Each call builds a fresh LaunchOverrides over the engine, so nothing carries over between calls.
int QCEngine::overrideFirstValue(const std::string& option, const NameKey& seriesName, int bits,
                                 int index, double time)
{
    return LaunchOverrides(*this).firstValue(option, seriesName, bits, index, time);
}
void QCEngine::applyOffsets() { ConstantOffsets(*this).run(); }
// Only this step and the vertical velocity receive state held by the engine: equilibration_ here
// and fallRateFit_ below, so that state outlives each step object.
void QCEngine::ambientEquilibration() { AmbientEquilibration(*this, equilibration_).run(); }
void QCEngine::limitChecks() { LimitChecks(*this).run(); }
void QCEngine::satelliteCheck() { SatelliteCheck(*this).run(); }
void QCEngine::buddyCheck() { BuddyCheck(*this).run(); }
void QCEngine::outlierCheck() { OutlierCheck(*this).run(); }
void QCEngine::filterCheck() { FilterCheck(*this).run(); }
void QCEngine::pressureSmoothing() { PressureSmoothing(*this).run(); }
void QCEngine::cutWhereTheSondeRises() { RisingSondeCut(*this).run(); }
void QCEngine::pressureMonoCheck(bool asc) { PressureMonotonicCheck(*this).run(asc); }
void QCEngine::computeVerticalVelocity() { VerticalVelocity(*this, fallRateFit_).run(); }
// Both temperature-correction wrappers take the curve from their caller; process() builds it in a
// scope around the two calls.
void QCEngine::updateTimeConstants(TdryTimeConstantCurve& curve)
{
    TemperatureLagCorrection(*this).updateTimeConstants(curve);
}
void QCEngine::dynamicTdryAdjustment(const TdryTimeConstantCurve& curve)
{
    TemperatureLagCorrection(*this).adjust(curve);
}
void QCEngine::rhLowerLimiting() { RHFloor(*this).run(); }
void QCEngine::finalSmoothing() { FinalSmoothing(*this).run(); }
void QCEngine::checkSurfaceContact() { SurfaceContactCheck(*this).run(); }
void QCEngine::checkFallAtTheEnd() { SurfaceContactCheck(*this).fallAtTheEnd(); }
void QCEngine::pressureAdjustment() { SurfacePressureAdjustment(*this).run(); }
void QCEngine::verticalVelocityCheck() { VerticalVelocityCheck(*this).run(); }
void QCEngine::surfaceExtrapolation() { SurfaceExtrapolation(*this).run(); }
void QCEngine::dynamicWindsAdjustment() { DynamicWindCorrection(*this).run(); }
void QCEngine::computeAltitudes() { AltitudeIntegration(*this).run(); }
void QCEngine::computePosition() { PositionWalk(*this).run(); }
