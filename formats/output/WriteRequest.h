#pragma once

#include <string>

#include "output/SoundingWriter.h"
#include "sounding/SoundingHeader.h"

// One data file to write with an output's writer (OutputKind::write): the
// writers' arguments, the columns by name. Columns as in SoundingWriter.h
// (rowCount values each, -999 missing); latitude, longitude, altitude, GPS
// altitude and ascent rate may be null (absent). The header and the
// attributes are not owned and must outlive the write.
struct WriteRequest {
    std::string fileName;   // in the writer's error texts
    int rowCount = 0;
    const SoundingHeader* header = nullptr;
    const WriterAttributes* attributes = nullptr;
    const double* time = nullptr;
    const double* pressure = nullptr;
    const double* temperature = nullptr;
    const double* rh = nullptr;
    const double* windSpeed = nullptr;
    const double* windDirection = nullptr;
    const double* u = nullptr;
    const double* v = nullptr;
    const double* latitude = nullptr;
    const double* longitude = nullptr;
    const double* altitude = nullptr;
    const double* gpsAltitude = nullptr;
    const double* ascentRate = nullptr;
    // CSV only: the attribute lines are written, and the first row (a
    // launch or surface row) is left out of the data lines.
    bool withAttributes = false;
    bool skipFirstRow = false;
};
