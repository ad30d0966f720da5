/*
 * Maps a level kind number to its display text by using the kind directly as an index into a table
 * with one text per kind, in enum order.
 */
#include "levels/LevelKind.h"

namespace {
// Display texts by kind; "Maximim Wind" is spelt as the system has always
// shown it.
const char* const kKindTexts[LevelKind::Count] = {
    "Standard",
    "Surface Thermodynamic",
    "Surface Winds",
    "Lowermost Thermodynamic",
    "Lowermost Winds",
    "Uppermost Thermodynamic",
    "Uppermost Winds",
    "110-100mb Temperature",
    "110-100mb Winds",
    "Tropopause",
    "Inversion Top",
    "Inversion Bottom",
    "Missing Temperature Top",
    "Missing Temperature Bottom",
    "Missing RH Top",
    "Missing RH Bottom",
    "Doubtful Altitude",
    "Doubtful Temperature",
    "Extrapolated Altitude",
    "Extrapolated Sfc Pressure",
    "Station Base Pressure",
    "Freezing",
    "GDL Temperature",
    "GDL RH",
    "GDL Wind Speed",
    "GDL Wind Direction",
    "Maximim Wind",
    "Wind Shear Above",
    "Wind Shear Below",
    "Mean Wind",
    "62626 Mean BL Wind",
    "62626 Last Wind Altitude",
    "62626 150m Layer Mean Wind",
    "62626 Deep Layer Mean Wind",
};
}

std::string LevelKind::text(int kind)
{
    // This check keeps any negative kind, and Count itself, from reading outside the table.
    if (kind < 0 || kind >= Count)
        return "Unknown";
    // The table order must match the LevelKind values, because the kind is used unchanged as the
    // index.
    return kKindTexts[kind];
}
