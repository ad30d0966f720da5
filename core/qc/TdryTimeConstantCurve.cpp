#include "qc/TdryTimeConstantCurve.h"

#include <cmath>
#include <vector>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/SeriesWalk.h"
#include "qc/SeriesCompaction.h"

TdryTimeConstantCurve::~TdryTimeConstantCurve()
{
    delete series_;
}

void TdryTimeConstantCurve::build(const DataSeries* pressure, const DataSeries* temperature,
                                  const DataSeries* verticalVelocity)
{
    cursor_.reset();
    delete series_;
    series_ = nullptr;
    if (!pressure) {
        series_ = new DataSeries(NameKey("RH80TdryTimeConstant"));
        return;
    }
    series_ = new DataSeries(*pressure, NameKey("RH80TdryTimeConstant"));
    if (!temperature || !verticalVelocity) {
        series_->clear();   // no time constant anywhere
        return;
    }
    const int n = series_->size();
    std::vector<bool> remove(n, false);
    SeriesWalk temperatureAt(*temperature), speedAt(*verticalVelocity);
    for (int i = 0; i < n; ++i) {
        const double t = series_->x(i);
        double temp = 0.0, w = 0.0;
        bool ok = temperatureAt.yAt(t, kSeriesGapLimit, temp) &&
                  speedAt.yAt(t, kSeriesGapLimit, w);
        // The vertical velocity is the sensor's ventilation speed only while
        // the sonde rises or falls freely; slower than that (held before
        // release, landed, at rest) the air flow over the bead is unknown and
        // the forced-convection time constant grows without bound: no value.
        if (ok && !(std::fabs(w) >= minimumVentilationSpeed)) ok = false;
        if (ok) {
            const double tau = sensor_.compute(series_->y(i), temp, w);
            if (std::isfinite(tau))
                series_->setY(i, tau);
            else
                ok = false;
        }
        if (!ok) remove[i] = true;
    }
    SeriesCompaction::apply(series_, remove);
    cursor_.emplace(*series_);
}

bool TdryTimeConstantCurve::value(double t, double& out) const
{
    if (!series_ || series_->empty()) return false;
    if (cursor_ ? cursor_->yAt(t, kSeriesGapLimit, out) : series_->yAt(t, kSeriesGapLimit, out))
        return true;
    // A temperature a few seconds past the last (before the first) pressure
    // kept: the sensor there is ventilated as at that pressure.
    const int end = t > series_->x(series_->lastIndex()) ? series_->lastIndex()
                    : t < series_->x(0)                  ? 0
                                                         : -1;
    if (end < 0 || !(std::fabs(t - series_->x(end)) <= endReach)) return false;
    out = series_->y(end);
    return true;
}
