#include "qc/QCEngine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "config/StandardConfigSet.h"
#include "data/DataConstants.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/GeopotentialHeight.h"
#include "data/MessageLog.h"
#include "data/MetHelpers.h"
#include "data/ProgressReporter.h"
#include "data/TextHelpers.h"
#include "process/TaskGroup.h"
#include "qc/FlightEndDecision.h"
#include "qc/PhysicalConstants.h"
#include "qc/QCOpAltitude.h"
#include "qc/QCOpBuddyCheck.h"
#include "qc/QCOpFallRate.h"
#include "qc/QCOpFilterCheck.h"
#include "qc/QCOpLimits.h"
#include "qc/QCOpOffset.h"
#include "qc/QCOpOutlierCheck.h"
#include "qc/QCOpPosition.h"
#include "qc/QCOpSmooth.h"
#include "qc/QCOpTdryDynCor.h"
#include "qc/QCOpWindDynCor.h"
#include "qc/OverrideRanges.h"
#include "qc/VerticalVelocityCheck.h"
#include "qc/DynamicWindCorrection.h"
#include "qc/TemperatureLagCorrection.h"
#include "qc/VerticalVelocity.h"
#include "qc/AmbientEquilibration.h"
#include "qc/QCStep.h"
#include "qc/FinalSmoothing.h"
#include "qc/RHFloor.h"
#include "qc/PressureMonotonicCheck.h"
#include "qc/PressureSmoothing.h"
#include "qc/FilterCheck.h"
#include "qc/OutlierCheck.h"
#include "qc/BuddyCheck.h"
#include "qc/SatelliteCheck.h"
#include "qc/LimitChecks.h"
#include "qc/ConstantOffsets.h"
#include "qc/LaunchOverrides.h"
#include "qc/SoundingAcceptance.h"
#include "qc/SeriesCompaction.h"
#include "qc/SeriesSpline.h"
#include "qc/TdryTimeConstantCurve.h"
#include "qc/VentilationSpeed.h"
#include "sounding/RawSounding.h"
#include "sounding/SeriesCollection.h"
#include "sounding/StationaryPressureRule.h"
#include "sounding/SeriesName.h"
#include "config/OptionName.h"

namespace {

const char* const kSurfaceObs = "Surface Observation";
const char* const kRecordTimes = "Record Times";
const char* const kStationary = "Stationary Sonde";
const char* const kFileHeader = "File Header";

void progress(ProgressReporter* r, const char* text)
{
    if (r) r->progress(text);
}

}  // namespace

// ---------------------------------------------------------------- set-up

QCEngine::QCEngine(std::unique_ptr<RawSounding> sounding, ConfigSet* config, MessageLog* log)
    : config_(config), log_(log), file_(sounding.release())
{
    if (file_ && file_->isValid()) {
        loaded_ = true;
        series_ = new SeriesCollection(file_);
        const int records = file_->recordCount();
        // The raw series hold every value of the file's records now.
        file_->releaseColumns();
        header_ = series_->launchHeader();
        SoundingAcceptance acceptance(*series_, header_);
        launchNote_ = acceptance.dropLaunchPressureOffTheGround();
        const bool discard =
            capabilities().crcStatus && standardOption(OptionName::DiscardBadCrcData) != 0.0;
        refusal_ = acceptance.refusal(records, discard);
        if (!refusal_.empty()) {
            delete series_;
            series_ = nullptr;
            loaded_ = false;
        }
    }
}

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

bool QCEngine::failureText(std::string& out) const
{
    out = failure_;
    return failed_;
}

std::string QCEngine::errorText() const
{
    if (!refusal_.empty()) return refusal_;
    return file_ ? file_->errorText() : std::string();
}
std::string QCEngine::title() const { return file_ ? file_->title() : std::string(); }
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
    if (!optionValue(name, v)) v = StandardConfigSet::numericDefault(name);
    return v;
}

bool QCEngine::optionIsTrue(const char* name) const
{
    double v = 0.0;
    return optionValue(name, v) && v != 0.0;
}

void QCEngine::addFailure(const char* line)
{
    failure_ += line;
    failed_ = true;
}

void QCEngine::logLine(const char* category, const std::string& line)
{
    if (log_) log_->add(category, line);
}

void QCEngine::warn(const char* category, const std::string& line)
{
    logLine(category, line);
    warnings_.push_back(line);
}

bool QCEngine::hitSurface() const
{
    return surfaceReached_ && optionIsTrue(OptionName::DropsondeHitSfc);
}

