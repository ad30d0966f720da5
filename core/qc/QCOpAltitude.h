#pragma once
class DataSeries;

// Hydrostatic (hypsometric) integration of altitudes (m) over pressure
// (hPa), temperature (deg C) and RH (%).
class QCOpAltitude {
public:
    virtual ~QCOpAltitude() = default;
    // How far (s) before the first or after the last temperature a layer
    // end still takes that nearest temperature. Over 30 s a sonde moves
    // 150 m (balloon) to 700 m (fast parachute descent aloft); holding the
    // temperature over that errs in the layer's mean virtual temperature
    // by half the change across it, at most about 2.5 K, which is 1 to 7 m
    // of thickness, where leaving the layer out would err by all of it.
    static constexpr double persistenceSpan = 30.0;

    // altitude: a copy of the pressure series whose values are replaced by
    // altitudes. fromEnd: the last point holds the start altitude
    // (integration upward from the surface); otherwise the first point does.
    // The walk goes layer by layer away from the start point and ends at the
    // first layer it cannot integrate (a temperature beyond the limits
    // above, pressures that give no layer): the points from there on are
    // removed, so no altitude is offset by a layer that was left out. With
    // fewer than two temperature points there is no profile to integrate
    // and only the start point stays. An RH missing within 60 s counts as
    // MissingHumidity::assumed (50 %, none above 100 hPa).
    void apply(DataSeries* altitude, const DataSeries* pressure, const DataSeries* temperature,
               const DataSeries* rh, double startAltitude, bool fromEnd) const;
};
