#pragma once

// The relative humidity (%) that the height integration counts in the
// virtual temperature where the sounding has none.
//
// Rule: 50 % at pressures of stratosphereBase (100 hPa) and more, 0 % at
// lower pressures. In the troposphere an unknown humidity is taken as
// half saturated, which errs by at most half of what the air there can
// hold. Above 100 hPa the air is the stratosphere's at every latitude and
// season, with 2 to 6 ppmv of water vapour (a mixing ratio of a few
// milligrams per kilogram; e.g. Brewer, "Evidence for a world circulation
// provided by the measurements of helium and water vapour distribution in
// the stratosphere", Q. J. R. Meteorol. Soc. 75, 351-363, 1949, and the
// satellite climatologies since), whose virtual-temperature term is below
// a thousandth of a kelvin. There 50 % of saturation would be the real
// error: at 10 hPa and -18 deg C it is a vapour pressure of 0.7 hPa, 7 %
// of the pressure, a virtual temperature some 7 K too warm and heights
// tens of metres too high. Many humidity sensors stop reporting at about
// 100 hPa, so this is where the assumption is met most.
class MissingHumidity {
public:
    // The pressure above which the air is taken as dry, hPa.
    static constexpr double stratosphereBase = 100.0;
    // The humidity counted in the troposphere, %.
    static constexpr double tropospheric = 50.0;

    // The RH (%) to count at pressure p (hPa) when none is known.
    static double assumed(double p) { return p >= stratosphereBase ? tropospheric : 0.0; }
};
