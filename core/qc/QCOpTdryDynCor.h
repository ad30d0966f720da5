#pragma once
class DataSeries;
class TimeCurve;

// Dynamic (sensor lag) correction of the temperature: T + tau * dT/dt.
class QCOpTdryDynCor {
public:
    virtual ~QCOpTdryDynCor() = default;
    // temperature deg C, curve of the time constant tau in s, wavelength s.
    void apply(DataSeries* temperature, const TimeCurve& timeConstant, double wavelength) const;
};
