#include "qc/PositionWalk.h"

#include <cmath>
#include <limits>

#include "config/OptionName.h"
#include "data/DataConstants.h"
#include "data/DataPoint.h"
#include "data/DataSeries.h"
#include "qc/QCOpPosition.h"
#include "qc/SeriesCompaction.h"
#include "sounding/SeriesName.h"

void PositionWalk::run()
{
    DataSeries* u = series(SeriesName::QCU);
    DataSeries* v = series(SeriesName::QCV);
    DataSeries* lat = series(SeriesName::QCLat);
    DataSeries* lon = series(SeriesName::QCLon);
    if (!u || !v || !lat || !lon) return;
    if (u->size() == 0 || v->size() == 0) return;
    // The records' own positions (no launch value, on the globe), in time
    // order: a walk starts from one where there is no position to walk on
    // from.
    DataSeries recordLat, recordLon;
    recordPositions(recordLat, recordLon);
    int nextRecord = 0;
    // The first record position later than t as the only point of a and b.
    auto startAfter = [&](double t, DataSeries& a, DataSeries& b) {
        while (nextRecord < recordLat.size() && !(recordLat.x(nextRecord) > t)) ++nextRecord;
        if (nextRecord == recordLat.size()) return false;
        a.clear();
        b.clear();
        a.append(recordLat.y(nextRecord), recordLat.x(nextRecord));
        b.append(recordLon.y(nextRecord), recordLon.x(nextRecord));
        return true;
    };
    // Without a launch position (none in the file, or one the reader could
    // not take) the walk starts from the first record that has one.
    const bool fromRecord = lat->size() == 0 || lon->size() == 0;
    if (fromRecord && !startAfter(-std::numeric_limits<double>::infinity(), *lat, *lon)) return;

    int tu = -1, tv = -1;
    if (!fromRecord && !u->testFlags(0, DataPoint::kLaunchFlag)) {
        tu = u->insertSorted(DataPoint(u->y(0), -1.0));
        tv = v->insertSorted(DataPoint(v->y(0), -1.0));
    }
    // A walk's points: after the launch point, every wind time; after a
    // record's position, the wind times that follow it.
    auto fill = [&](DataSeries& a, DataSeries& b, bool launch) {
        a.reserve(a.size() + u->size() - 1);
        b.reserve(b.size() + u->size() - 1);
        const double start = a.x(0);
        for (int i = launch ? 1 : 0; i < u->size(); ++i) {
            if (!launch && !(u->x(i) > start)) continue;
            a.append(kMissingValue, u->x(i));
            b.append(kMissingValue, u->x(i));
        }
    };
    fill(*lat, *lon, !fromRecord);
    // The file's longitudes run from 0 to 360 when one of them lies
    // between 180 and 360, else from -180 to 180; the positions stay in
    // that range. (A value beyond 360 is no longitude at all.)
    auto east = [](double x) { return x > 180.0 && x <= 360.0; };
    double low = east(lon->y(0)) ? 0.0 : -180.0;
    if (const DataSeries* raw = series(SeriesName::RawLon))
        for (const DataPoint& p : raw->points())
            if (east(p.y())) low = 0.0;
    const double span = standardOption(OptionName::PosInterpSpan);
    QCOpPosition op;
    op.apply(u, v, lat, lon, span, low);
    // A walk ends where the winds do (a gap wider than the span, the end of
    // the winds): no wind tells where the sonde went from there. The next
    // walk starts from the first record position after that end, so that
    // no position is carried across a gap.
    const double lastWind = u->x(u->lastIndex());
    DataSeries segmentLat{NameKey(SeriesName::QCLat)}, segmentLon{NameKey(SeriesName::QCLon)};
    while (lat->size() > 0 && lat->x(lat->lastIndex()) < lastWind &&
           startAfter(lat->x(lat->lastIndex()), segmentLat, segmentLon)) {
        fill(segmentLat, segmentLon, false);
        op.apply(u, v, &segmentLat, &segmentLon, span, low);
        if (segmentLat.size() == 0) break;
        for (int i = 0; i < segmentLat.size(); ++i) {
            lat->append(segmentLat.y(i), segmentLat.x(i));
            lon->append(segmentLon.y(i), segmentLon.x(i));
        }
    }
    if (tu >= 0) u->erase(tu);
    if (tv >= 0) v->erase(tv);
}

void PositionWalk::recordPositions(DataSeries& lat, DataSeries& lon) const
{
    lat.clear();
    lon.clear();
    const DataSeries* rawLat = series(SeriesName::RawLat);
    const DataSeries* rawLon = series(SeriesName::RawLon);
    if (!rawLat || !rawLon) return;
    DataSeries la, lo;
    rawLat->commonPoints(*rawLon, la, lo);
    for (int i = 0; i < la.size(); ++i) {
        // (a launch value)
        if (SeriesCompaction::hasAnyFlag(&la, i, DataPoint::kObservationFlags)) continue;
        if (std::fabs(la.y(i)) > 90.0 || lo.y(i) < -180.0 || lo.y(i) > 360.0) continue;
        lat.append(la.y(i), la.x(i));
        lon.append(lo.y(i), lo.x(i));
    }
}
