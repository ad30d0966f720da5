#pragma once
class DataSeries;

// Position (degrees) by trapezoidal integration of the wind components
// (m/s) over time from the first latitude and longitude.
class QCOpPosition {
public:
    virtual ~QCOpPosition() = default;
    // latitude and longitude hold the start position at index 0 and one
    // point per time to fill; gapLimit (s) bounds the component look-ups.
    void apply(const DataSeries* u, const DataSeries* v, DataSeries* latitude,
               DataSeries* longitude, double gapLimit) const;
};
