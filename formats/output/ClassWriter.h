#pragma once

#include <ostream>
#include <string>

#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

// Writes a sounding as a CLASS file: twelve header lines of 35-character
// labels, three heading lines and one 130-character line of 21 columns per
// row, missing values replaced by the CLASS codes (99999.0, 9999.0, 999.0,
// 99.0 by column). Header line 7 is "/", or, when the header's sonde type,
// tracking type or radiation correction differ from "90", "19" and "0",
// the label "WMO Sonde/Tracking/Radiation Corr: " and the three codes
// separated by ", ". A descending sounding is written bottom-up. The file name
// and the attributes are not used. Units as in SoundingWriter.h; latitude,
// longitude, altitude and ascent rate may be null (absent).
class ClassWriter : public SoundingWriter
{
public:
    ClassWriter(const std::string& fileName, std::ostream& out, int rowCount,
                SoundingHeader header, const WriterAttributes& attributes,
                const double* time, const double* pressure,
                const double* temperature, const double* rh,
                const double* windSpeed, const double* windDirection,
                const double* u, const double* v,
                const double* latitude, const double* longitude,
                const double* altitude, const double* ascentRate);
    ~ClassWriter() override;
};
