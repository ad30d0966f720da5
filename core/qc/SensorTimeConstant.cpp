#include "qc/SensorTimeConstant.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "qc/PhysicalConstants.h"

double SensorTimeConstant::compute(double p, double t, double ventilationSpeed) const
{
    const double tk = t + PhysicalConstants::kelvinOffset;
    // The factors that depend on the temperature alone, kept for the next
    // call (per thread, matched bit for bit): a record's temperatures come
    // to a hundredth of a degree, and neighbouring samples often share one.
    struct Known {
        std::uint64_t bits = 0;
        double tk15 = 0.0;
        double conductionTerm = 0.0;
        bool set = false;
    };
    thread_local Known last;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(tk);
    if (!last.set || last.bits != bits)
        // T^1.5, a factor of both Sutherland forms below, and the
        // conductivity's temperature term 10^(12 / T).
        last = {bits, std::pow(tk, 1.5), std::pow(10.0, 12.0 / tk), true};
    const double tk15 = last.tk15;
    // Sutherland's law for the dynamic viscosity of air (Pa s).
    const double mu = 1.458e-6 * tk15 / (tk + 110.4);
    // Ideal gas law for the air density (kg/m3).
    const double rho = 100.0 * p / (PhysicalConstants::dryAirGasConstantRounded * tk);
    // Reynolds number of the sensor bead.
    const double re = rho * std::fabs(ventilationSpeed) * PhysicalConstants::sensorDiameter / mu;
    // Forced-convection Nusselt number of a sphere/cylinder, Nu = 0.37 Re^0.6
    // (McAdams' correlation).
    const double nu = 0.37 * std::pow(re, 0.6);
    // Thermal conductivity of air (W/(m K)), Sutherland-type form used in
    // the U.S. Standard Atmosphere 1976.
    const double k = 6.325e-7 * tk15 / (tk + 245.4 * last.conductionTerm);
    // Heat transfer coefficient (W/(m2 K)).
    const double h = k * nu / PhysicalConstants::sensorDiameter;
    // Lumped-capacitance time constant (s).
    return PhysicalConstants::sensorHeatCapacity / (PhysicalConstants::sensorAreaFactor * h);
}
