#include "qc/SurfacePressureAdjustment.h"

#include "config/OptionName.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "qc/QCEngine.h"
#include "sounding/SeriesName.h"

void SurfacePressureAdjustment::run()
{
    if (!owner_.hitSurface()) return;
    double sfcPres = 0.0;
    if (!optionValue(OptionName::sfcPresOverride, sfcPres)) return;
    DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() == 0) return;
    const int last = p->lastIndex();
    const double t0 = p->x(0), t1 = p->x(last), p1 = p->y(last);
    if (t1 - t0 <= 0.0) return;
    // Linear ramp from no change at the first time to the override at the
    // last time.
    const double rate = (sfcPres - p1) / (t1 - t0);
    for (int i = 0; i <= last; ++i) p->setY(i, p->y(i) + (p->x(i) - t0) * rate);
    p->addFlags(last, DataPoint::kOverrideFlag);
}
