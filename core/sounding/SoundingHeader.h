#pragma once

#include <string>

#include "data/DataConstants.h"

// The launch and identification record of one sounding: the launch
// observation, the launch position, date and time, and the descriptive texts
// that the file formats and the WMO message carry.
//
// Every launch value comes with a present flag; the value is meaningful only
// when its flag is set (gpsAltitudePresent is a number: 1.0 present, 0.0 not).
// The fields are read and written directly.
//
// Units: pressure hPa, temperature deg C, relative humidity %, wind speed
// m/s, wind direction degrees, altitudes m, latitude degrees north positive,
// longitude degrees east positive, ptuWindTimeDiff s, launchTime seconds since
// 1970-01-01 00:00:00 UTC. The date and time fields are UTC, month 1 to 12,
// year with century.
//
// The slash and zero defaults of the texts are the WMO code's forms for a
// value that is not known.
class SoundingHeader {
public:
    SoundingHeader();
    SoundingHeader(const SoundingHeader&) = default;
    SoundingHeader& operator=(const SoundingHeader&) = default;
    virtual ~SoundingHeader();

    // Sets launchTime from year, month, day, hour, minute and second, taken
    // as UTC (fields out of range are normalised as by the calendar
    // conversion, second 60 becomes the next minute); -1 when the date
    // cannot be represented as an int count of seconds.
    void computeLaunchTime();

    // Launch values are -999 until set; read them only when present.
    double launchPressure = kMissingValue;        // hPa
    bool launchPressurePresent = false;
    double launchTemperature = kMissingValue;     // deg C
    bool launchTemperaturePresent = false;
    double launchRH = kMissingValue;              // %
    bool launchRHPresent = false;
    double launchWindSpeed = kMissingValue;       // m/s
    bool launchWindSpeedPresent = false;
    double launchWindDirection = kMissingValue;   // degrees
    bool launchWindDirectionPresent = false;
    double launchAltitude = kMissingValue;        // m
    bool launchAltitudePresent = false;
    double gpsAltitude = kMissingValue;           // m
    double gpsAltitudePresent = 0.0;              // 1.0 when gpsAltitude is present
    double launchLatitude = kMissingValue;        // degrees, north positive
    bool launchLatitudePresent = false;
    double launchLongitude = kMissingValue;       // degrees, east positive
    bool launchLongitudePresent = false;

    std::string callSign = "//// ";

    // Launch date and time, UTC. 0 until set.
    int second = 0;
    int minute = 0;
    int hour = 0;
    int day = 0;
    int month = 0;    // 1 to 12
    int year = 0;     // with century

    std::string equipmentType = "/";
    std::string sondeType = "//";
    std::string trackingType = "//";
    std::string radiationCorrection = "0";
    bool ascending = true;                 // false for a dropsonde
    int launchTime = 0;                    // s since 1970-01-01 00:00:00 UTC
    std::string platformType;
    std::string sondeId;
    std::string sondeModel;
    std::string comments;
    std::string projectId;
    std::string missionId;
    std::string operatorName;              // system operator
    std::string dataType;
    std::string bsn = "99999";
    double ptuWindTimeDiff = 0.0;                 // s, PTU data time minus wind data time
    std::string launchObsSource;           // where the launch observation came from
    std::string launchObsTime;             // when the launch observation was taken
};
