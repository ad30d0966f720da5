/*
 * Runs the smoothing operation on the pressure series with the PresSmoothWL window, and records a
 * failure line if it fails.
 */
#include "qc/PressureSmoothing.h"

#include "config/OptionName.h"
#include "qc/QCOpSmooth.h"
#include "sounding/SeriesName.h"

void PressureSmoothing::run()
{
    QCOpSmooth op;
    bool failed = false;
    op.apply(series(SeriesName::QCPres), standardOption(OptionName::PresSmoothWL), failed);
    if (failed) addFailure("Final smoothing failed for pressure\n");
}
