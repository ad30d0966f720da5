/*
 * Turns one RawSounding into named DataSeries and prepares their QC copies. The constructor
 * applies RecordTimeRule, then StationaryPressureRule to the times that rule kept, and masks every
 * dropped record's time to -999 so that seriesFromRaw skips it. It then builds each Raw series,
 * prepends launch points at time -1, and cuts every series after the last meteorological time.
 * initQC can run again and again: each call discards all QC series and rebuilds them from the Raw
 * ones. The collection owns every series through replace and the destructor, and file_ is read
 * after construction, so it must outlive the collection.
 */
#include "sounding/SeriesCollection.h"

#include <algorithm>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "sounding/RawSounding.h"
#include "sounding/RecordTimeRule.h"
#include "sounding/StationaryPressureRule.h"
#include "sounding/SeriesName.h"

DataSeries* SeriesCollection::seriesFromRaw(const std::string& name,
                                            const std::vector<double>& time,
                                            const std::vector<double>& value)
{
    // The caller owns the new series; in this file every result goes straight into put.
    DataSeries* s = new DataSeries(NameKey(name));
    std::size_t n = std::min(time.size(), value.size());
    // A record without a time is no point of any series. Room for exactly
    // the points and the launch point: a column the file does not fill
    // takes no memory.
    // One walk counts them and tells whether their times are in order.
    std::size_t count = 0;
    bool inOrder = true;
    double latest = 0.0;
    for (std::size_t i = 0; i < n; ++i)
        if (value[i] > kMissingValue && time[i] > kMissingValue) {
            if (count > 0 && time[i] < latest)
                inOrder = false;
            latest = time[i];
            ++count;
        }
    if (count > 0)
        s->reserve((int)count + 1);
    if (inOrder) {
        for (std::size_t i = 0; i < n; ++i)
            if (value[i] > kMissingValue && time[i] > kMissingValue)
                s->append(value[i], time[i]);
        return s;
    }
    // Records sent out of order (RecordTimeRule places them as they stand)
    // are put into time order here, once, so that every step of the QC
    // walks them as the sonde made them; records at one time keep the
    // file's order. One sort, none when they are in order.
    std::vector<std::size_t> order;
    order.reserve(count);
    for (std::size_t i = 0; i < n; ++i)
        if (value[i] > kMissingValue && time[i] > kMissingValue)
            order.push_back(i);
    auto earlier = [&](std::size_t a, std::size_t b) { return time[a] < time[b]; };
    // stable_sort keeps records with equal times in file order: times 5, 3, 5 at indices 0, 1, 2
    // give the order 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), earlier);
    for (std::size_t i : order)
        s->append(value[i], time[i]);
    return s;
}

DataSeries* SeriesCollection::put(const std::string& name, DataSeries* series)
{
    // Returning the series it was given lets callers keep a pointer to what now lives in the
    // collection.
    replace(NameKey(name), series);
    return series;
}

void SeriesCollection::replace(const NameKey& name, DataSeries* series)
{
    auto it = series_.find(name);
    if (it != series_.end()) {
        // Putting the same pointer again must not delete it. A null series removes the entry, and
        // in both of the other cases the old series is deleted.
        if (it->second == series)
            return;
        delete it->second;
        if (series)
            it->second = series;
        else
            series_.erase(it);
    } else if (series) {
        series_[name] = series;
    }
}

