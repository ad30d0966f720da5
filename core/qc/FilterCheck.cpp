/*
 * Runs the filter check over pressure, temperature, RH and the wind group. Each series and its
 * wavelength and deviation options are read first, on the calling thread. Each check is then added
 * to a TaskGroup as a closure that writes only its own failure flag. After the group has run, the
 * flags are turned into failure messages.
 */
#include "qc/FilterCheck.h"

#include "config/OptionName.h"
#include "process/TaskGroup.h"
#include "qc/QCOpFilterCheck.h"
#include "sounding/SeriesName.h"

void FilterCheck::run()
{
    // The four checks share nothing: they run at the same time, each with
    // the series and options looked up beforehand; failures are reported in
    // this order.
    const QCOpFilterCheck op;
    DataSeries* pres = series(SeriesName::QCPres);
    const double presWL = standardOption(OptionName::PresQCWL),
                 presDev = standardOption(OptionName::PresQCDev);
    DataSeries* tdry = series(SeriesName::QCTdry);
    const double tdryWL = standardOption(OptionName::TdryQCWL),
                 tdryDev = standardOption(OptionName::TdryQCDev);
    DataSeries* rh = series(SeriesName::QCRH);
    const double rhWL = standardOption(OptionName::RHQCWL),
                 rhDev = standardOption(OptionName::RHQCDev);
    SeriesGroup g = windGroup(SeriesName::QCWspd);
    const bool winds = groupComplete(g);
    // Without a complete wind group the wind options are never read and no wind task is added, so
    // windFailed stays false and no wind message is reported.
    const double windWL = winds ? standardOption(OptionName::WindQCWL) : 0.0;
    const double windDev = winds ? standardOption(OptionName::WindQCDev) : 0.0;

    bool presFailed = false, tdryFailed = false, rhFailed = false, windFailed = false;
    TaskGroup checks;
    checks.add([&] { op.applyOne(pres, presWL, presDev, presFailed); });
    checks.add([&] { op.applyOne(tdry, tdryWL, tdryDev, tdryFailed); });
    checks.add([&] { op.applyOne(rh, rhWL, rhDev, rhFailed); });
    if (winds) checks.add([&] { op.apply(g, windWL, windDev, windFailed); });
    checks.run(smallEnoughToRunTogether());
    if (presFailed) addFailure("Filter check failed for pressure\n");
    if (tdryFailed) addFailure("Filter check failed for Tdry\n");
    if (rhFailed) addFailure("Filter check failed for RH\n");
    if (windFailed) addFailure("Filter check failed for winds\n");
}