// ------------------------------------------------------------- accessors

SoundingHeader QCEngine::launchHeader() const
{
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
        if (ConfigOption* o = config_->option(OptionName::CallSign)) h.callSign = o->stringValue();
    }
    return h;
}

DataSeries* QCEngine::altitudeSeries() const
{
    if (!series_) return nullptr;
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
    out = optionValue(OptionName::sfcAltOverride, v) ? v : 0.0;
    return true;
}

bool QCEngine::launchAltitude(double& out) const
{
    const DataSeries* s = series(SeriesName::QCAltUp);
    if (!s || s->size() == 0 || !s->testFlags(0, DataPoint::kLaunchFlag)) return false;
    out = GeopotentialHeight::toGeometric(s->y(0));
    return true;
}

bool QCEngine::lastAltitude(double& out) const
{
    const DataSeries* s = series(SeriesName::QCAltDn);
    if (!s || s->size() == 0) return false;
    int i = s->lastIndex();
    if (s->testFlags(i, DataPoint::kSurfaceFlag) && i > 1) i = i - 1;
    if (i == 0) return false;
    out = GeopotentialHeight::toGeometric(s->y(i));
    return true;
}

bool QCEngine::surfacePressure(double& out) const
{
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
    failed_ = false;
    failure_.clear();
    warnings_.clear();
    surfaceReached_ = true;
    if (!loaded_ || !series_) return;
    const bool asc = ascending();

    progress(reporter, "initializing");
    initializeQC();
    if (file_)
        for (const std::string& note : file_->readerNotes()) warn(kFileHeader, note);
    for (const std::string& note : series_->recordTimeNotes()) warn(kRecordTimes, note);
    for (const std::string& note : series_->stationaryNotes()) warn(kStationary, note);
    if (!launchNote_.empty()) warn(kSurfaceObs, launchNote_);
    progress(reporter, "setting overrides");
    setOverrides();
    progress(reporter, "applying offsets");
    applyOffsets();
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
    pressureSmoothing();
    if (!asc) cutWhereTheSondeRises();
    progress(reporter, "pressure mono check");
    pressureMonoCheck(asc);
    progress(reporter, "compute vertical velocity");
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
    rhLowerLimiting();
    if (!asc) {
        checkSurfaceContact();
        progress(reporter, "pressure adjustment");
        pressureAdjustment();
    }
    progress(reporter, "compute vertical velocity");
    computeVerticalVelocity();
    fallRateFit_.reset();
    progress(reporter, "vertical velocity check");
    verticalVelocityCheck();
    if (!asc) surfaceExtrapolation();
    progress(reporter, "dynamic winds adjustment");
    dynamicWindsAdjustment();
    progress(reporter, "compute altitudes");
    computeAltitudes();
    progress(reporter, "compute position");
    computePosition();
}

