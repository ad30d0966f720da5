/*
 * Turns the gaps in the temperature and RH series into pairs of bound levels. Each of them appends
 * to levels_ through missingLayers. Each then fills in the other variable on its own gap levels,
 * found by kind.
 */
#include "levels/DataGapLevels.h"

void DataGapLevels::missingLayers(const DataSeries* series, int variable, int topKind,
                                  int bottomKind)
{
    // With fewer than two points there is no pair to test.
    if (count(series) < 2)
        return;
    for (int i = 1; i < series->size(); ++i) {
        double ta = series->x(i - 1), tb = series->x(i);
        // Written as a negation so that a NaN time difference is skipped as well.
        if (!(tb - ta > kGap))
            continue;
        double pa, pb;
        // A pair without a pressure at either time gives no levels at all.
        if (!pressureAt(ta, pa) || !pressureAt(tb, pb))
            continue;
        // Each bound gets the pressure at its own time: the earlier point is
        // the top of the gap of a dropsonde and the bottom of an upsonde's.
        Level first(ascending_ ? bottomKind : topKind);
        // Example: an ascent with a gap from 100 s to 200 s gives a bottomKind level at 100 s and
        // a topKind level at 200 s.
        first.setValue(LevelVariable::Time, ta);
        first.setValue(LevelVariable::Pressure, pa);
        first.setValue(variable, series->y(i - 1));
        Level second(ascending_ ? topKind : bottomKind);
        second.setValue(LevelVariable::Time, tb);
        second.setValue(LevelVariable::Pressure, pb);
        second.setValue(variable, series->y(i));
        levels_.push_back(first);
        levels_.push_back(second);
    }
}

void DataGapLevels::temperature()
{
    missingLayers(tdry_, LevelVariable::Temperature, LevelKind::MissingTemperatureTop,
                  LevelKind::MissingTemperatureBottom);
    // Walks every level gathered so far and picks the gap levels by kind; where timeOf or at
    // fails, the RH stays unset.
    for (Level& l : levels_) {
        double t, rh;
        if ((l.kind() == LevelKind::MissingTemperatureTop ||
             l.kind() == LevelKind::MissingTemperatureBottom) &&
            timeOf(l, t) && at(rh_, t, rh))
            l.setValue(LevelVariable::RH, rh);
    }
}

void DataGapLevels::rh()
{
    missingLayers(rh_, LevelVariable::RH, LevelKind::MissingRHTop, LevelKind::MissingRHBottom);
    for (Level& l : levels_) {
        double t, temp;
        if ((l.kind() == LevelKind::MissingRHTop || l.kind() == LevelKind::MissingRHBottom) &&
            timeOf(l, t) && at(tdry_, t, temp))
            l.setValue(LevelVariable::Temperature, temp);
    }
}
