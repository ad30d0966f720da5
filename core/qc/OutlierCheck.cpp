/*
 * Runs QCOpOutlierCheck over pressure, temperature and RH one after another, then over the wind
 * group keyed on speed, which is skipped unless groupComplete accepts it.
 */
#include "qc/OutlierCheck.h"

#include "config/OptionName.h"
#include "qc/QCOpOutlierCheck.h"
#include "sounding/SeriesName.h"

void OutlierCheck::run()
{
    QCOpOutlierCheck op;
    op.applyOne(series(SeriesName::QCPres), standardOption(OptionName::PresOutlier));
    op.applyOne(series(SeriesName::QCTdry), standardOption(OptionName::TdryOutlier));
    op.applyOne(series(SeriesName::QCRH), standardOption(OptionName::RHOutlier));
    SeriesGroup g = windGroup(SeriesName::QCWspd);
    if (groupComplete(g)) op.apply(g, standardOption(OptionName::WindOutlier));
}
