#include "qc/QCOpAltitude.h"

#include <cmath>
#include <optional>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "data/SeriesWalk.h"
#include "process/TaskGroup.h"
#include "qc/MissingHumidity.h"
#include "qc/SeriesCompaction.h"

namespace {

// Fewer layers than this are not worth a thread.
constexpr int kFewestLayersApart = 4096;

struct LayerInputs {
    const DataSeries* pressure;
    const DataSeries* temperature;
    const DataSeries* rh;
    double first, last;   // first and last time of the temperature series, s
};

// The input series read by walks of their own: one set for each part of
// the walk up the layers.
struct LayerWalks {
    explicit LayerWalks(const LayerInputs& inputs)
        : in(inputs), pressure(*inputs.pressure), temperature(*inputs.temperature)
    {
        if (inputs.rh) rh.emplace(*inputs.rh);
    }
    const LayerInputs& in;
    SeriesWalk pressure;
    SeriesWalk temperature;
    std::optional<SeriesWalk> rh;
};

// Temperature (deg C) at a layer end t: interpolated between the points
// around t (60 s gap; a wider gap inside the series is bridged with the
// whole span as the limit), or, within persistenceSpan before the first or
// after the last point, the value of that nearest point. Beyond that the
// temperature is unknown.
bool temperatureAt(LayerWalks& walks, double t, double& out)
{
    const LayerInputs& in = walks.in;
    const DataSeries* s = in.temperature;
    if (walks.temperature.yAt(t, kSeriesGapLimit, out)) return true;
    const double span = in.last - in.first;
    if (t > in.first && t < in.last)
        return span > kSeriesGapLimit && walks.temperature.yAt(t, span, out);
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

LayerBound layerBound(LayerWalks& walks, double t)
{
    LayerBound b;
    double temperature = 0.0, rh = 0.0;
    if (!walks.pressure.yAt(t, kSeriesGapLimit, b.p) || !temperatureAt(walks, t, temperature))
        return b;
    if (!walks.rh || !walks.rh->yAt(t, kSeriesGapLimit, rh)) rh = MissingHumidity::assumed(b.p);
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
        // Layer k of the walk (1 .. n - 1) ends at its point k; point 0 is
        // the start.
        const int step = fromEnd ? -1 : 1;
        const auto pointOf = [start, step](int k) { return start + step * k; };
        const int layers = n - 1;
        // The thicknesses (m) of the layers first .. last, each given to
        // take(k, dz) in order; false when a layer cannot be integrated
        // (the walk ends there). Only reads the series.
        const auto walk = [&](int first, int last, auto&& take) {
            LayerWalks walks(in);
            LayerBound from = layerBound(walks, altitude->x(pointOf(first - 1)));
            for (int k = first; k <= last; ++k) {
                const LayerBound to = layerBound(walks, altitude->x(pointOf(k)));
                double dz = 0.0;
                if (!layer(from, to, dz)) return false;
                take(k, dz);
                from = to;
            }
            return true;
        };
        double h = startAltitude;
        const auto climb = [&](int k, double dz) {
            h += dz;
            altitude->setY(pointOf(k), h);
            remove[pointOf(k)] = false;
        };
        const int most = TaskGroup::kMostPointsTogether;
        if (layers < 2 * kFewestLayersApart || n > most || pressure->size() > most ||
            temperature->size() > most || (rh && rh->size() > most)) {
            walk(1, layers, climb);
        } else {
            // The later half of the layers is worked out at the same time
            // as the earlier half is climbed (that half writes only its own
            // points' altitudes, this one reads only times); the climb then
            // goes on through its thicknesses, the same sums in the same
            // order, up to the first layer either half could not integrate.
            const int later = layers / 2 + 1;
            std::vector<double> laterThickness;
            laterThickness.reserve(static_cast<std::size_t>(layers - later + 1));
            bool earlierWhole = false;
            TaskGroup halves;
            halves.add([&] { earlierWhole = walk(1, later - 1, climb); });
            halves.add([&] {
                walk(later, layers,
                     [&laterThickness](int, double dz) { laterThickness.push_back(dz); });
            });
            halves.run();
            if (earlierWhole)
                for (std::size_t j = 0; j < laterThickness.size(); ++j)
                    climb(later + static_cast<int>(j), laterThickness[j]);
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
