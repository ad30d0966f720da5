#include "qc/SondeFallSpeed.h"

#include <cmath>

#include "qc/PhysicalConstants.h"

double SondeFallSpeed::compute(double p, double t, double area, double dragCoefficient,
                               double mass) const
{
    // Ideal gas law for the air density (kg/m3): rho = p / (R T).
    const double rho = 100.0 * p /
        (PhysicalConstants::dryAirGasConstantRounded * (t + PhysicalConstants::kelvinOffset));
    // Terminal velocity where drag balances weight: m g = 1/2 rho v^2 A Cd,
    // i.e. v = sqrt(2 g m / (rho A Cd)); mass g -> kg, area cm2 -> m2.
    return std::sqrt(mass * 0.001 * PhysicalConstants::twoGravity /
                     (rho * area * 0.0001 * dragCoefficient));
}
