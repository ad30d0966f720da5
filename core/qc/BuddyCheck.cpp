/*
 * Runs one QCOpBuddyCheck over the three scalar series, each with its own slope limit, then over
 * the wind group.
 */
#include "qc/BuddyCheck.h"

#include "config/OptionName.h"
#include "qc/QCOpBuddyCheck.h"
#include "sounding/SeriesName.h"

void BuddyCheck::run()
{
    QCOpBuddyCheck op;
    op.applyOne(series(SeriesName::QCPres), standardOption(OptionName::PresBuddySlope));
    op.applyOne(series(SeriesName::QCTdry), standardOption(OptionName::TdryBuddySlope));
    op.applyOne(series(SeriesName::QCRH), standardOption(OptionName::RHBuddySlope));
    SeriesGroup g = windGroup(SeriesName::QCWspd);
    // When groupComplete rejects the wind group, the winds go unchecked while the scalar series
    // have still been tested.
    if (groupComplete(g)) op.apply(g, standardOption(OptionName::WindBuddySlope));
}
