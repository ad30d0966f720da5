#pragma once

// The ids of the values a Level can hold, as plain int constants. A value
// never set is absent (there is no missing-value code).
class LevelVariable {
public:
    enum : int {
        Time = 0,              // s since launch
        Pressure = 1,          // hPa
        Temperature = 2,       // deg C
        RH = 3,                // %
        WindSpeed = 4,         // m/s
        WindDirection = 5,     // deg, direction the wind blows from
        U = 6,                 // m/s, eastward
        V = 7,                 // m/s, northward
        Altitude = 8,          // m
        LayerFirstPressure = 9,  // hPa, at the first time of a deep-layer mean wind
        LayerLastPressure = 10,  // hPa, at the last time of a deep-layer mean wind
        Latitude = 11,         // deg
        Longitude = 12         // deg
    };
    static const int Count = 13;

    virtual ~LevelVariable() = default;
};
