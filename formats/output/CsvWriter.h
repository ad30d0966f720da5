#pragma once

#include <ostream>
#include <string>

#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

// Writes a sounding as the keyword/column CSV file: key,value header lines,
// a "Fields" and a "Units" line, and one "Data," line per row with empty
// fields for missing values. Texts stand between double quotes, a quote
// inside doubled; after the launch-observation texts come the "SondeType"
// and "MissionId" lines, so that the file reads back to the same message.
// withAttributes adds one line per attribute
// pair; skipFirstRow leaves row 0 (a launch or surface point the header
// already holds) out of the data lines. Units as in SoundingWriter.h;
// latitude, longitude, altitude, GPS altitude and ascent rate may be null.
class CsvWriter : public SoundingWriter
{
public:
    CsvWriter(const std::string& fileName, std::ostream& out, int rowCount,
              SoundingHeader header, WriterAttributes attributes,
              const double* time, const double* pressure,
              const double* temperature, const double* rh,
              const double* windSpeed, const double* windDirection,
              const double* u, const double* v,
              const double* latitude, const double* longitude,
              const double* altitude, const double* gpsAltitude,
              const double* ascentRate,
              bool withAttributes, bool skipFirstRow);
    ~CsvWriter() override;
};
