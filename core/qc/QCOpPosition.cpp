#include "qc/QCOpPosition.h"

#include <algorithm>
#include <cmath>

#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/MetHelpers.h"

namespace {

// Within this many degrees of a pole the steps go on the sphere: there a
// degree of longitude shrinks to nothing and a step in degrees explodes.
constexpr double kPolarCap = 1.0;

// Removes the points from index i to the end (cheap: from the back).
void truncateFrom(DataSeries* s, int i)
{
    while (s->size() > i) s->erase(s->lastIndex());
}

bool nearPole(double latitude)
{
    return std::fabs(latitude) >= 90.0 - kPolarCap;
}

// One step of east and north distances (m) from (lat, lon) (degrees) along
// the great circle they point to: the point at distance d in direction a
// from p on a sphere of radius R is p cos(d/R) + a sin(d/R), with a the
// unit vector of the step in the plane tangent at p.
void sphericalStep(double& lat, double& lon, double east, double north)
{
    const double distance = std::hypot(east, north);
    if (distance == 0.0) return;
    // The sphere whose degree of latitude is that of the pole (km per
    // degree, kmPerDegreeLatitude), so that the steps join the ones in
    // degrees away from the poles without a seam.
    const double radius = kmPerDegreeLatitude(90.0) * 1000.0 / kExactDegreesToRadians;   // m
    const double f = lat * kExactDegreesToRadians, l = lon * kExactDegreesToRadians;
    const double p[3] = {std::cos(f) * std::cos(l), std::cos(f) * std::sin(l), std::sin(f)};
    const double e[3] = {-std::sin(l), std::cos(l), 0.0};
    const double n[3] = {-std::sin(f) * std::cos(l), -std::sin(f) * std::sin(l), std::cos(f)};
    const double angle = distance / radius;
    double q[3];
    for (int k = 0; k < 3; ++k)
        q[k] = p[k] * std::cos(angle) + (east * e[k] + north * n[k]) / distance * std::sin(angle);
    lat = std::clamp(std::asin(std::clamp(q[2], -1.0, 1.0)) / kExactDegreesToRadians, -90.0,
                     90.0);
    // At the pole itself every longitude is the same point: keep it.
    if (q[0] != 0.0 || q[1] != 0.0) lon = std::atan2(q[1], q[0]) / kExactDegreesToRadians;
}

// The longitude brought into [low, low + 360] by whole turns.
double inRange(double lon, double low)
{
    if (lon < low) lon += 360.0 * std::ceil((low - lon) / 360.0);
    if (lon > low + 360.0) lon -= 360.0 * std::ceil((lon - low - 360.0) / 360.0);
    return lon;
}

}  // namespace

void QCOpPosition::apply(const DataSeries* u, const DataSeries* v, DataSeries* latitude,
                         DataSeries* longitude, double gapLimit, double longitudeLow) const
{
    if (!u || !v || !latitude || !longitude) return;
    if (latitude->size() == 0 || longitude->size() == 0) return;

    // Trapezoidal integration of v and u (m/s) over time: northward and
    // eastward distances (m), converted to degrees at the latitude before
    // the step (latitude) and after it (longitude).
    double lat = latitude->y(0);
    double lon = longitude->y(0);
    const int n = std::min(latitude->size(), longitude->size());
    // The winds at the end of a step are those at the start of the next
    // (the same times: only the positions' values change here).
    double vb = 0.0, ub = 0.0;
    for (int i = 1; i < n; ++i) {
        const double ta = latitude->x(i - 1), tb = latitude->x(i);
        double va = vb, ua = ub;
        const bool startKnown = i > 1 || (v->yAt(ta, gapLimit, va) &&
                                          u->yAt(longitude->x(i - 1), gapLimit, ua));
        // A step longer than the gap limit has no wind known along it
        // either: the mean of its two ends is no wind of the time between.
        if (tb - ta > gapLimit || !startKnown || !v->yAt(tb, gapLimit, vb) ||
            !u->yAt(longitude->x(i), gapLimit, ub)) {
            truncateFrom(latitude, i);
            truncateFrom(longitude, i);
            break;
        }
        const double north = (va + vb) / 2.0 * (tb - ta);
        const double east = (ua + ub) / 2.0 * (longitude->x(i) - longitude->x(i - 1));
        const double kLat = kmPerDegreeLatitude(lat);
        const double flatLat = kLat > 0.0 ? lat + north * 0.001 / kLat : lat;
        const bool onTheGlobe = std::fabs(lat) <= 90.0;
        if (onTheGlobe && (nearPole(lat) || nearPole(flatLat))) {
            sphericalStep(lat, lon, east, north);
        } else {
            lat = flatLat;
            const double kLon = kmPerDegreeLongitude(lat);
            // Past the pole a degree of longitude has no length: keep lon.
            if (kLon > 0.0) lon += east * 0.001 / kLon;
        }
        lon = inRange(lon, longitudeLow);
        latitude->setY(i, lat);
        longitude->setY(i, lon);
    }
    truncateFrom(latitude, std::min(latitude->size(), longitude->size()));
    truncateFrom(longitude, latitude->size());
}