SeriesCollection::SeriesCollection(const RawSounding* file) : file_(file)
{
    // Records that cannot be placed in time are no point of any series.
    const RecordTimeRule timeRule(file_->timeColumn());
    // The rule's results are copied out because the rule itself lives only during construction.
    recordTimeNotes_ = timeRule.notes();
    endsAtAJump_ = timeRule.endsAtAJump();
    placedRecords_ = 0;
    const std::vector<double>& times = file_->timeColumn();
    for (std::size_t i = 0; i < times.size(); ++i)
        if (times[i] > kMissingValue && timeRule.placed(i)) ++placedRecords_;
    std::vector<double> placedTimes;
    if (timeRule.droppedCount() > 0) placedTimes = timeRule.placedTimes(file_->timeColumn());
    // When nothing was dropped this points at the file's own column, so no copy is made.
    const std::vector<double>* t0 =
        timeRule.droppedCount() > 0 ? &placedTimes : &file_->timeColumn();

    // Nor are the records the sonde made while it was not flying, nor those
    // behind a pressure sensor that stopped.
    const StationaryPressureRule stillRule(*t0, file_->presColumn(), file_->flagColumn(),
                                           file_->isAscending(), file_->dzColumn());
    stationaryNotes_ = stillRule.notes();
    fallEnded_ = stillRule.fallEnded();
    // A refusal is only recorded; construction still goes on and builds every series.
    if (stillRule.noProfile()) noProfileReason_ = stillRule.refusal();
    // flightTimes adds the stationary rule's drops to the time rule's, so every series below skips
    // both.
    std::vector<double> flightTimes;
    if (stillRule.droppedCount() > 0) {
        flightTimes = *t0;
        for (std::size_t i = 0; i < flightTimes.size(); ++i)
            if (!stillRule.kept(i)) flightTimes[i] = kMissingValue;
        t0 = &flightTimes;
    }
    const std::vector<double>& t = *t0;
    const bool rhSensors = file_->capabilities().rhSensors;

    put(SeriesName::RawTime, seriesFromRaw(SeriesName::RawTime, t, t));
    const DataSeries* rawPres = put(SeriesName::RawPres, seriesFromRaw(SeriesName::RawPres, t, file_->presColumn()));
    if (rawPres->size() >= 2) {
        // The steps of the reading, so that a constant the reader adds (a
        // sensor's offset) does not hide how coarse it is.
        std::vector<double> steps(rawPres->size() - 1);
        for (int i = 1; i < rawPres->size(); ++i) steps[i - 1] = rawPres->y(i) - rawPres->y(i - 1);
        // Needs at least two pressure readings; with fewer, pressureResolution_ is not set here.
        pressureResolution_ = StationaryPressureRule::resolutionOf(steps);
    }
    put(SeriesName::RawTdry, seriesFromRaw(SeriesName::RawTdry, t, file_->tdryColumn()));
    put(SeriesName::RawRH, seriesFromRaw(SeriesName::RawRH, t, file_->rhColumn()));
    // With separate sensors, RawRH1 takes the rh column, RawRH2 takes rh1 and RawRH3 takes rh2. In
    // initQC, rhSensor 1 and 2 pick RawRH2 and RawRH3, and any other value picks RawRH1.
    if (rhSensors) {
        put(SeriesName::RawRH1, seriesFromRaw(SeriesName::RawRH1, t, file_->rhColumn()));
        put(SeriesName::RawRH2, seriesFromRaw(SeriesName::RawRH2, t, file_->rh1Column()));
        put(SeriesName::RawRH3, seriesFromRaw(SeriesName::RawRH3, t, file_->rh2Column()));
    }
    put(SeriesName::RawWspd, seriesFromRaw(SeriesName::RawWspd, t, file_->wspdColumn()));
    put(SeriesName::RawWdir, seriesFromRaw(SeriesName::RawWdir, t, file_->wdirColumn()));
    put(SeriesName::RawDz, seriesFromRaw(SeriesName::RawDz, t, file_->dzColumn()));
    put(SeriesName::RawLat, seriesFromRaw(SeriesName::RawLat, t, file_->latColumn()));
    put(SeriesName::RawLon, seriesFromRaw(SeriesName::RawLon, t, file_->lonColumn()));
    put(SeriesName::RawAlt, seriesFromRaw(SeriesName::RawAlt, t, file_->altColumn()));
    put(SeriesName::RawGpsAlt, seriesFromRaw(SeriesName::RawGpsAlt, t, file_->gpsAltColumn()));
    put(SeriesName::RawSats, seriesFromRaw(SeriesName::RawSats, t, file_->satsColumn()));
    put(SeriesName::RawStatus, seriesFromRaw(SeriesName::RawStatus, t, file_->flagColumn()));

    // Launch points at time -1.
    const int flag = file_->isAscending() ? DataPoint::kSurfaceFlag : DataPoint::kLaunchFlag;
    auto launchPoint = [&](const char* name, double value) {
        // A missing launch value adds no point. The find check matters only for RawRH1 to RawRH3,
        // which exist only with separate sensors; seriesFromRaw returns a series even when it has
        // no records.
        if (value == kMissingValue)
            return;
        DataSeries* s = find(name);
        if (!s)
            return;
        // The launch point becomes index 0, and launchHeader finds it there through its flag.
        s->prepend(value, -1.0);
        s->addFlags(0, flag);
    };
    launchPoint(SeriesName::RawPres, file_->launchPres());
    launchPoint(SeriesName::RawRH, file_->launchRh());
    if (rhSensors) {
        launchPoint(SeriesName::RawRH1, file_->launchRh());
        launchPoint(SeriesName::RawRH2, file_->launchRh());
        launchPoint(SeriesName::RawRH3, file_->launchRh());
    }
    launchPoint(SeriesName::RawTdry, file_->launchTdry());
    launchPoint(SeriesName::RawWdir, file_->launchWdir());
    launchPoint(SeriesName::RawWspd, file_->launchWspd());
    // RawTime's launch point holds -1 as both value and time, matching its other points, whose
    // value is their own time.
    launchPoint(SeriesName::RawTime, -1.0);
    launchPoint(SeriesName::RawAlt, file_->launchAlt());
    launchPoint(SeriesName::RawLat, file_->launchLat());
    launchPoint(SeriesName::RawLon, file_->launchLon());

    // The last data time, and the cut after it.
    bool found = false;
    double last = -1.0;
    // Only the meteorological series set the last time. Position, altitude, satellite and status
    // series are then cut to it as well, so records that carry only those values after the last
    // reading are removed.
    for (const char* name : {SeriesName::RawPres, SeriesName::RawTdry, SeriesName::RawRH,
                             SeriesName::RawRH1, SeriesName::RawRH2,
                             SeriesName::RawRH3, SeriesName::RawWspd, SeriesName::RawWdir}) {
        DataSeries* s = find(name);
        if (!s || s->size() == 0)
            continue;
        // The last point's time is taken from each series. A series holding only its launch point
        // gives -1.
        double x = s->x(s->lastIndex());
        if (!found || x > last)
            last = x;
        found = true;
    }
    // With no point in any of these series, lastDataTime_ is not set here and nothing is cut.
    if (found) {
        lastDataTime_ = last;
        for (auto& entry : series_)
            entry.second->removeAfter(last);
    }
}

