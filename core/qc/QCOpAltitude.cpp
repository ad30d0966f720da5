#include "qc/QCOpAltitude.h"

#include <cmath>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "qc/MissingHumidity.h"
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
    if (s->yAt(t, kSeriesGapLimit, out)) return true;
    const double span = in.last - in.first;
    if (t > in.first && t < in.last) return span > kSeriesGapLimit && s->yAt(t, span, out);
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

// One layer bound at a time of the walk: pressure (hPa), its natural
// logarithm and the virtual temperature (K); known false where the pressure
// or the temperature is unknown there. Each bound is computed once and
// serves the layers on both of its sides.
struct LayerBound {
    bool known = false;
    double p = 0.0, logP = 0.0, tv = 0.0;
};

LayerBound layerBound(const LayerInputs& in, double t)
{
    LayerBound b;
    double temperature = 0.0, rh = 0.0;
    if (!in.pressure->yAt(t, kSeriesGapLimit, b.p) || !temperatureAt(in, t, temperature)) return b;
    if (!in.rh || !in.rh->yAt(t, kSeriesGapLimit, rh)) rh = MissingHumidity::assumed(b.p);
    b.known = true;
    if (b.p > 0.0) {
        b.logP = std::log(b.p);
        b.tv = virtualTemperature(b.p, temperature, rh);
    }
    return b;
}

// Thickness (m) of the layer from bound a to bound b: positive when the
// pressure falls from a to b. Hypsometric equation with the virtual
// temperature; false where a bound is unknown or the pressures give no layer.
bool layer(const LayerBound& a, const LayerBound& b, double& thickness)
{
    if (!a.known || !b.known) return false;
    thickness = layerThicknessOfBounds(a.p, a.logP, a.tv, b.p, b.logP, b.tv);
    return thickness != kMissingValue;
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
        LayerBound from = layerBound(in, altitude->x(start));
        const int step = fromEnd ? -1 : 1;
        for (int i = start + step; i >= 0 && i < n; i += step) {
            const LayerBound to = layerBound(in, altitude->x(i));
            double dz = 0.0;
            if (!layer(from, to, dz)) break;
            h += dz;
            altitude->setY(i, h);
            remove[i] = false;
            from = to;
        }
    }
    SeriesCompaction::apply(altitude, remove);
    const int m = altitude->size();
    const int np = pressure ? pressure->size() : 0;
    if (m == 0 || np == 0) return;
    if (altitude->x(0) == pressure->x(0) && pressure->testFlags(0, DataPoint::kLaunchFlag))
        altitude->addFlags(0, DataPoint::kLaunchFlag);
    if (altitude->x(m - 1) == pressure->x(np - 1) &&
        pressure->testFlags(np - 1, DataPoint::kSurfaceFlag))
        altitude->addFlags(m - 1, DataPoint::kSurfaceFlag);
}
