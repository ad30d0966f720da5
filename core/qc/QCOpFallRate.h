#pragma once
class DataSeries;
class SeriesSpline;

// Vertical velocity of the sonde (m/s, positive upwards) from the time
// derivative of the pressure (hypsometric relation).
class QCOpFallRate {
public:
    virtual ~QCOpFallRate() = default;
    // pressure hPa, temperature deg C, RH %, wavelength s. The vertical
    // velocity series is emptied and refilled at the pressure times.
    void apply(const DataSeries* pressure, const DataSeries* temperature, const DataSeries* rh,
               DataSeries* verticalVelocity, double wavelength) const;
    // The same with the pressure's smoothing spline given: fit must have
    // been built from pressure at the wavelength (SeriesSpline::builtFrom).
    void apply(const DataSeries* pressure, const DataSeries* temperature, const DataSeries* rh,
               DataSeries* verticalVelocity, const SeriesSpline& fit) const;
};
