#pragma once
class DataSeries;

// Hydrostatic (hypsometric) integration of altitudes (m) over pressure
// (hPa), temperature (deg C) and RH (%).
class QCOpAltitude {
public:
    virtual ~QCOpAltitude() = default;
    // altitude: a copy of the pressure series whose values are replaced by
    // altitudes; points that cannot be reached are removed. fromEnd: the
    // last point holds the start altitude (integration upward from the
    // surface); otherwise the first point does.
    void apply(DataSeries* altitude, const DataSeries* pressure, const DataSeries* temperature,
               const DataSeries* rh, double startAltitude, bool fromEnd) const;
};
