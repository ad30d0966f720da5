/*
 * Finds the point of a series that lies just above 110 hPa, and turns it into a temperature level
 * (with the RH at that time when the RH series has a value there) or into a wind level (built from
 * u, with v looked up at the same time).
 */
#include "levels/Level110To100mb.h"

bool Level110To100mb::find110mbPoint(const DataSeries* series, double& time, double& pressure,
                                     double& value) const
{
    double tc;
    if (count(series) == 0 || !xAtOf(pres_, 110.0, tc))
        return false;
    // tc comes from the pressure series, while after indexes the series being searched, so the two
    // series need not share times.
    int after = firstAfter(*series, tc);     // first point later than tc
    if (after == 0 || after >= series->size())
        return false;                        // no point on one side of tc
    // For example, times 10, 20 and 30 with tc 25 give after 2, so an ascent takes index 2 (time
    // 30) and a descent takes index 1 (time 20).
    int i = ascending_ ? after : after - 1;
    double p;
    if (!pressureAt(series->x(i), p) || p < 100.0 || p > 110.0)
        return false;
    time = series->x(i);
    pressure = p;
    value = series->y(i);
    return true;
}

void Level110To100mb::thermodynamic()
{
    double t, p, temp, rh;
    if (!find110mbPoint(tdry_, t, p, temp))
        return;
    Level l(LevelKind::Temperature110mb);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, p);
    l.setValue(LevelVariable::Temperature, temp);
    if (at(rh_, t, rh))
        l.setValue(LevelVariable::RH, rh);
    levels_.push_back(l);
}

void Level110To100mb::wind()
{
    double t, p, u, v;
    if (count(u_) == 0 || !find110mbPoint(u_, t, p, u) || !at(v_, t, v))
        return;
    Level l(LevelKind::Winds110mb);
    l.setValue(LevelVariable::Time, t);
    l.setValue(LevelVariable::Pressure, p);
    addWind(l, u, v);
    levels_.push_back(l);
}
