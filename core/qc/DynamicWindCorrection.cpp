#include "qc/DynamicWindCorrection.h"

#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "process/TaskGroup.h"
#include "qc/QCOpLimits.h"
#include "qc/QCOpWindDynCor.h"
#include "sounding/SeriesName.h"

void DynamicWindCorrection::run()
{
    bool on = false;
    double wl = 0.0;
    if (!config_ || !config_->getBool(OptionName::WindDynCor, on) || !on) return;
    if (!optionValue(OptionName::WindDynCorWL, wl)) return;
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    DataSeries* spd = series(SeriesName::QCWspd);
    DataSeries* dir = series(SeriesName::QCWdir);
    const DataSeries* dz = series(SeriesName::QCDz);
    // The two components share only the vertical velocity, which they
    // read: they are corrected at the same time, each with its own spline.
    const QCOpWindDynCor op;
    TaskGroup corrections;
    corrections.add([&] { op.apply(dz, u, wl); });
    corrections.add([&] { op.apply(dz, v, wl); });
    corrections.run(smallEnoughToRunTogether());
    if (!u || !v || !spd || !dir) return;
    rebuildSpeedDirection(u, v, spd, dir);
    // The corrected winds pass the same limits as the measured ones.
    SeriesGroup bySpeed = windGroup(SeriesName::QCWspd);
    QCOpLimits().rangeCheckGroup(bySpeed, QCOpLimits::windSpeedLimit);
}
