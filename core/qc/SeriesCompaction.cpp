/*
 * Removes points by a mask through DataSeries::eraseMarked, for one series or for each series of a
 * group with the same mask; a null series removes nothing and returns 0.
 */
#include "qc/SeriesCompaction.h"

#include "data/DataSeries.h"

int SeriesCompaction::apply(DataSeries* series, const std::vector<bool>& remove)
{
    if (!series) return 0;
    return series->eraseMarked(remove);
}

void SeriesCompaction::applyGroup(const SeriesGroup& group, const std::vector<bool>& remove)
{
    for (DataSeries* s : group) apply(s, remove);
}

bool SeriesCompaction::hasAnyFlag(const DataSeries* series, int i, int bits)
{
    return (series->flags(i) & bits) != 0;
}
