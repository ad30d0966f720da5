#include "qc/QCOpAltitude.h"

#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "qc/SeriesCompaction.h"

namespace {

struct LayerInputs {
    const DataSeries* pressure;
    const DataSeries* temperature;
    const DataSeries* rh;
    double first, last;   // first and last time of the temperature series, s
};

// Temperature (deg C) at a layer end t: interpolated between the points
// around t (60 s gap; a wider gap inside the series is bridged with the
// whole span as the limit), or, within persistenceSpan before the first or
// after the last point, the value of that nearest point. Beyond that the
// temperature is unknown.
bool temperatureAt(const LayerInputs& in, double t, double& out)
{
    const DataSeries* s = in.temperature;
    if (s->yAt(t, 60.0, out)) return true;
    const double span = in.last - in.first;
    if (t > in.first && t < in.last) return span > 60.0 && s->yAt(t, span, out);
    if (t <= in.first && in.first - t <= QCOpAltitude::persistenceSpan) {
        out = s->y(0);
        return true;
    }
    if (t >= in.last && t - in.last <= QCOpAltitude::persistenceSpan) {
        out = s->y(s->lastIndex());
        return true;
    }
    return false;
}

// Thickness (m) of the layer between the times ta and tb, arguments in
// the order (a, b): positive when the pressure falls from a to b.
bool layer(const LayerInputs& in, double ta, double tb, double& thickness)
{
    double pa = 0.0, pb = 0.0, tA = 0.0, tB = 0.0, ra = 50.0, rb = 50.0;
    if (!in.pressure->yAt(ta, 60.0, pa) || !in.pressure->yAt(tb, 60.0, pb)) return false;
    if (!temperatureAt(in, ta, tA) || !temperatureAt(in, tb, tB)) return false;
    if (!in.rh || !in.rh->yAt(ta, 60.0, ra)) ra = 50.0;
    if (!in.rh || !in.rh->yAt(tb, 60.0, rb)) rb = 50.0;
    // Hypsometric equation with the virtual temperature.
    thickness = layerThickness(pa, pb, tA, tB, ra, rb);
    return thickness != kMissingValue;   // missing: pressures that give no layer
}

}  // namespace

void QCOpAltitude::apply(DataSeries* altitude, const DataSeries* pressure,
                         const DataSeries* temperature, const DataSeries* rh,
                         double startAltitude, bool fromEnd) const
{
    if (!altitude) return;
    const int n = altitude->size();
    if (n == 0) return;
    const int start = fromEnd ? n - 1 : 0;
    altitude->setY(start, startAltitude);
    // Every other point is reached only through the layers between it and
    // the start; a layer that cannot be integrated ends the walk, so the
    // points beyond it are removed instead of being offset by its thickness.
    std::vector<bool> remove(n, true);
    remove[start] = false;
    if (pressure && temperature && temperature->size() > 1) {
        const LayerInputs in{pressure, temperature, rh, temperature->x(0),
                             temperature->x(temperature->lastIndex())};
        double h = startAltitude;
        if (fromEnd) {
            for (int b = n - 2; b >= 0; --b) {
                double dz = 0.0;
                if (!layer(in, altitude->x(b + 1), altitude->x(b), dz)) break;
                h += dz;
                altitude->setY(b, h);
                remove[b] = false;
            }
        } else {
            for (int d = 1; d < n; ++d) {
                double dz = 0.0;
                if (!layer(in, altitude->x(d - 1), altitude->x(d), dz)) break;
                h += dz;
                altitude->setY(d, h);
                remove[d] = false;
            }
        }
    }
    SeriesCompaction::apply(altitude, remove);
    const int m = altitude->size();
    const int np = pressure ? pressure->size() : 0;
    if (m == 0 || np == 0) return;
    if (altitude->x(0) == pressure->x(0) && pressure->testFlags(0, 1)) altitude->addFlags(0, 1);
    if (altitude->x(m - 1) == pressure->x(np - 1) && pressure->testFlags(np - 1, 2))
        altitude->addFlags(m - 1, 2);
}