void QCEngine::initializeQC()
{
    if (!series_) return;
    int choice = 0;
    if (capabilities().rhSensors)
        choice = QCStep::truncatedOption(standardOption(OptionName::RHchoice));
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

// ---------------------------------------------- overrides, offsets, checks

int QCEngine::overrideFirstValue(const std::string& option, const NameKey& seriesName, int bits,
                                 int index, double time)
{
    return LaunchOverrides(*this).firstValue(option, seriesName, bits, index, time);
}

void QCEngine::setOverrides() { LaunchOverrides(*this).run(); }

void QCEngine::applyOffsets() { ConstantOffsets(*this).run(); }

void QCEngine::limitChecks() { LimitChecks(*this).run(); }

void QCEngine::satelliteCheck() { SatelliteCheck(*this).run(); }

void QCEngine::buddyCheck() { BuddyCheck(*this).run(); }

void QCEngine::outlierCheck() { OutlierCheck(*this).run(); }

void QCEngine::filterCheck() { FilterCheck(*this).run(); }

void QCEngine::pressureSmoothing() { PressureSmoothing(*this).run(); }

void QCEngine::pressureMonoCheck(bool asc) { PressureMonotonicCheck(*this).run(asc); }

void QCEngine::rhLowerLimiting() { RHFloor(*this).run(); }

void QCEngine::finalSmoothing() { FinalSmoothing(*this).run(); }

// ---------------------------------------------------- physics and surface

void QCEngine::ambientEquilibration() { AmbientEquilibration(*this, equilibration_).run(); }

void QCEngine::computeVerticalVelocity() { VerticalVelocity(*this, fallRateFit_).run(); }

void QCEngine::updateTimeConstants(TdryTimeConstantCurve& curve)
{
    TemperatureLagCorrection(*this).updateTimeConstants(curve);
}

void QCEngine::dynamicTdryAdjustment(const TdryTimeConstantCurve& curve)
{
    TemperatureLagCorrection(*this).adjust(curve);
}

void QCEngine::dynamicWindsAdjustment() { DynamicWindCorrection(*this).run(); }

void QCEngine::verticalVelocityCheck() { VerticalVelocityCheck(*this).run(); }

void QCEngine::cutWhereTheSondeRises()
{
    DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() < 2) return;
    // The highest pressure reached so far (the launch observation is the
    // aircraft's, not the sonde's) and the first pressure well below it.
    const int first = SeriesCompaction::hasAnyFlag(p, 0, DataPoint::kLaunchFlag) ? 1 : 0;
    int top = -1, rise = -1;
    for (int i = first; i < p->size(); ++i) {
        if (top < 0 || p->y(i) > p->y(top)) top = i;
        if (p->y(i) < p->y(top) - PhysicalConstants::dropsondeRise) {
            rise = i;
            break;
        }
    }
    if (rise < 0) return;
    double lowest = p->y(rise);
    for (int i = rise; i < p->size(); ++i) lowest = std::min(lowest, p->y(i));
    const double cut = p->x(top);
    const double highest = p->y(top);
    for (const char* name : {SeriesName::QCTime, SeriesName::QCPres, SeriesName::QCTdry,
                             SeriesName::QCRH, SeriesName::QCWspd, SeriesName::QCWdir,
                             SeriesName::QCU, SeriesName::QCV, SeriesName::QCLat, SeriesName::QCLon,
                             SeriesName::QCDz})
        if (DataSeries* s = series(name)) s->removeAfter(cut);
    surfaceReached_ = false;
    warn(kSurfaceObs, "The sonde rises again after " + formatDouble("%.1f", cut) + " s, from " +
                          formatDouble("%.1f", highest) + " mb to " +
                          formatDouble("%.1f", lowest) +
                          " mb: the drop is cut there and has no surface observation");
}

void QCEngine::checkSurfaceContact()
{
    if (!surfaceReached_ || !optionIsTrue(OptionName::DropsondeHitSfc)) return;
    const DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() == 0) return;
    const double last = p->y(p->lastIndex());
    if (series_->endsAtAJump()) {
        // The records after the clock's jump are the sonde's too: it went
        // on falling, and where the placed ones end is no ground.
        surfaceReached_ = false;
        warn(kSurfaceObs, "No surface observation: the drop ends where its clock goes back, at " +
                              formatDouble("%.1f", p->x(p->lastIndex())) + " s (" +
                              formatDouble("%.1f", last) + " mb), not at the ground");
        return;
    }
    if (last >= PhysicalConstants::lowestSurfacePressure) {
        checkFallAtTheEnd();
        return;
    }
    surfaceReached_ = false;
    warn(kSurfaceObs, "No surface observation: the drop ends at " + formatDouble("%.1f", last) +
                          " mb, higher than any ground on Earth (the surface pressure is " +
                          formatDouble("%.0f", PhysicalConstants::lowestSurfacePressure) +
                          " mb or more everywhere)");
}

