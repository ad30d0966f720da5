#pragma once

// The columns that a data file's writers take, by name: rowCount values each
// (units as in SoundingWriter.h, -999 missing); latitude, longitude,
// altitude, GPS altitude and ascent rate may be null (absent). Not owned.
struct WriterColumns {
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

    // The columns in the writers' order (each rowCount values or null).
    void setColumns(const double* time_, const double* pressure_, const double* temperature_,
                    const double* rh_, const double* windSpeed_, const double* windDirection_,
                    const double* u_, const double* v_, const double* latitude_,
                    const double* longitude_, const double* altitude_,
                    const double* gpsAltitude_, const double* ascentRate_)
    {
        time = time_, pressure = pressure_, temperature = temperature_, rh = rh_;
        windSpeed = windSpeed_, windDirection = windDirection_, u = u_, v = v_;
        latitude = latitude_, longitude = longitude_, altitude = altitude_;
        gpsAltitude = gpsAltitude_, ascentRate = ascentRate_;
    }
};
