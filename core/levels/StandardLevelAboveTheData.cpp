/*
 * Gives a drop's mandatory pressure that lies between the launch observation and the first data
 * point a temperature and height extrapolated from that point. The constructor reads the launch
 * pressure and the first data point once. applies tests the range, and level extrapolates the
 * temperature with TemperatureExtrapolation, then adds the hypsometric thickness to the first
 * point's altitude.
 */
#include "levels/StandardLevelAboveTheData.h"

#include "data/DataConstants.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "levels/TemperatureExtrapolation.h"
#include "qc/PhysicalConstants.h"

StandardLevelAboveTheData::StandardLevelAboveTheData(const DataSeries* pressure,
                                                     const DataSeries* temperature,
                                                     const DataSeries* rh,
                                                     const DataSeries* altitude)
    : pres_(pressure), tdry_(temperature), rh_(rh), alt_(altitude)
{
    // Without a launch-flagged point 0 and a point after it, above_ stays false and applies never
    // holds.
    if (!pres_ || pres_->size() < 2 || !pres_->testFlags(0, DataPoint::kLaunchFlag)) return;
    launch_ = pres_->y(0);
    t1_ = pres_->x(1);
    p1_ = pres_->y(1);
    // The stretch exists only when the first data point has a higher pressure than the launch,
    // that is, lies below the release.
    above_ = p1_ > launch_;
}

bool StandardLevelAboveTheData::applies(double pm) const
{
    return above_ && pm > launch_ && pm < p1_;
}

bool StandardLevelAboveTheData::level(double pm, const TemperatureExtrapolation& extrapolation,
                                      double& temperature, double& height) const
{
    if (!applies(pm) || p1_ - pm > maxExtrapolation) return false;
    double t1 = 0.0, z1 = 0.0, rh1 = PhysicalConstants::surfaceHumidity;
    if (!tdry_ || !tdry_->yAt(t1_, kSeriesGapLimit, t1) || !alt_ ||
        !alt_->yAt(t1_, kSeriesGapLimit, z1))
        return false;
    if (!rh_ || !rh_->yAt(t1_, kSeriesGapLimit, rh1)) rh1 = PhysicalConstants::surfaceHumidity;
    double tm = 0.0;
    if (!extrapolation.step(p1_, t1, pm, tm)) return false;
    // Hypsometric equation over the layer from the first data point to pm.
    const double dz = layerThickness(p1_, pm, t1, tm, rh1, rh1);
    if (dz == kMissingValue) return false;
    temperature = tm;
    height = z1 + dz;
    return true;
}