void QCEngine::checkFallAtTheEnd()
{
    // A sonde that met the ground or the sea stopped falling there: the
    // stationary pressure rule saw the fall end, or the last record falls
    // slower than a sonde under its parachute does. Only a sonde still
    // falling at its last record can have lost its signal in flight.
    if (series_->fallEnded()) return;
    const DataSeries* p = series(SeriesName::QCPres);
    const DataSeries* dz = series(SeriesName::QCDz);
    if (!p || p->size() == 0 || !dz || dz->size() == 0) return;
    const double t = p->x(p->lastIndex()), last = p->y(p->lastIndex());
    double w = 0.0;
    if (!dz->yAt(t, kSeriesGapLimit, w) || !(w <= -StationaryPressureRule::fallingSpeed)) return;

    // Where it was then, above the ground it was to meet ("sfcAltOverride",
    // else "SfcAltitude", 0 at sea level): by its GPS and by the height
    // integrated down from the launch altitude, both geometric (GPS
    // altitudes and the ground's height are; the integrated height is
    // converted from geopotential).
    // An operator's surface altitude is a known ground even over land
    // ("SfcAltUnknown"), as for the levels.
    double ground = 0.0, v = 0.0;
    bool groundKnown = !optionIsTrue(OptionName::SfcAltUnknown);
    if (optionValue(OptionName::sfcAltOverride, v)) {
        ground = v;
        groundKnown = true;
    } else if (optionValue(OptionName::SfcAltitude, v)) {
        ground = v;
    }
    std::vector<FlightEndDecision::Evidence> evidence;
    const DataSeries* gps = series(SeriesName::RawGpsAlt);
    double z = 0.0;
    if (gps && gps->yAt(t, kSeriesGapLimit, z)) evidence.push_back({"a GPS altitude of", z});
    const SoundingHeader hdr = launchHeader();
    DataSeries down{NameKey(SeriesName::QCAltDn)};
    if (hdr.launchAltitudePresent && integrateDown(down, hdr.launchAltitude) && down.size() > 0 &&
        down.x(down.lastIndex()) == t)
        evidence.push_back({"a height integrated down from the launch altitude (" +
                                formatDouble("%.0f", hdr.launchAltitude) + " m) of",
                            GeopotentialHeight::toGeometric(down.y(down.lastIndex()))});
    const std::string falling = "the drop ends at " + formatDouble("%.1f", t) + " s (" +
                                formatDouble("%.1f", last) + " mb) still falling at " +
                                formatDouble("%.1f", -w) + " m/s";
    const FlightEndDecision decision(falling, evidence, ground, groundKnown);
    if (!decision.surfaceKept()) surfaceReached_ = false;
    if (!decision.warning().empty()) warn(kSurfaceObs, decision.warning());
}

void QCEngine::pressureAdjustment()
{
    if (!hitSurface()) return;
    double sfcPres = 0.0;
    if (!optionValue(OptionName::sfcPresOverride, sfcPres)) return;
    DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() == 0) return;
    const int last = p->lastIndex();
    const double t0 = p->x(0), t1 = p->x(last), p1 = p->y(last);
    if (t1 - t0 <= 0.0) return;
    // Linear ramp from no change at the first time to the override at the
    // last time.
    const double rate = (sfcPres - p1) / (t1 - t0);
    for (int i = 0; i <= last; ++i) p->setY(i, p->y(i) + (p->x(i) - t0) * rate);
    p->addFlags(last, DataPoint::kOverrideFlag);
}

void QCEngine::surfaceExtrapolation()
{
    if (!series_ || !hitSurface()) return;
    DataSeries* pres = series(SeriesName::QCPres);
    DataSeries* tdry = series(SeriesName::QCTdry);
    DataSeries* rh = series(SeriesName::QCRH);
    DataSeries* dz = series(SeriesName::QCDz);
    DataSeries* time = series(SeriesName::QCTime);

    bool haveEnd = false;
    double tl = 0.0;
    for (const DataSeries* s : {pres, tdry, rh}) {
        if (!s || s->size() == 0) continue;
        const double t = s->x(s->lastIndex());
        if (!haveEnd || t > tl) tl = t;
        haveEnd = true;
    }
    if (!haveEnd) return;   // no thermodynamic data at all

    double w = PhysicalConstants::surfaceFallVelocity;
    if (!dz || !dz->yAtExtrapolated(tl, 10.0, w)) w = PhysicalConstants::surfaceFallVelocity;
    // Fall distance over the last frame interval, m.
    const double d = PhysicalConstants::lastFrameInterval * w;
    if (d > 0.0) return;         // the sonde rises: no surface contact
    const double ts = tl + PhysicalConstants::lastFrameInterval;

    double hum = PhysicalConstants::surfaceHumidity;
    if (rh && rh->yAtExtrapolated(tl, 3.0, hum))
        hum = std::clamp(hum, 0.0, 100.0);
    else
        hum = PhysicalConstants::surfaceHumidity;

    double p = 0.0;
    if (!pres || !pres->yAtExtrapolated(tl, 20.0, p)) return;
    double temp = 0.0;
    const bool haveT = tdry && tdry->yAtExtrapolated(tl, 3.0, temp);
    double ps = 0.0;
    // Hypsometric equation over the fall distance, or 8.7 m per hPa near
    // the surface without a temperature.
    if (haveT) ps = pressureAtHeight(p, temp, temp, hum, hum, 0.0, d);
    if (!haveT || ps == kMissingValue) ps = p - d * PhysicalConstants::surfacePressurePerMetre;

    auto appendFlagged = [](DataSeries* s, double value, double t) {
        if (!s || s->size() == 0) return false;
        s->append(value, t);
        s->addFlags(s->lastIndex(), DataPoint::kSurfaceFlag);
        return true;
    };
    appendFlagged(pres, ps, ts);
    logLine(kSurfaceObs, "Extrapolated surface time: " + formatDouble("%.1f", ts) + "s");
    logLine(kSurfaceObs, "Fall distance from last frame: " + formatDouble("%.1f", -d) + "m");
    logLine(kSurfaceObs, "Extrapolated surface pressure: " + formatDouble("%.1f", ps) + "mb");
    if (haveT) {
        appendFlagged(tdry, temp, ts);
        logLine(kSurfaceObs, "Extrapolated surface temperature: " + formatDouble("%.1f", temp) + "C");
    }
    if (appendFlagged(rh, hum, ts))
        logLine(kSurfaceObs, "Extrapolated surface rh: " + formatDouble("%.1f", hum) + "%");
    if (time && time->size() > 0) {
        // "QCTime" may run past ts (wind-only records): keep it in time order.
        DataPoint pt(ts, ts);
        pt.addFlags(DataPoint::kSurfaceFlag);
        time->insertSorted(pt);
    }
}

