#include "qc/QCOpOffset.h"

#include "data/DataSeries.h"

void QCOpOffset::apply(DataSeries* series, double offset) const
{
    if (!series || offset == 0.0) return;
    const int n = series->size();
    if (n == 0) return;
    // A launch or surface observation at index 0 is not a sensor reading.
    const int first = series->movableRange(DataPoint::kObservationFlags).first;
    for (int i = first; i < n; ++i) series->setY(i, series->y(i) + offset);
}
