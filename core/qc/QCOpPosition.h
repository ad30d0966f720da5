#pragma once
class DataSeries;

// Position (degrees, north and east positive) by trapezoidal integration of
// the wind components (m/s) over time from the first latitude and
// longitude. Each step converts its distances to degrees with the length
// of a degree where it is (kmPerDegreeLatitude, kmPerDegreeLongitude);
// within a degree of a pole, where a degree of longitude shrinks to nothing,
// the step goes along a great circle instead, so a path over or around the
// pole stays on the globe: latitudes stay within +-90 and every longitude
// is brought into the range [longitudeLow, longitudeLow + 360] by whole
// turns. O(n log n) over the points.
class QCOpPosition {
public:
    virtual ~QCOpPosition() = default;
    // latitude and longitude hold the start position at index 0 and one
    // point per time to fill (the same times in both); gapLimit (s) bounds
    // the component look-ups and the steps: where u or v is missing at
    // either end of a step, or a step is longer than gapLimit, the points
    // from there on are erased from both. longitudeLow is
    // -180 for files that give longitudes from -180 to 180, 0 for files
    // that give them from 0 to 360.
    void apply(const DataSeries* u, const DataSeries* v, DataSeries* latitude,
               DataSeries* longitude, double gapLimit, double longitudeLow = -180.0) const;
};
