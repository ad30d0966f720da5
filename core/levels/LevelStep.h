#pragma once

#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "levels/Level.h"

class Levels;

// What one level step works on: the series, the settings and the level list
// of the Levels it runs for. Each step of Levels::compute is a class of its
// own deriving from this one, named after the levels it finds; it is built
// on the stack by its Levels member, run once and dropped. A step reads the
// series and the levels the steps before it made, and appends its own
// levels to the list.
//
// Units as in Levels.h: time s since launch, pressure hPa, temperature
// deg C, RH %, wind m/s and degrees, altitude m, position degrees. Every
// look-up of a series at a time bridges gaps of at most kSeriesGapLimit
// (60 s) unless a step says otherwise.
class LevelStep {
public:
    explicit LevelStep(Levels& owner);
    virtual ~LevelStep() = default;
    LevelStep(const LevelStep&) = delete;
    LevelStep& operator=(const LevelStep&) = delete;

protected:
    // The Levels the step runs for (its selections and search operations).
    Levels& owner_;
    // Its level list, to which the step appends.
    std::vector<Level>& levels_;

    // The QC series (not owned; any may be null).
    DataSeries* const pres_;
    DataSeries* const tdry_;
    DataSeries* const rh_;
    DataSeries* const wspd_;
    DataSeries* const wdir_;
    DataSeries* const u_;
    DataSeries* const v_;
    DataSeries* const alt_;
    DataSeries* const lat_;
    DataSeries* const lon_;
    DataSeries* const dz_;
    // ln of the pressures, at their times.
    const DataSeries& logPres_;

    const bool ascending_;
    // The pressure series has a surface point (flag 2), first at this time.
    const bool hasSurfacePoint_;
    const double surfacePointTime_;
    // The surface altitude (m), when present.
    const double surfaceAltitude_;
    const bool surfaceAltitudePresent_;
    // The mandatory pressures (hPa), from 1000 hPa upwards.
    const std::vector<double>& mandatory_;
    // PTU-to-wind time difference (s); tropopause smoothing wavelength (s).
    const double ptuWindTimeDiff_;
    const double tropSmoothWL_;
    // Thresholds: temperature deg C, RH %, wind speed knots (above and below
    // 850 hPa), direction degrees.
    const double tdryDelta_;
    const double rhDelta_;
    const double wspdDelta_;
    const double wspd850Delta_;
    const double wdirDelta_;

    // Gap limit of every look-up of a series at a time (s).
    static constexpr double kGap = kSeriesGapLimit;

    int size() const { return static_cast<int>(levels_.size()); }

    // Value of a series at a time (60 s gap limit); false for a null series.
    static bool at(const DataSeries* s, double t, double& out)
    {
        return s && s->yAt(t, kGap, out);
    }
    bool pressureAt(double t, double& p) const { return at(pres_, t, p); }
    // The pressure series has a value at t (s) within the 60 s gap limit:
    // a time found where it passes a pressure across a wider gap is a guess.
    bool pressureKnownAt(double t) const
    {
        double p;
        return at(pres_, t, p);
    }
    static int count(const DataSeries* s) { return s ? s->size() : 0; }
    // The time at which the series passes the value y; false for a null
    // series or none.
    static bool xAtOf(const DataSeries* s, double y, double& out)
    {
        return s && s->xAt(y, out);
    }
    static bool has(const Level& l, int var) { return l.hasValue(var); }
    // Level time, or false when absent.
    static bool timeOf(const Level& l, double& t) { return l.value(LevelVariable::Time, t); }
    // u, v (m/s) and the speed and direction made from them.
    static void addWind(Level& level, double u, double v);
    // Direction (deg) of the wind (u, v).
    static double directionOf(double u, double v);
    // First index of s with x > t (binary search while sorted, scan
    // otherwise).
    static int firstAfter(const DataSeries& s, double t)
    {
        if (s.isSorted())
            return s.upperBound(t);
        for (int i = 0; i < s.size(); ++i)
            if (s.x(i) > t)
                return i;
        return s.size();
    }
    // First index of s with x >= t.
    static int firstAtOrAfter(const DataSeries& s, double t)
    {
        if (s.isSorted())
            return s.lowerBound(t);
        for (int i = 0; i < s.size(); ++i)
            if (s.x(i) >= t)
                return i;
        return s.size();
    }
};
