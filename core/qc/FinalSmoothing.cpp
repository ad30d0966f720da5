#include "qc/FinalSmoothing.h"

#include "config/OptionName.h"
#include "process/TaskGroup.h"
#include "qc/QCOpSmooth.h"
#include "sounding/SeriesName.h"

void FinalSmoothing::run()
{
    // Temperature, humidity and the wind components share nothing: they are
    // smoothed at the same time (v after u, as before), with the series and
    // options looked up beforehand; failures are reported in this order.
    const QCOpSmooth op;
    DataSeries* tdry = series(SeriesName::QCTdry);
    const double tdryWL = standardOption(OptionName::TdrySmoothWL);
    DataSeries* rh = series(SeriesName::QCRH);
    const double rhWL = standardOption(OptionName::RHSmoothWL);
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    DataSeries* spd = series(SeriesName::QCWspd);
    DataSeries* dir = series(SeriesName::QCWdir);
    const double wl = standardOption(OptionName::WindSmoothWL);

    bool tdryFailed = false, rhFailed = false, uFailed = false, vFailed = false;
    TaskGroup smoothing;
    smoothing.add([&] { op.apply(tdry, tdryWL, tdryFailed); });
    smoothing.add([&] { op.apply(rh, rhWL, rhFailed); });
    smoothing.add([&] {
        op.apply(u, wl, uFailed);
        if (!uFailed) op.apply(v, wl, vFailed);
        if (!uFailed && !vFailed && u && v && spd && dir) rebuildSpeedDirection(u, v, spd, dir);
    });
    smoothing.run(smallEnoughToRunTogether());
    if (tdryFailed) addFailure("Final smoothing failed for tdry\n");
    if (rhFailed) addFailure("Final smoothing failed for RH\n");
    if (uFailed || vFailed) addFailure("Final smoothing failed for winds\n");
}
