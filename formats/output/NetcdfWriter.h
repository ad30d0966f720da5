#pragma once

#include <string>

#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

// Writes a sounding as a classic-format netCDF file (replacing an existing
// one) with the record dimension "time", the columns as float variables,
// "time" as doubles (s since 1970), the scalar "base_time" and the derived
// dew point (degC), mixing ratio (g/kg), theta, theta_e, virtual temperature
// and theta_v (K); -999 marks missing values. The attributes become global
// text attributes. A descending sounding is written bottom-up (the last row
// is record 0). Every library call is checked; ok() is false when any
// failed (the file is then incomplete or absent). Units as in
// SoundingWriter.h; latitude, longitude, altitude, GPS altitude and ascent
// rate may be null (their variables then hold the fill value). shownName,
// when given, is the file's name in error texts (fileName may be another
// name of it, as the descriptor's name of an output's temporary file).
class NetcdfWriter : public SoundingWriter
{
public:
    NetcdfWriter(const std::string& fileName, int rowCount,
                 SoundingHeader header, WriterAttributes attributes,
                 const double* time, const double* pressure,
                 const double* temperature, const double* rh,
                 const double* windSpeed, const double* windDirection,
                 const double* u, const double* v,
                 const double* latitude, const double* longitude,
                 const double* altitude, const double* gpsAltitude,
                 const double* ascentRate,
                 const std::string& shownName = std::string());
    ~NetcdfWriter() override;
};