// ------------------------------------------------- altitudes and position

void QCEngine::computeAltitudes()
{
    if (!series_) return;
    DataSeries* pres = series(SeriesName::QCPres);
    const DataSeries* tdry = series(SeriesName::QCTdry);
    const DataSeries* rh = series(SeriesName::QCRH);
    DataSeries* up = series(SeriesName::QCAltUp);
    DataSeries* dn = series(SeriesName::QCAltDn);
    if (!pres || !up || !dn) return;
    const SoundingHeader hdr = launchHeader();
    double h = 0.0;
    if (!optionValue(OptionName::SfcAltitude, h)) surfaceAltitude(h);
    double v = 0.0;
    QCOpAltitude op;

    if (ascending()) {
        if (!hdr.launchAltitudePresent && !optionValue(OptionName::launchAltOverride, v)) return;
        if (optionValue(OptionName::launchAltOverride, v)) h = v;
        *up = DataSeries(*pres, NameKey(SeriesName::QCAltUp));
        op.apply(up, pres, tdry, rh, h, false);
        return;
    }

    if (hitSurface() && !optionIsTrue(OptionName::SfcAltUnknown)) {
        double sfc = h;
        if (optionValue(OptionName::sfcAltOverride, v)) sfc = v;
        *up = DataSeries(*pres, NameKey(SeriesName::QCAltUp));
        op.apply(up, pres, tdry, rh, sfc, true);
    }
    if (!hdr.launchAltitudePresent) return;   // launchAltOverride is applied in hdr
    integrateDown(*dn, hdr.launchAltitude);
}

bool QCEngine::integrateDown(DataSeries& dn, double launchAltitude)
{
    DataSeries* pres = series(SeriesName::QCPres);
    const DataSeries* tdry = series(SeriesName::QCTdry);
    const DataSeries* rh = series(SeriesName::QCRH);
    if (!pres) return false;
    // The aircraft's altitude is geometric (GPS); the layers add
    // geopotential thickness, so the walk starts from its geopotential
    // height.
    launchAltitude = GeopotentialHeight::fromGeometric(launchAltitude);
    QCOpAltitude op;
    if (pres->size() > 0 && pres->testFlags(0, DataPoint::kLaunchFlag)) {
        dn = DataSeries(*pres, NameKey(SeriesName::QCAltDn));
        op.apply(&dn, pres, tdry, rh, launchAltitude, false);
        return true;
    }
    const DataSeries* raw = series(SeriesName::RawPres);
    if (!raw || raw->size() == 0) return false;   // nothing to anchor the launch on
    // A temporary launch anchor at -1 s holding the first raw pressure.
    const int k = pres->insertSorted(DataPoint(raw->y(0), -1.0));
    dn = DataSeries(*pres, NameKey(SeriesName::QCAltDn));
    op.apply(&dn, pres, tdry, rh, launchAltitude, false);
    pres->erase(k);
    return true;
}

