#pragma once
class DataSeries;

// Adds a constant offset (in the series' unit) to a series.
class QCOpOffset {
public:
    virtual ~QCOpOffset() = default;
    // An offset of exactly 0 changes nothing. A first point flagged 1 or 2
    // (launch/surface observation) keeps its value.
    void apply(DataSeries* series, double offset) const;
};
