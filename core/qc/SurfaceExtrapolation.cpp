/*
 * Adds a surface observation to a drop that reached the ground. It finds the latest end time of
 * the thermodynamic series and estimates the fall over one more frame from the vertical velocity.
 * It then appends pressure, temperature and humidity extrapolated to that later time, each flagged
 * as surface. The pressure comes from the hypsometric helper when a temperature is available,
 * otherwise from a fixed pressure rise per metre. "QCTime" gets a matching flagged point, inserted
 * in order.
 */
#include "qc/SurfaceExtrapolation.h"

#include <algorithm>

#include "data/DataConstants.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"
#include "data/TextHelpers.h"
#include "qc/PhysicalConstants.h"
#include "qc/QCEngine.h"
#include "qc/QCLogCategory.h"
#include "sounding/SeriesName.h"

void SurfaceExtrapolation::run()
{
    const char* const category = QCLogCategory::surfaceObservation;
    if (!collection_ || !owner_.hitSurface()) return;
    DataSeries* pres = series(SeriesName::QCPres);
    DataSeries* tdry = series(SeriesName::QCTdry);
    DataSeries* rh = series(SeriesName::QCRH);
    DataSeries* dz = series(SeriesName::QCDz);
    DataSeries* time = series(SeriesName::QCTime);

    bool haveEnd = false;
    double tl = 0.0;
    // haveEnd lets the first series found set tl whatever its value. Later series replace it only
    // with a later end time.
    for (const DataSeries* s : {pres, tdry, rh}) {
        if (!s || s->size() == 0) continue;
        const double t = s->x(s->lastIndex());
        if (!haveEnd || t > tl) tl = t;
        haveEnd = true;
    }
    if (!haveEnd) return;   // no thermodynamic data at all

    double w = PhysicalConstants::surfaceFallVelocity;
    if (!dz || !dz->yAtExtrapolated(tl, 10.0, w)) w = PhysicalConstants::surfaceFallVelocity;
    // Fall distance over the last frame interval, m.
    const double d = PhysicalConstants::lastFrameInterval * w;
    // A falling sonde has a negative w, so d is negative or zero. For instance, w = -12 m/s over a
    // 0.5 s interval gives d = -6 m. Zero still counts as contact.
    if (d > 0.0) return;         // the sonde rises: no surface contact
    const double ts = tl + PhysicalConstants::lastFrameInterval;

    double hum = PhysicalConstants::surfaceHumidity;
    if (rh && rh->yAtExtrapolated(tl, 3.0, hum))
        hum = std::clamp(hum, 0.0, 100.0);
    else
        hum = PhysicalConstants::surfaceHumidity;

    double p = 0.0;
    if (!pres || !pres->yAtExtrapolated(tl, 20.0, p)) return;
    double temp = 0.0;
    const bool haveT = tdry && tdry->yAtExtrapolated(tl, 3.0, temp);
    double ps = 0.0;
    // Hypsometric equation over the fall distance, or 8.7 m per hPa near
    // the surface without a temperature.
    if (haveT) ps = pressureAtHeight(p, temp, temp, hum, hum, 0.0, d);
    // This also covers pressureAtHeight returning the missing value. Because d is at most zero, ps
    // is never below p.
    if (!haveT || ps == kMissingValue) ps = p - d * PhysicalConstants::surfacePressurePerMetre;

    // Only series that already have points get a surface point, so an empty series never holds a
    // lone surface value. The return value lets the humidity log line follow only a real append.
    auto appendFlagged = [](DataSeries* s, double value, double t) {
        if (!s || s->size() == 0) return false;
        s->append(value, t);
        s->addFlags(s->lastIndex(), DataPoint::kSurfaceFlag);
        return true;
    };
    appendFlagged(pres, ps, ts);
    logLine(category, "Extrapolated surface time: " + formatDouble("%.1f", ts) + "s");
    logLine(category, "Fall distance from last frame: " + formatDouble("%.1f", -d) + "m");
    logLine(category, "Extrapolated surface pressure: " + formatDouble("%.1f", ps) + "mb");
    if (haveT) {
        appendFlagged(tdry, temp, ts);
        logLine(category, "Extrapolated surface temperature: " + formatDouble("%.1f", temp) + "C");
    }
    if (appendFlagged(rh, hum, ts))
        logLine(category, "Extrapolated surface rh: " + formatDouble("%.1f", hum) + "%");
    if (time && time->size() > 0) {
        // "QCTime" may run past ts (wind-only records): keep it in time order.
        DataPoint pt(ts, ts);
        pt.addFlags(DataPoint::kSurfaceFlag);
        time->insertSorted(pt);
    }
}
