#pragma once

#include <istream>
#include <memory>
#include <string>
#include <vector>

#include "sounding/SoundingCapabilities.h"

// One sounding as read from its file, as the data model sees it: the
// record columns and the launch observations and texts. The file formats
// supply it (their SoundingFile reads any of the input kinds); the
// series collection and the QC engine take it from there, so that the
// data model and the processing do not depend on any reader.
//
// Columns hold one value per record, -999 for a missing value; units:
// time s since launch, pressure hPa, temperature degC, RH %, wind speed
// m/s, direction deg, ascent rate m/s, longitude/latitude deg (east/north
// positive), altitudes m, satellite count, record flag. Launch values in
// the same units, -999 missing.
class RawSounding {
public:
    virtual ~RawSounding() = default;

    // True when the file was recognised and read.
    virtual bool isValid() const = 0;
    // The kind of sounding system (which series a file has; see
    // SoundingFile for the numbers).
    virtual int systemKind() const = 0;
    // What the file's kind carries beyond the common columns (the RH
    // sensors, the CRC marks); none for a file without a reader.
    virtual SoundingCapabilities capabilities() const = 0;
    // The file name and the reader's sounding description.
    virtual std::string title() const = 0;
    virtual int recordCount() const = 0;
    virtual bool isAscending() const = 0;
    // Frees the columns once the series are made from them (they read back
    // empty afterwards; everything else stays).
    virtual void releaseColumns() = 0;
    // The header values the reader could not read as numbers, one line
    // each with what it took instead (SoundingReader::notes); none by default.
    virtual std::vector<std::string> readerNotes() const { return {}; }


    virtual const std::vector<double>& timeColumn() const = 0;
    virtual const std::vector<double>& presColumn() const = 0;
    virtual const std::vector<double>& tdryColumn() const = 0;
    virtual const std::vector<double>& rhColumn() const = 0;
    virtual const std::vector<double>& rh1Column() const = 0;
    virtual const std::vector<double>& rh2Column() const = 0;
    virtual const std::vector<double>& wdirColumn() const = 0;
    virtual const std::vector<double>& wspdColumn() const = 0;
    virtual const std::vector<double>& dzColumn() const = 0;
    virtual const std::vector<double>& lonColumn() const = 0;
    virtual const std::vector<double>& latColumn() const = 0;
    virtual const std::vector<double>& altColumn() const = 0;
    virtual const std::vector<double>& gpsAltColumn() const = 0;
    virtual const std::vector<double>& satsColumn() const = 0;
    virtual const std::vector<double>& flagColumn() const = 0;

    virtual double launchPres() const = 0;
    virtual double launchTdry() const = 0;
    virtual double launchRh() const = 0;
    virtual double launchWspd() const = 0;
    virtual double launchWdir() const = 0;
    virtual double launchLat() const = 0;
    virtual double launchLon() const = 0;
    virtual double launchAlt() const = 0;
    virtual double launchGpsAlt() const = 0;
    virtual int launchYear() const = 0;
    virtual int launchMonth() const = 0;
    virtual int launchDay() const = 0;
    // hour * 10000 + minute * 100 + second
    virtual int launchTimeOfDay() const = 0;
    virtual std::string equipmentType() const = 0;
    virtual std::string sondeType() const = 0;
    virtual std::string trackingType() const = 0;
    virtual std::string radiationCorrection() const = 0;
    virtual std::string platformType() const = 0;
    virtual std::string sondeId() const = 0;
    virtual std::string missionId() const = 0;
    virtual std::string sondeModel() const = 0;
    virtual std::string comments() const = 0;
    virtual std::string projectId() const = 0;
    virtual std::string operatorName() const = 0;
    virtual std::string dataType() const = 0;
    virtual double ptuWindTimeDiff() const = 0;  // s
    // Why the file was not read; empty when it was.
    virtual std::string errorText() const = 0;
    virtual std::string launchObsSource() const = 0;
    virtual std::string launchObsTime() const = 0;
};

// Reads one sounding from a stream opened in binary mode, the file name
// serving for messages and the title; never null (a file that cannot be
// read gives a sounding that is not valid, with its reason). The file
// formats supply it (SoundingFile::open); the front ends hand it to the
// processing run.
using SoundingOpener = std::unique_ptr<RawSounding> (*)(const std::string& fileName,
                                                        std::istream& input);
