/*
 * Applies the three configured offsets in turn through one QCOpOffset; each series receives only
 * its own option's value.
 */
#include "qc/ConstantOffsets.h"

#include "config/OptionName.h"
#include "qc/QCOpOffset.h"
#include "sounding/SeriesName.h"

void ConstantOffsets::run()
{
    QCOpOffset op;
    op.apply(series(SeriesName::QCPres), standardOption(OptionName::PresOffset));
    op.apply(series(SeriesName::QCTdry), standardOption(OptionName::TdryOffset));
    op.apply(series(SeriesName::QCRH), standardOption(OptionName::RHOffset));
}