SeriesCollection::~SeriesCollection()
{
    // The collection owns every series it holds.
    for (auto& entry : series_)
        delete entry.second;
}

DataSeries* SeriesCollection::find(const NameKey& name) const
{
    auto it = series_.find(name);
    return it == series_.end() ? nullptr : it->second;
}

std::vector<NameKey> SeriesCollection::names() const
{
    std::vector<NameKey> out;
    out.reserve(series_.size());
    for (const auto& entry : series_)
        out.push_back(entry.first);
    return out;
}

int SeriesCollection::systemKind() const
{
    return file_->systemKind();
}

SoundingCapabilities SeriesCollection::capabilities() const
{
    return file_->capabilities();
}

SoundingHeader SeriesCollection::launchHeader() const
{
    SoundingHeader h;

    auto launchValue = [&](const char* name, double& value, bool& present) {
        DataSeries* s = find(name);
        // A value is taken only when the first point carries a kObservationFlags bit. A series
        // whose first point is a plain record gives none, and its Present field is left as
        // SoundingHeader sets it.
        if (s && s->size() > 0 && (s->flags(0) & DataPoint::kObservationFlags) != 0) {
            value = s->y(0);
            present = true;
        }
    };
    launchValue(SeriesName::RawPres, h.launchPressure, h.launchPressurePresent);
    launchValue(SeriesName::RawTdry, h.launchTemperature, h.launchTemperaturePresent);
    launchValue(SeriesName::RawRH, h.launchRH, h.launchRHPresent);
    launchValue(SeriesName::RawWspd, h.launchWindSpeed, h.launchWindSpeedPresent);
    launchValue(SeriesName::RawWdir, h.launchWindDirection, h.launchWindDirectionPresent);

    // Position values are read straight from the file, not from the series, so QC changes to the
    // position series do not affect them.
    if (file_->launchAlt() != kMissingValue) {
        h.launchAltitude = file_->launchAlt();
        h.launchAltitudePresent = true;
    }
    if (file_->launchLat() != kMissingValue) {
        h.launchLatitude = file_->launchLat();
        h.launchLatitudePresent = true;
    }
    if (file_->launchLon() != kMissingValue) {
        h.launchLongitude = file_->launchLon();
        h.launchLongitudePresent = true;
    }
    if (file_->launchGpsAlt() != kMissingValue) {
        h.gpsAltitude = file_->launchGpsAlt();
        h.gpsAltitudePresent = 1.0;
    }

    const int hhmmss = file_->launchTimeOfDay();
    h.hour = hhmmss / 10000;
    // Example: 143025 gives hour 14, minute 1430 - 1400 = 30 and second 25.
    h.minute = hhmmss / 100 - h.hour * 100;
    h.second = hhmmss % 100;
    h.day = file_->launchDay();
    h.month = file_->launchMonth();
    h.year = file_->launchYear();

    h.equipmentType = file_->equipmentType();
    h.radiationCorrection = file_->radiationCorrection();
    h.trackingType = file_->trackingType();
    h.sondeType = file_->sondeType();
    h.sondeModel = file_->sondeModel();
    h.ascending = file_->isAscending();
    h.platformType = file_->platformType();
    h.sondeId = file_->sondeId();
    h.comments = file_->comments();
    h.projectId = file_->projectId();
    h.missionId = file_->missionId();
    h.operatorName = file_->operatorName();
    h.dataType = file_->dataType();
    h.ptuWindTimeDiff = file_->ptuWindTimeDiff();
    h.launchObsSource = file_->launchObsSource();
    h.launchObsTime = file_->launchObsTime();

    // Runs last, after every date and time field above has been set.
    h.computeLaunchTime();
    return h;
}

