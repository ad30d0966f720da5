#pragma once
class DataSeries;

// Dynamic correction of a wind component for the sonde's response:
// c + (|w| / g) * dc/dt, the same lag removed on ascents and descents.
class QCOpWindDynCor {
public:
    virtual ~QCOpWindDynCor() = default;
    // vertical velocity m/s, component m/s, wavelength s.
    void apply(const DataSeries* verticalVelocity, DataSeries* component, double wavelength) const;
};
