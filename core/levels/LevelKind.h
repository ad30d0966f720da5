#pragma once

#include <string>

// The 34 kinds of level of a sounding, as plain int constants (a Level
// stores its kind as an int), with their display texts.
class LevelKind {
public:
    enum : int {
        Standard = 0,                  // "Standard"
        SurfaceThermodynamic = 1,      // "Surface Thermodynamic"
        SurfaceWinds = 2,              // "Surface Winds"
        LowermostThermodynamic = 3,    // "Lowermost Thermodynamic"
        LowermostWinds = 4,            // "Lowermost Winds"
        UppermostThermodynamic = 5,    // "Uppermost Thermodynamic"
        UppermostWinds = 6,            // "Uppermost Winds"
        Temperature110mb = 7,          // "110-100mb Temperature"
        Winds110mb = 8,                // "110-100mb Winds"
        Tropopause = 9,                // "Tropopause"
        InversionTop = 10,             // "Inversion Top"
        InversionBottom = 11,          // "Inversion Bottom"
        MissingTemperatureTop = 12,    // "Missing Temperature Top"
        MissingTemperatureBottom = 13, // "Missing Temperature Bottom"
        MissingRHTop = 14,             // "Missing RH Top"
        MissingRHBottom = 15,          // "Missing RH Bottom"
        DoubtfulAltitude = 16,         // "Doubtful Altitude" (never made)
        DoubtfulTemperature = 17,      // "Doubtful Temperature" (never made)
        ExtrapolatedAltitude = 18,     // "Extrapolated Altitude"
        ExtrapolatedSfcPressure = 19,  // "Extrapolated Sfc Pressure"
        StationBasePressure = 20,      // "Station Base Pressure"
        Freezing = 21,                 // "Freezing" (never made)
        GDLTemperature = 22,           // "GDL Temperature"
        GDLRH = 23,                    // "GDL RH"
        GDLWindSpeed = 24,             // "GDL Wind Speed"
        GDLWindDirection = 25,         // "GDL Wind Direction"
        MaximumWind = 26,              // "Maximim Wind" (sic)
        WindShearAbove = 27,           // "Wind Shear Above"
        WindShearBelow = 28,           // "Wind Shear Below"
        MeanWind = 29,                 // "Mean Wind" (never made)
        MeanBLWind62626 = 30,          // "62626 Mean BL Wind"
        LastWindAltitude62626 = 31,    // "62626 Last Wind Altitude"
        Layer150mMeanWind62626 = 32,   // "62626 150m Layer Mean Wind"
        DeepLayerMeanWind62626 = 33    // "62626 Deep Layer Mean Wind"
    };
    static const int Count = 34;

    virtual ~LevelKind() = default;

    // The display text of a kind; "Unknown" for any value outside 0..33.
    static std::string text(int kind);
};
