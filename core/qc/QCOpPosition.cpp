#include "qc/QCOpPosition.h"

#include "data/DataSeries.h"
#include "data/MetHelpers.h"

namespace {

// Removes the points from index i to the end (cheap: from the back).
void truncateFrom(DataSeries* s, int i)
{
    while (s->size() > i) s->erase(s->lastIndex());
}

}  // namespace

void QCOpPosition::apply(const DataSeries* u, const DataSeries* v, DataSeries* latitude,
                         DataSeries* longitude, double gapLimit) const
{
    if (!u || !v || !latitude || !longitude) return;
    if (latitude->size() == 0 || longitude->size() == 0) return;

    // Trapezoidal integration of v (m/s) over time: northward distance (m).
    double lat = latitude->y(0);
    for (int i = 1; i < latitude->size(); ++i) {
        const double ta = latitude->x(i - 1), tb = latitude->x(i);
        double va = 0.0, vb = 0.0;
        if (!v->yAt(ta, gapLimit, va) || !v->yAt(tb, gapLimit, vb)) {
            truncateFrom(latitude, i);
            break;
        }
        const double distance = (va + vb) / 2.0 * (tb - ta);
        const double k = kmPerDegreeLatitude(lat);
        if (k > 0.0) lat += distance * 0.001 / k;
        latitude->setY(i, lat);
    }

    // The same with u for the eastward distance, converted at the latitude
    // of the same index.
    double lon = longitude->y(0);
    for (int i = 1; i < longitude->size(); ++i) {
        const double ta = longitude->x(i - 1), tb = longitude->x(i);
        double ua = 0.0, ub = 0.0;
        if (!u->yAt(ta, gapLimit, ua) || !u->yAt(tb, gapLimit, ub)) {
            truncateFrom(longitude, i);
            break;
        }
        const double distance = (ua + ub) / 2.0 * (tb - ta);
        const int li = i < latitude->size() ? i : latitude->lastIndex();
        const double k = kmPerDegreeLongitude(latitude->y(li));
        // Near the poles a degree of longitude has no length: keep lon.
        if (k > 0.0) lon += distance * 0.001 / k;
        longitude->setY(i, lon);
    }
}
