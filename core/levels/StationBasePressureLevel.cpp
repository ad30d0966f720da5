/*
 * Adds the station base pressure level at 850, 800 or 750 hPa, chosen by the surface altitude,
 * with the temperature and RH where the pressure series passes it.
 */
#include "levels/StationBasePressureLevel.h"

void StationBasePressureLevel::run()
{
    if (!surfaceAltitudePresent_)
        return;
    double base;
    // For example, 1400 m gives 800 hPa and 1400.1 m gives 750 hPa.
    if (surfaceAltitude_ < 1000.0)
        base = 850.0;
    else if (surfaceAltitude_ <= 1400.0)
        base = 800.0;
    else if (surfaceAltitude_ <= 2000.0)
        base = 750.0;
    else
        return;
    double t, temp, rh;
    if (!xAtOf(pres_, base, t))
        return;
    Level l(LevelKind::StationBasePressure);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, base);
    // Across a pressure gap the time is a guess: no values at it.
    const bool measured = pressureKnownAt(t);
    if (measured && at(tdry_, t, temp))
        l.setValue(LevelVariable::Temperature, temp);
    if (measured && at(rh_, t, rh))
        l.setValue(LevelVariable::RH, rh);
    levels_.push_back(l);
}
