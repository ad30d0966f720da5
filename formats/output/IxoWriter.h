#pragma once

#include <ostream>
#include <string>

#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

// Writes a sounding in the IXO sounding text format: eleven header lines of
// 43-character labels, three heading lines and one 133-character line per
// row (rows in order, also for a descending sounding) with the UTC clock
// time of the row; missing values are written as -999 (a missing time as
// 99999.0). The file name and the attributes are not used. Units as in
// SoundingWriter.h; latitude, longitude, altitude, GPS altitude and ascent
// rate may be null (written as -999).
class IxoWriter : public SoundingWriter
{
public:
    IxoWriter(const std::string& fileName, std::ostream& out, int rowCount,
              SoundingHeader header, const WriterAttributes& attributes,
              const double* time, const double* pressure,
              const double* temperature, const double* rh,
              const double* windSpeed, const double* windDirection,
              const double* u, const double* v,
              const double* latitude, const double* longitude,
              const double* altitude, const double* gpsAltitude,
              const double* ascentRate);
    ~IxoWriter() override;
};