void SeriesCollection::initQC(int rhSensor, bool discardBadCrc)
{
    // -1 is not positive, so the cut further down falls back to lastDataTime_.
    initQC(-1.0, rhSensor, discardBadCrc);
}

void SeriesCollection::initQC(double lastTime, int rhSensor, bool discardBadCrc)
{
    const int flag = file_->isAscending() ? DataPoint::kSurfaceFlag : DataPoint::kLaunchFlag;
    const SoundingCapabilities can = file_->capabilities();

    // Every QC series of an earlier initialisation goes.
    for (auto it = series_.begin(); it != series_.end();) {
        // Deletes every series whose name starts with "QC", so each call starts afresh; erase
        // returns the next iterator, so the walk stays valid.
        if (it->first.name().compare(0, 2, "QC") == 0) {
            delete it->second;
            it = series_.erase(it);
        } else {
            ++it;
        }
    }
    // qcReady_ stays false until the rebuild below finishes.
    qcReady_ = false;

    // RH sensor choice.
    if (can.rhSensors) {
        const char* source = rhSensor == 1 ? SeriesName::RawRH2 : rhSensor == 2 ? SeriesName::RawRH3 : SeriesName::RawRH1;
        DataSeries* chosen = find(source);
        // RawRH is replaced by a copy of the chosen sensor, launch point included, and the old
        // RawRH is deleted; QCRH below copies this choice.
        if (chosen)
            put(SeriesName::RawRH, new DataSeries(*chosen, NameKey(SeriesName::RawRH)));
    }

    auto copyOf = [&](const char* raw, const char* name) {
        DataSeries* s = find(raw);
        // A missing raw series gives an empty QC series, so every name in the final cut list
        // exists when find is called on it.
        return s ? new DataSeries(*s, NameKey(name)) : new DataSeries(NameKey(name));
    };

    DataSeries* qcLat = put(SeriesName::QCLat, new DataSeries(NameKey(SeriesName::QCLat)));
    put(SeriesName::QCAltUp, new DataSeries(NameKey(SeriesName::QCAltUp)));
    put(SeriesName::QCAltDn, new DataSeries(NameKey(SeriesName::QCAltDn)));
    put(SeriesName::QCAltMissing, new DataSeries(NameKey(SeriesName::QCAltMissing)));
    DataSeries* qcLon = put(SeriesName::QCLon, new DataSeries(NameKey(SeriesName::QCLon)));
    put(SeriesName::QCTime, copyOf(SeriesName::RawTime, SeriesName::QCTime));
    put(SeriesName::QCPres, copyOf(SeriesName::RawPres, SeriesName::QCPres));
    put(SeriesName::QCTdry, copyOf(SeriesName::RawTdry, SeriesName::QCTdry));
    put(SeriesName::QCRH, copyOf(SeriesName::RawRH, SeriesName::QCRH));
    put(SeriesName::QCDz, new DataSeries(NameKey(SeriesName::QCDz)));

    if (file_->launchLat() != kMissingValue) {
        qcLat->prepend(file_->launchLat(), -1.0);
        qcLat->addFlags(0, flag);
    }
    if (file_->launchLon() != kMissingValue) {
        qcLon->prepend(file_->launchLon(), -1.0);
        qcLon->addFlags(0, flag);
    }
    DataSeries* gps = find(SeriesName::RawGpsAlt);
    if (gps && file_->launchGpsAlt() != kMissingValue &&
        !(gps->size() > 0 && gps->x(0) == -1.0)) {
        gps->prepend(file_->launchGpsAlt(), -1.0);
        gps->addFlags(0, flag);
    }

    // Wind at the times both speed and direction have.
    DataSeries* wspd = put(SeriesName::QCWspd, new DataSeries(NameKey(SeriesName::QCWspd)));
    DataSeries* wdir = put(SeriesName::QCWdir, new DataSeries(NameKey(SeriesName::QCWdir)));
    DataSeries* rawWspd = find(SeriesName::RawWspd);
    DataSeries* rawWdir = find(SeriesName::RawWdir);
    if (rawWspd && rawWdir) {
        // Without either raw series, QCWspd and QCWdir stay empty and no wind components are made.
        rawWspd->commonPoints(*rawWdir, *wspd, *wdir);
        wspd->setName(NameKey(SeriesName::QCWspd));
        wdir->setName(NameKey(SeriesName::QCWdir));
    }

    // Bad-CRC points are removed before the components are made, so u and v never hold a point
    // that was taken out of the wind.
    if (can.crcStatus && discardBadCrc)
        removeBadCrc();

    // Wind components, point for point with the direction.
    DataSeries* u = put(SeriesName::QCU, new DataSeries(NameKey("QCu")));
    DataSeries* v = put(SeriesName::QCV, new DataSeries(NameKey("QCv")));
    const int nWind = std::min(wspd->size(), wdir->size());
    u->reserve(nWind);
    v->reserve(nWind);
    for (int i = 0; i < nWind; ++i) {
        double uu = 0.0, vv = 0.0;
        windComponents(wspd->y(i), wdir->y(i), uu, vv);
        const double x = wdir->x(i);
        // u and v take the direction's time and its flag bits for each point; the mask keeps only
        // the kAnyFlag bits.
        const int bits = wdir->flags(i) & DataPoint::kAnyFlag;
        u->append(uu, x);
        v->append(vv, x);
        u->addFlags(u->lastIndex(), bits);
        v->addFlags(v->lastIndex(), bits);
    }

    // A lone wind point is not kept.
    if (wspd->size() == 1) {
        for (DataSeries* s : {wspd, wdir, u, v})
            if (s->size() > 0)
                s->erase(0);
    }

    // Any positive lastTime overrides the data time; zero or a negative value uses lastDataTime_.
    const double t = lastTime > 0 ? lastTime : lastDataTime_;
    qcLastTime_ = t;
    // QCAltMissing and QCDz are not in this list and are not cut.
    for (const char* name : {SeriesName::QCTime, SeriesName::QCLat, SeriesName::QCAltUp,
                             SeriesName::QCAltDn, SeriesName::QCLon,
                             SeriesName::QCPres, SeriesName::QCRH, SeriesName::QCTdry,
                             SeriesName::QCWspd, SeriesName::QCWdir,
                             SeriesName::QCU, SeriesName::QCV})
        find(name)->removeAfter(t);

    qcReady_ = true;
    ++qcInitCount_;
    // Counts changes from one call to the next; the first call counts one if rhSensor differs from
    // rhSensor_'s initial value.
    if (rhSensor != rhSensor_) {
        ++rhSensorChanges_;
        rhSensor_ = rhSensor;
    }
}

