#pragma once
#include <utility>

#include "qc/SensorTimeConstant.h"

class DataSeries;

// Ambient equilibration of a dropsonde's sensors after release: how long
// (s since launch) and for how many time constants the readings are not yet
// in equilibrium with the ambient air. Results are (time s, count).
class QCOpEquilibration {
public:
    virtual ~QCOpEquilibration() = default;

    // Number of e-foldings for an initial difference to decay below the
    // tolerance: ln(|difference| / |tolerance|), 0 when negative or when the
    // difference is 0.
    double equilibrationCount(double difference, double tolerance) const;

    // Temperature sensor: pressures hPa, temperatures deg C, accuracy deg C,
    // mass g, parachute area cm2. (0, 0) when either series is empty.
    std::pair<double, double> temperature(const DataSeries* temperature,
                                          const DataSeries* pressure,
                                          double ambientPressure, double ambientTemperature,
                                          double cabinTemperature, double accuracy,
                                          double mass, double area) const;

    // RH sensor: RH in %, temperatures deg C, accuracy in %. The RH time
    // constant is taken at the first RH time, else at the first pressure
    // time, else at the ambient pressure.
    std::pair<double, double> humidity(const DataSeries* rh, const DataSeries* pressure,
                                       double ambientPressure, double ambientRH,
                                       double ambientTemperature, double cabinTemperature,
                                       double accuracy) const;

private:
    SensorTimeConstant sensor_;
};
