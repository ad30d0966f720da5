/*
 * Finds where a drop's pressure falls more than the rise bound below the highest pressure seen so
 * far. It then cuts every QC series after the time of that highest point, marks the surface as not
 * reached and warns.
 */
#include "qc/RisingSondeCut.h"

#include <algorithm>

#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/TextHelpers.h"
#include "qc/PhysicalConstants.h"
#include "qc/QCLogCategory.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesName.h"

void RisingSondeCut::run()
{
    DataSeries* p = series(SeriesName::QCPres);
    if (!p || p->size() < 2) return;
    // The highest pressure reached so far (the launch observation is the
    // aircraft's, not the sonde's) and the first pressure well below it.
    const int first = SeriesCompaction::hasAnyFlag(p, 0, DataPoint::kLaunchFlag) ? 1 : 0;
    int top = -1, rise = -1;
    for (int i = first; i < p->size(); ++i) {
        // The top is updated before the test, so a new maximum is never compared with itself; e.g.
        // pressures 300, 310, 308 and then one below 310 minus the bound leave top at 310 and rise
        // at the last point.
        if (top < 0 || p->y(i) > p->y(top)) top = i;
        if (p->y(i) < p->y(top) - PhysicalConstants::dropsondeRise) {
            rise = i;
            break;
        }
    }
    if (rise < 0) return;
    double lowest = p->y(rise);
    // The lowest pressure from the rise onward only feeds the warning text.
    for (int i = rise; i < p->size(); ++i) lowest = std::min(lowest, p->y(i));
    const double cut = p->x(top);
    const double highest = p->y(top);
    for (const char* name : {SeriesName::QCTime, SeriesName::QCPres, SeriesName::QCTdry,
                             SeriesName::QCRH, SeriesName::QCWspd, SeriesName::QCWdir,
                             SeriesName::QCU, SeriesName::QCV, SeriesName::QCLat, SeriesName::QCLon,
                             SeriesName::QCDz})
        if (DataSeries* s = series(name)) s->removeAfter(cut);
    surfaceNotReached();
    warn(QCLogCategory::surfaceObservation,
         "The sonde rises again after " + formatDouble("%.1f", cut) + " s, from " +
             formatDouble("%.1f", highest) + " mb to " + formatDouble("%.1f", lowest) +
             " mb: the drop is cut there and has no surface observation");
}
