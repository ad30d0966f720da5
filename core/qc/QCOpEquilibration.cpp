#include "qc/QCOpEquilibration.h"

#include <cmath>

#include "data/DataSeries.h"
#include "qc/PhysicalConstants.h"
#include "qc/RHTimeConstantCurve.h"
#include "qc/SondeFallSpeed.h"

double QCOpEquilibration::equilibrationCount(double difference, double tolerance) const
{
    if (difference == 0.0) return 0.0;
    // Exponential relaxation: |d| e^(-n) = |tol|  =>  n = ln(|d| / |tol|).
    const double count = std::log(std::fabs(difference) / std::fabs(tolerance));
    return count > 0.0 ? count : 0.0;   // also 0 for NaN
}

std::pair<double, double> QCOpEquilibration::temperature(
    const DataSeries* temperature, const DataSeries* pressure, double ambientPressure,
    double ambientTemperature, double cabinTemperature, double accuracy, double mass,
    double area) const
{
    if (!temperature || !pressure || temperature->size() == 0 || pressure->size() == 0)
        return {0.0, 0.0};
    SondeFallSpeed fall;
    const double speed = fall.compute(ambientPressure, ambientTemperature, area,
                                      PhysicalConstants::chuteDragCoefficient, mass);
    const double tau = sensor_.compute(ambientPressure, ambientTemperature, speed);
    const double count = equilibrationCount(cabinTemperature - ambientTemperature, accuracy);
    const double t0 = temperature->x(0);
    double time = t0 + count * tau;
    // Unusable ambient values (non-finite time constant): trim nothing.
    if (!std::isfinite(time)) time = t0;
    return {time, count};
}

std::pair<double, double> QCOpEquilibration::humidity(
    const DataSeries* rh, const DataSeries* pressure, double ambientPressure, double ambientRH,
    double ambientTemperature, double cabinTemperature, double accuracy) const
{
    if (!rh || rh->size() == 0) return {0.0, 0.0};
    const double t0 = rh->x(0);
    if (accuracy <= 0.0 || ambientTemperature == cabinTemperature) return {t0, 0.0};

    RHTimeConstantCurve curve(pressure);
    double tau = 0.0;
    double count = 0.0;
    if (curve.value(t0, tau) ||
        (pressure && pressure->size() > 0 && curve.value(pressure->x(0), tau))) {
        // Initial RH error from the temperature difference: the change of
        // RH with temperature at constant vapour pressure, from the
        // saturation vapour pressure of Bolton 1980, d ln es / dT =
        // 17.67 * 243.5 / (T + 243.5)^2 = 4302.645 / (T + 243.5)^2
        // (formula 5 of the catalogue in data/MetFormulas.h).
        const double t = ambientTemperature + PhysicalConstants::kBoltonSaturationOffset;
        const double error = std::fabs(ambientTemperature - cabinTemperature) * ambientRH *
                             PhysicalConstants::kBoltonSaturationLogSlope / (t * t);
        count = std::log(error / accuracy);
        if (!(count > 0.0)) count = 0.0;
    } else {
        // No pressure at all: a fixed count of time constants, with the
        // time constant at the ambient pressure.
        count = 5.5;
        tau = RHTimeConstantCurve::atPressure(ambientPressure);
    }
    double time = t0 + count * tau;
    if (!std::isfinite(time)) time = t0;
    return {time, count};
}
