#pragma once
#include "data/DataSeries.h"

// The speed of the air over the temperature sensor (m/s, positive upwards)
// along the sounding, for its time constant: the sonde's vertical speed,
// taken over a stretch of the flight in which the pressure changes by far
// more than what the pressure reading cannot tell apart.
//
// The vertical velocity series (QCOpFallRate) is the slope of a spline of a
// few seconds through the pressures. Near the ground the pressure changes
// by tenths of a hectopascal per second and that slope is the sonde's
// speed; high up (a few hundredths of a hectopascal per second at 10 hPa)
// a reading given to 0.1 hPa, or carrying noise of that size, steps or
// wanders by as much as the pressure changes within the spline's window,
// and its slope swings between a sonde at rest and one at three times its
// speed: the time constant (which goes as the speed to the power -0.6)
// and the lag correction T += tau dT/dt swing with it.
//
// Rule: the pressure's uncertainty u (hPa) is the larger of the file's
// pressure resolution and the scatter of the raw pressures about the
// smoothed ones (1.4826 times the median absolute deviation of their
// differences: the normal distribution's standard deviation from it).
// Where the smoothed pressure changes by at least resolvedSteps * u within
// one wavelength of the spline around a point, and by as much at the mean
// rate over rateWindow around it, the vertical velocity there is the
// ventilation speed, as it stands. Elsewhere the window grows (centred on
// the point) until the pressure changes by steadySteps * u across it, up to
// widestWindow, and the speed is the hypsometric ascent rate across it,
//   w = (R Tv / g) ln(p_start / p_end) / (t_end - t_start)
// (the hydrostatic equation integrated over the window, Tv the virtual
// temperature at the point, a missing RH taken as 50 % as by the fall
// rate). Near the ends of the record the window is no wider than fits
// centred on the point, and never narrower than a change of
// resolvedSteps * u asks (moved inside the series where that reaches past
// an end). Either way the speed is kept within fastestSonde.
//
// Cost: O(n log n) at most in the vertical velocity's points, O(n) as a
// rule: each end of each kind of window is looked up from where the same
// end was for the point before (SeriesWalk).
class VentilationSpeed {
public:
    // A change of this many times the pressure's uncertainty tells the
    // sonde's speed to about a tenth, whatever the reading's resolution.
    static constexpr double resolvedSteps = 10.0;
    // A wider window's change, in the same units: the ends of the window
    // carry u each, and a change of thirty times u tells the speed to a few
    // per cent (the time constant to about 2 %), which keeps the lag
    // correction of a record at 0.1 hPa, or with noise of 0.06 hPa, within
    // a quarter of a degree of the same record at 0.01 hPa.
    static constexpr double steadySteps = 30.0;
    // The window (s) of the mean rate that a spline window's change must
    // also reach: long enough that noise of the reading's size moves the
    // rate by little, short against a balloon's changes of ascent rate.
    static constexpr double rateWindow = 60.0;
    // The widest window taken, s: a balloon's ascent rate changes little
    // over five minutes, and no sonde's stretch of flight with a
    // readable pressure change is longer.
    static constexpr double widestWindow = 300.0;
    // No sonde moves faster than this vertically, m/s: parachute drops from
    // the lower stratosphere fall at 20 to 40 m/s, free balloon ascents
    // rise at 3 to 8 m/s.
    static constexpr double fastestSonde = 60.0;

    // pressure: the smoothed QC pressures (hPa); rawPressure: the file's
    // pressures (hPa, may be null: no scatter); temperature (deg C) and rh
    // (%, may be null) for the virtual temperature; verticalVelocity: the
    // fall rate (m/s); resolution: the file's pressure resolution (hPa);
    // wavelength: the pressure spline's wavelength (s).
    VentilationSpeed(const DataSeries* pressure, const DataSeries* rawPressure,
                     const DataSeries* temperature, const DataSeries* rh,
                     const DataSeries* verticalVelocity, double resolution, double wavelength);

    // The speeds at the vertical velocity's times (m/s).
    const DataSeries& series() const { return speed_; }
    // The pressure uncertainty u used (hPa).
    double uncertainty() const { return uncertainty_; }
    // The number of points whose speed was taken over a wider window.
    int widened() const { return widened_; }

private:
    static double scatter(const DataSeries& pressure, const DataSeries* rawPressure);

    DataSeries speed_;
    double uncertainty_ = 0.0;
    int widened_ = 0;
};
