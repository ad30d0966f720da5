#pragma once

// Geopotential and geometric heights, m. A GPS receiver (the aircraft's,
// the sonde's) gives geometric height above the geoid; the hydrostatic
// integration over pressure and temperature (layerThickness, with standard
// gravity) gives geopotential height, which is what the message reports.
// The two part with height because gravity falls off away from the Earth:
//
//     H = r0 Z / (r0 + Z)    (U.S. Standard Atmosphere, 1976, eq. 18)
//
// with Z the geometric and H the geopotential height and r0 = 6,356,766 m
// the effective Earth's radius for which g0 = 9.80665 m/s2 holds at sea
// level. H is 7.5 m below Z at 10 km, 35 m at 15 km, 63 m at 20 km; below
// 2 km (the surface of any station) they differ by less than 0.7 m.
class GeopotentialHeight {
public:
    // U.S. Standard Atmosphere (1976), r0, m.
    static constexpr double earthRadius = 6356766.0;

    // H from Z (m); Z may be negative (below the geoid).
    static double fromGeometric(double z) { return earthRadius * z / (earthRadius + z); }
    // Z from H (m), the inverse: Z = r0 H / (r0 - H).
    static double toGeometric(double h) { return earthRadius * h / (earthRadius - h); }
};
