#include "qc/QCOpFallRate.h"

#include <cmath>
#include <optional>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "data/SeriesWalk.h"
#include "process/TaskGroup.h"
#include "qc/PhysicalConstants.h"
#include "qc/SeriesSpline.h"

namespace {

// Fewer samples than this are not worth a thread.
constexpr int kFewestSamplesApart = 4096;

// The fall rates (m/s) at the fit's points from .. to - 1 where the
// temperature is known, each given to sink(w, t) in order. The series are
// only read, by walks of their own.
template <class Sink>
void fallRates(const SeriesSpline& fit, const DataSeries& temperature, const DataSeries* rh,
               int from, int to, Sink&& sink)
{
    SeriesWalk temperatures(temperature);
    std::optional<SeriesWalk> humidities;
    if (rh) humidities.emplace(*rh);
    for (int i = from; i < to; ++i) {
        const double t = fit.x(i), p = fit.y(i);
        double temp = 0.0;
        if (!temperatures.yAt(t, kSeriesGapLimit, temp)) continue;
        double hum = 50.0;
        if (!humidities || !humidities->yAt(t, kSeriesGapLimit, hum)) hum = 50.0;
        const double tv = virtualTemperature(p, temp, hum);
        // Hydrostatic equation: dz = -(R Tv / (g p)) dp.
        const double w = -(PhysicalConstants::dryAirGasConstant * tv /
                           (PhysicalConstants::gravity * p)) * fit.slope(t);
        if (!std::isfinite(w)) continue;
        sink(w, t);
    }
}

}  // namespace

void QCOpFallRate::apply(const DataSeries* pressure, const DataSeries* temperature,
                         const DataSeries* rh, DataSeries* verticalVelocity,
                         double wavelength) const
{
    if (!verticalVelocity) return;
    verticalVelocity->clear();
    if (!pressure) return;
    const int n = pressure->size();
    if (n < 3) return;
    apply(pressure, temperature, rh, verticalVelocity, SeriesSpline(*pressure, wavelength));
}

void QCOpFallRate::apply(const DataSeries* pressure, const DataSeries* temperature,
                         const DataSeries* rh, DataSeries* verticalVelocity,
                         const SeriesSpline& fit) const
{
    if (!verticalVelocity) return;
    verticalVelocity->clear();
    if (!pressure) return;
    const int n = pressure->size();
    if (n < 3 || !fit.ok()) return;   // no derivative to be had
    const int first = pressure->movableRange().first;
    verticalVelocity->reserve(verticalVelocity->size() + n - first);
    if (!temperature) return;   // no virtual temperature anywhere
    const auto toSeries = [verticalVelocity](double w, double t) {
        verticalVelocity->append(w, t);
    };
    const int most = TaskGroup::kMostPointsTogether;
    if (n - first < 2 * kFewestSamplesApart || n > most || temperature->size() > most ||
        (rh && rh->size() > most)) {
        fallRates(fit, *temperature, rh, first, n, toSeries);
        return;
    }
    // The two halves of the samples at the same time: the later half's
    // rates wait in a list of their own, then follow the earlier half's.
    const int middle = first + (n - first) / 2;
    std::vector<DataPoint> later;
    later.reserve(static_cast<std::size_t>(n - middle));
    TaskGroup halves;
    halves.add([&] { fallRates(fit, *temperature, rh, first, middle, toSeries); });
    halves.add([&] {
        fallRates(fit, *temperature, rh, middle, n,
                  [&later](double w, double t) { later.emplace_back(w, t); });
    });
    halves.run();
    for (const DataPoint& q : later) verticalVelocity->append(q);
}