void SeriesCollection::removeBadCrc()
{
    // The times of every record marked bad, the last record included.
    DataSeries* status = find(SeriesName::RawStatus);
    if (!status || status->size() == 0)
        return;
    std::vector<double> bad;
    // Any nonzero status value marks a record as bad.
    for (int i = 0; i < status->size(); ++i)
        if (status->y(i) != 0.0)
            bad.push_back(status->x(i));
    if (bad.empty())
        return;
    // The merge walk below needs bad in ascending order; the sort is skipped when the times are
    // already ordered.
    if (!std::is_sorted(bad.begin(), bad.end()))
        std::sort(bad.begin(), bad.end());

    for (const char* name : {SeriesName::QCPres, SeriesName::QCTdry, SeriesName::QCRH,
                             SeriesName::QCWspd, SeriesName::QCWdir,
                             SeriesName::RawLat, SeriesName::RawLon}) {
        DataSeries* s = find(name);
        if (!s || s->size() == 0)
            continue;
        // A series that is not in time order cannot be merged, so it falls back to removeXValues.
        if (!s->isSorted()) {
            s->removeXValues(bad);
            continue;
        }
        // Merge walk of the two ascending time lists; marked points are
        // removed in one pass.
        std::vector<bool> marked(s->size(), false);
        std::size_t j = 0;
        bool any = false;
        // The walk stops once bad is used up, since no later point can match.
        for (int i = 0; i < s->size() && j < bad.size(); ++i) {
            const double x = s->x(i);
            while (j < bad.size() && bad[j] < x)
                ++j;
            // Times must be exactly equal; a point at a time with no bad status record is kept.
            if (j < bad.size() && bad[j] == x) {
                marked[i] = true;
                any = true;
            }
        }
        if (any)
            s->eraseMarked(marked);
    }
}
