#include "qc/SatelliteCheck.h"

#include <vector>

#include "config/OptionName.h"
#include "data/DataSeries.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesName.h"

void SatelliteCheck::run()
{
    const DataSeries* sats = series(SeriesName::RawSats);
    DataSeries* dir = series(SeriesName::QCWdir);
    SeriesGroup group = windGroup(SeriesName::QCWdir);
    if (!sats || !dir || !groupComplete(group)) return;
    const int limit = truncatedOption(standardOption(OptionName::WindSats));

    // Satellite counts at the times that also occur among the directions
    // (merge walk over both ascending time lists; the first point of a
    // repeated time is the one taken).
    std::vector<double> commonTimes, commonSats;
    {
        const int ns = sats->size(), nd = dir->size();
        int a = 0, b = 0;
        while (a < ns && b < nd) {
            const double ta = sats->x(a), tb = dir->x(b);
            if (ta < tb) {
                ++a;
            } else if (tb < ta) {
                ++b;
            } else {
                commonTimes.push_back(ta);
                commonSats.push_back(sats->y(a));
                while (a < ns && sats->x(a) == ta) ++a;
                while (b < nd && dir->x(b) == tb) ++b;
            }
        }
    }
    if (commonTimes.size() <= 1) return;

    const int n = dir->size();
    std::vector<bool> remove(n, false);
    bool any = false;
    int pos = 1;
    // The first common point is never tested.
    for (size_t j = 1; j < commonTimes.size(); ++j) {
        while (pos < n && dir->x(pos) != commonTimes[j]) ++pos;
        if (pos >= n) break;   // the scan is bounded by the series' end
        if (commonSats[j] < limit) {
            remove[pos] = true;
            any = true;
        }
    }
    if (any) SeriesCompaction::applyGroup(group, remove);
}
