#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/NameKey.h"
#include "sounding/SoundingCapabilities.h"
#include "sounding/SoundingHeader.h"

class DataSeries;
class RawSounding;

// Every named series of one loaded sounding.
//
// Raw series, made from the file's columns at construction (missing values,
// -999 and below, are not stored; nor are the records that RecordTimeRule
// cannot place in time, nor those that StationaryPressureRule finds off the
// flight or behind a stuck pressure sensor): "RawTime" (value = time), "RawPres" (hPa),
// "RawTdry" (deg C), "RawRH" (%), for system kind 0 also "RawRH1" (the RH
// column), "RawRH2" and "RawRH3" (the two humidity-sensor columns),
// "RawWspd" (m/s), "RawWdir" (degrees), "RawDz" (m/s), "RawLat", "RawLon"
// (degrees), "RawAlt", "RawGpsAlt" (m), "RawSats" (count) and "RawStatus"
// (non-zero: the record had a CRC error). x is seconds since launch.
//
// The launch observation is the first point of a series at time -1, with
// flag 1 (descending sounding) or 2 (ascending sounding); "RawTime" and
// "QCTime" always start with it.
//
// QC series, made afresh by every initQC: "QCTime", "QCPres", "QCTdry",
// "QCRH", "QCWspd", "QCWdir", "QCU" (named "QCu"), "QCV" (named "QCv"),
// "QCLat", "QCLon", "QCDz", "QCAltUp", "QCAltDn", "QCAltMissing".
// Look-ups go by the map key.
class SeriesCollection {
public:
    // Builds the raw series from a file that read validly; the file is not
    // owned and must outlive the collection.
    explicit SeriesCollection(const RawSounding* file);
    virtual ~SeriesCollection();

    SeriesCollection(const SeriesCollection&) = delete;
    SeriesCollection& operator=(const SeriesCollection&) = delete;

    // The series of that name, null when absent; never creates an entry.
    DataSeries* find(const NameKey& name) const;

    // Puts series under name, taking ownership; a series stored there
    // before is deleted. A null series removes the entry.
    void replace(const NameKey& name, DataSeries* series);

    // Every key, in name order.
    std::vector<NameKey> names() const;

    // Replaces every QC series by new ones made from the raw series, cut
    // after lastTime (s) when lastTime > 0, else after the last data time.
    // rhSensor picks the RH sensor for system kind 0 (1 second column,
    // 2 third column, else the RH column); discardBadCrc removes the records
    // of bad CRC (system kind 0 only).
    void initQC(double lastTime, int rhSensor, bool discardBadCrc);
    void initQC(int rhSensor, bool discardBadCrc);

    // A new header filled from the raw series' launch points and the file.
    SoundingHeader launchHeader() const;

    int systemKind() const;
    // What the file's kind carries (RawSounding::capabilities).
    SoundingCapabilities capabilities() const;
    bool qcReady() const { return qcReady_; }
    int qcInitCount() const { return qcInitCount_; }
    int rhSensorChanges() const { return rhSensorChanges_; }
    double qcLastTime() const { return qcLastTime_; }      // s
    double lastDataTime() const { return lastDataTime_; }  // s, -1 when none
    // What the record time rule (RecordTimeRule) dropped, one line per way;
    // empty when every record with a time was placed.
    const std::vector<std::string>& recordTimeNotes() const { return recordTimeNotes_; }
    // The rule ended the sounding where the clock went back: the sonde went
    // on measuring after the last placed record.
    bool endsAtAJump() const { return endsAtAJump_; }
    // The stationary pressure rule saw the drop's fall end: it set records
    // after the splash aside (StationaryPressureRule::fallEnded).
    bool fallEnded() const { return fallEnded_; }
    // What the stationary pressure rule (StationaryPressureRule) set aside:
    // records before the release, after the splash or behind a pressure
    // sensor that stopped; one line per stretch, empty when none.
    const std::vector<std::string>& stationaryNotes() const { return stationaryNotes_; }
    // Why the sounding has no pressure profile (the pressure of every record
    // stays at one value); empty when it has one.
    const std::string& noProfileReason() const { return noProfileReason_; }
    // The number of records that have a time and were placed by that rule.
    int placedRecords() const { return placedRecords_; }
    // The finest decimal place in which the file's pressure reading steps
    // from record to record, hPa (StationaryPressureRule::resolutionOf over
    // the differences of "RawPres" in time order, 1 to 0.0001); 0 when
    // fewer than two records have a pressure.
    double pressureResolution() const { return pressureResolution_; }

    // A new series holding value[i] at time[i] for every record whose value
    // and time are both above -999 (over the shorter of the two columns): a
    // record without a time is no point of any series. The points are in
    // time order whatever the order of the records. The caller owns it.
    static DataSeries* seriesFromRaw(const std::string& name,
                                     const std::vector<double>& time,
                                     const std::vector<double>& value);

private:
    DataSeries* put(const std::string& name, DataSeries* series);
    void removeBadCrc();

    bool qcReady_ = false;
    const RawSounding* file_;
    std::map<NameKey, DataSeries*> series_;
    int qcInitCount_ = 0;
    int rhSensor_ = 0;
    int rhSensorChanges_ = 0;
    double qcLastTime_ = -1.0;
    double lastDataTime_ = -1.0;
    std::vector<std::string> recordTimeNotes_;
    int placedRecords_ = 0;
    std::vector<std::string> stationaryNotes_;
    std::string noProfileReason_;
    bool endsAtAJump_ = false;
    double pressureResolution_ = 0.0;
    bool fallEnded_ = false;
};
