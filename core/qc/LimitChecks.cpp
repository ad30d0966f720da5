/*
 * Runs the QCOpLimits range checks on pressure and temperature and hands RH to SaturatedHumidity.
 * The wind group is range-checked twice, once judged by speed and once by direction, each only
 * when windGroup yields a complete group.
 */
#include "qc/LimitChecks.h"

#include "qc/QCLogCategory.h"
#include "qc/QCOpLimits.h"
#include "qc/SaturatedHumidity.h"
#include "sounding/SeriesName.h"

void LimitChecks::run()
{
    // Without a collection no series is touched.
    if (!collection_) return;
    QCOpLimits op;
    op.rangeCheck(series(SeriesName::QCPres), QCOpLimits::pressureLow, QCOpLimits::pressureHigh);
    op.rangeCheck(series(SeriesName::QCTdry), QCOpLimits::temperatureLow,
                  QCOpLimits::temperatureHigh);
    const SaturatedHumidity::Result rh = SaturatedHumidity().apply(series(SeriesName::QCRH));
    if (SaturatedHumidity::felt(rh))
        warn(QCLogCategory::limitChecks, SaturatedHumidity::warning(rh));
    SeriesGroup bySpeed = windGroup(SeriesName::QCWspd);
    if (groupComplete(bySpeed)) op.rangeCheckGroup(bySpeed, QCOpLimits::windSpeedLimit);
    SeriesGroup byDir = windGroup(SeriesName::QCWdir);
    if (groupComplete(byDir)) op.rangeCheckGroup(byDir, QCOpLimits::windDirectionLimit);
}