void QCEngine::computePosition()
{
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    DataSeries* lat = series(SeriesName::QCLat);
    DataSeries* lon = series(SeriesName::QCLon);
    if (!u || !v || !lat || !lon) return;
    if (u->size() == 0 || v->size() == 0) return;
    // The records' own positions (no launch value, on the globe), in time
    // order: a walk starts from one where there is no position to walk on
    // from.
    DataSeries recordLat, recordLon;
    recordPositions(recordLat, recordLon);
    int nextRecord = 0;
    // The first record position later than t as the only point of a and b.
    auto startAfter = [&](double t, DataSeries& a, DataSeries& b) {
        while (nextRecord < recordLat.size() && !(recordLat.x(nextRecord) > t)) ++nextRecord;
        if (nextRecord == recordLat.size()) return false;
        a.clear();
        b.clear();
        a.append(recordLat.y(nextRecord), recordLat.x(nextRecord));
        b.append(recordLon.y(nextRecord), recordLon.x(nextRecord));
        return true;
    };
    // Without a launch position (none in the file, or one the reader could
    // not take) the walk starts from the first record that has one.
    const bool fromRecord = lat->size() == 0 || lon->size() == 0;
    if (fromRecord && !startAfter(-std::numeric_limits<double>::infinity(), *lat, *lon)) return;

    int tu = -1, tv = -1;
    if (!fromRecord && !u->testFlags(0, DataPoint::kLaunchFlag)) {
        tu = u->insertSorted(DataPoint(u->y(0), -1.0));
        tv = v->insertSorted(DataPoint(v->y(0), -1.0));
    }
    // A walk's points: after the launch point, every wind time; after a
    // record's position, the wind times that follow it.
    auto fill = [&](DataSeries& a, DataSeries& b, bool launch) {
        a.reserve(a.size() + u->size() - 1);
        b.reserve(b.size() + u->size() - 1);
        const double start = a.x(0);
        for (int i = launch ? 1 : 0; i < u->size(); ++i) {
            if (!launch && !(u->x(i) > start)) continue;
            a.append(kMissingValue, u->x(i));
            b.append(kMissingValue, u->x(i));
        }
    };
    fill(*lat, *lon, !fromRecord);
    // The file's longitudes run from 0 to 360 when one of them lies
    // between 180 and 360, else from -180 to 180; the positions stay in
    // that range. (A value beyond 360 is no longitude at all.)
    auto east = [](double x) { return x > 180.0 && x <= 360.0; };
    double low = east(lon->y(0)) ? 0.0 : -180.0;
    if (const DataSeries* raw = series(SeriesName::RawLon))
        for (const DataPoint& p : raw->points())
            if (east(p.y())) low = 0.0;
    const double span = standardOption(OptionName::PosInterpSpan);
    QCOpPosition op;
    op.apply(u, v, lat, lon, span, low);
    // A walk ends where the winds do (a gap wider than the span, the end of
    // the winds): no wind tells where the sonde went from there. The next
    // walk starts from the first record position after that end, so that
    // no position is carried across a gap.
    const double lastWind = u->x(u->lastIndex());
    DataSeries segmentLat{NameKey(SeriesName::QCLat)}, segmentLon{NameKey(SeriesName::QCLon)};
    while (lat->size() > 0 && lat->x(lat->lastIndex()) < lastWind &&
           startAfter(lat->x(lat->lastIndex()), segmentLat, segmentLon)) {
        fill(segmentLat, segmentLon, false);
        op.apply(u, v, &segmentLat, &segmentLon, span, low);
        if (segmentLat.size() == 0) break;
        for (int i = 0; i < segmentLat.size(); ++i) {
            lat->append(segmentLat.y(i), segmentLat.x(i));
            lon->append(segmentLon.y(i), segmentLon.x(i));
        }
    }
    if (tu >= 0) u->erase(tu);
    if (tv >= 0) v->erase(tv);
}

void QCEngine::recordPositions(DataSeries& lat, DataSeries& lon) const
{
    lat.clear();
    lon.clear();
    const DataSeries* rawLat = series(SeriesName::RawLat);
    const DataSeries* rawLon = series(SeriesName::RawLon);
    if (!rawLat || !rawLon) return;
    DataSeries la, lo;
    rawLat->commonPoints(*rawLon, la, lo);
    for (int i = 0; i < la.size(); ++i) {
        // (a launch value)
        if (SeriesCompaction::hasAnyFlag(&la, i, DataPoint::kObservationFlags)) continue;
        if (std::fabs(la.y(i)) > 90.0 || lo.y(i) < -180.0 || lo.y(i) > 360.0) continue;
        lat.append(la.y(i), la.x(i));
        lon.append(lo.y(i), lo.x(i));
    }
}
