#include "qc/RHFloor.h"

#include "qc/QCOpLimits.h"
#include "sounding/SeriesName.h"

void RHFloor::run()
{
    QCOpLimits op;
    op.raiseToFloor(series(SeriesName::QCRH), 0.2);
    // The smoothing spline overshoots a saturated layer by a little: the
    // RH stays at saturation.
    op.lowerToCeiling(series(SeriesName::QCRH), QCOpLimits::rhHigh);
}
