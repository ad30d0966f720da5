#include "QCOpAltitude.h"

#include <vector>

#include "DataSeries.h"
#include "MetHelpers.h"
#include "SeriesCompaction.h"

namespace {

struct LayerInputs {
    const DataSeries* pressure;
    const DataSeries* temperature;
    const DataSeries* rh;
    double span;   // first to last time of the temperature series, s
};

// Thickness (m) of the layer between the times ta and tb, arguments in
// the order (a, b): positive when the pressure falls from a to b.
bool layer(const LayerInputs& in, double ta, double tb, double& thickness)
{
    double pa = 0.0, pb = 0.0, tA = 0.0, tB = 0.0, ra = 50.0, rb = 50.0;
    const bool havePa = in.pressure->yAt(ta, 60.0, pa);
    const bool havePb = in.pressure->yAt(tb, 60.0, pb);
    bool haveTa = in.temperature->yAt(ta, 60.0, tA);
    bool haveTb = in.temperature->yAt(tb, 60.0, tB);
    if ((!haveTa || !haveTb) && in.span > 60.0) {
        // Bridge a temperature gap with the whole span as the limit.
        haveTa = in.temperature->yAt(ta, in.span, tA);
        haveTb = in.temperature->yAt(tb, in.span, tB);
    }
    if (!in.rh || !in.rh->yAt(ta, 60.0, ra)) ra = 50.0;
    if (!in.rh || !in.rh->yAt(tb, 60.0, rb)) rb = 50.0;
    if (!(havePa && havePb && haveTa && haveTb)) return false;
    // Hypsometric equation with the virtual temperature.
    thickness = layerThickness(pa, pb, tA, tB, ra, rb);
    return thickness != -999.0;   // -999: pressures that give no layer
}

}  // namespace

void QCOpAltitude::apply(DataSeries* altitude, const DataSeries* pressure,
                         const DataSeries* temperature, const DataSeries* rh,
                         double startAltitude, bool fromEnd) const
{
    if (!altitude || !pressure || !temperature) return;
    if (temperature->size() <= 1) return;
    const int n = altitude->size();
    if (n == 0) return;
    const LayerInputs in{pressure, temperature, rh,
                         temperature->x(temperature->lastIndex()) - temperature->x(0)};
    std::vector<bool> remove(n, false);
    double h = startAltitude;
    if (fromEnd) {
        altitude->setY(n - 1, h);
        for (int b = n - 2; b >= 0; --b) {
            double dz = 0.0;
            if (layer(in, altitude->x(b + 1), altitude->x(b), dz)) {
                h += dz;
                altitude->setY(b, h);
            } else {
                remove[b] = true;
            }
        }
    } else {
        altitude->setY(0, h);
        for (int d = 1; d < n; ++d) {
            double dz = 0.0;
            if (layer(in, altitude->x(d - 1), altitude->x(d), dz)) {
                h += dz;
                altitude->setY(d, h);
            } else {
                remove[d] = true;
            }
        }
    }
    SeriesCompaction::apply(altitude, remove);
    const int m = altitude->size();
    const int np = pressure->size();
    if (m == 0 || np == 0) return;
    if (altitude->x(0) == pressure->x(0) && pressure->testFlags(0, 1)) altitude->addFlags(0, 1);
    if (altitude->x(m - 1) == pressure->x(np - 1) && pressure->testFlags(np - 1, 2))
        altitude->addFlags(m - 1, 2);
}
