#include "levels/SignificantLevelSplit.h"

#include <algorithm>
#include <cmath>

#include "data/DataConstants.h"
#include "data/MetHelpers.h"
#include "levels/Levels.h"
#include "data/SeriesWalk.h"

namespace {

// 10 knots in m/s: below it a wind direction is not judged.
const double kCalm = 10.0 / kKnotsPerMetrePerSecond;

// A wind (u, v in m/s) that the message codes as calm: below half a knot
// (kKnotsPerMetrePerSecond, as WMOSection::codeWindSpeed converts), which
// has no direction.
bool calmWind(double u, double v)
{
    return std::hypot(u, v) * kKnotsPerMetrePerSecond < 0.5;
}

// The wind speed (m/s) of u and v (m/s) as windSpeedDirection takes it.
double windSpeedOf(double u, double v)
{
    return std::sqrt(u * u + v * v);
}

// Smallest angle (deg, 0..180) between two directions.
double angleBetween(double a, double b)
{
    // Directions lie in [0, 360): their difference is below 360 in size,
    // where fmod returns it unchanged.
    double d = a - b;
    if (!(std::fabs(d) < 360.0))
        d = std::fmod(d, 360.0);
    d = std::fabs(d);
    if (d > 180.0)
        d = 360.0 - d;
    return d;
}

} // namespace

void SignificantLevelSplit::pass(const DataSeries* series, int kind, int variable,
                                 double threshold, int mode, const DataSeries* second,
                                 int secondVariable)
{
    // The second series and variable take part in the wind direction mode
    // only.
    if (mode != 1) {
        second = nullptr;
        secondVariable = -1;
    }
    if (count(series) == 0 || (mode == 1 && count(second) == 0))
        return;
    const std::vector<Level> anchors = gdlAnchors(variable, secondVariable);
    if (anchors.size() < 2)
        return;
    GdlPoints pts = gdlPoints(series, second);
    gdlSplitLayers(pts, anchors, kind, variable, threshold, secondVariable);
}

std::vector<Level> SignificantLevelSplit::gdlAnchors(int variable, int secondVariable) const
{
    std::vector<Level> list = owner_.byPressure();
    if (ascending_)
        std::reverse(list.begin(), list.end());
    std::vector<Level> anchors;
    for (Level& l : list) {
        if (!has(l, variable) || !has(l, LevelVariable::Time))
            continue;
        if (secondVariable >= 0 && !has(l, secondVariable))
            continue;
        anchors.push_back(std::move(l));
    }
    return anchors;
}

void SignificantLevelSplit::pointPressures(const DataSeries& s)
{
    const int n = s.size();
    if (pressuresFor_ && pressuresFor_->size() == n) {
        const DataSeries& before = *pressuresFor_;
        int i = 0;
        while (i < n && before.x(i) == s.x(i))
            ++i;
        if (i == n) {
            pressuresFor_ = &s;
            return;
        }
    }
    pressuresFor_ = &s;
    pressures_.assign(n, NAN);
    if (!pres_)
        return;
    SeriesWalk pressureAt(*pres_);
    for (int i = 0; i < n; ++i) {
        double p;
        if (pressureAt.yAt(s.x(i), kGap, p))
            pressures_[i] = p;
    }
}

SignificantLevelSplit::GdlPoints SignificantLevelSplit::gdlPoints(const DataSeries* series,
                                                                 const DataSeries* second)
{
    GdlPoints pts;
    pts.series = series;
    pts.second = second;
    const DataSeries& s = *series;
    const int n = s.size();
    pointPressures(s);
    pts.pres = pressures_.data();
    // Wind direction mode: the speed of every point; a direction is taken
    // when a layer first needs it (GdlPoints::direction).
    if (second) {
        pts.dirs.assign(n, NAN);
        pts.spds.resize(n);
        for (int i = 0; i < n; ++i) {
            double sv = i < second->size() ? second->y(i) : NAN;
            pts.spds[i] = windSpeedOf(s.y(i), sv);
        }
    }
    return pts;
}

double SignificantLevelSplit::GdlPoints::direction(int i)
{
    // Asked only of winds of 10 knots or more, whose direction is a number:
    // NaN marks one not taken yet.
    double& dir = dirs[i];
    if (std::isnan(dir)) {
        double spd;
        windSpeedDirection(series->y(i), second->y(i), spd, dir);
    }
    return dir;
}

bool SignificantLevelSplit::GdlPoints::usable(int i, const GdlRange& r) const
{
    return i >= r.first && i <= r.last && !std::isnan(pres[i]) && std::isfinite(series->y(i)) &&
           (!second || (i < second->size() && std::isfinite(second->y(i))));
}

int SignificantLevelSplit::gdlFarthest(GdlPoints& pts, const GdlRange& r, double threshold,
                                       double& best)
{
    // The range's values in locals: best is written only at the end, so
    // the loops need not read them again after every new farthest point.
    const DataPoint* const points = pts.series->points().data();
    const double* const pres = pts.pres;
    const double pA = r.pA, pB = r.pB, a = r.a, b = r.b;
    const int first = r.first, last = r.last;
    double bestDev = 0.0;
    int bestI = -1;
    if (!pts.second) {
        // Linear interpolation in pressure; two references at one
        // pressure give the value of the first.
        const bool onePressure = pB == pA;
        for (int i = first; i <= last; ++i) {
            const double p = pres[i];
            if (std::isnan(p))
                continue;
            const double ref = onePressure ? a : a + (p - pA) * (b - a) / (pB - pA);
            const double dev = std::fabs(points[i].y() - ref);
            if (dev > bestDev) {
                bestDev = dev;
                bestI = i;
            }
        }
        best = bestDev;
        return bestI;
    }

    // Unit vectors of the two reference directions. A calm level (coded
    // 00000) has no direction: between it and the other level the wind
    // interpolated as a vector keeps the other one's direction, so that one
    // is the reference throughout; between two calm levels there is none,
    // and every wind of 10 knots or more departs from it.
    double uA = 0, vA = 0, uB = 0, vB = 0;
    const bool calmA = calmWind(r.a, r.a2), calmB = calmWind(r.b, r.b2);
    const bool noReference = calmA && calmB;
    windComponents(1.0, directionOf(calmA ? r.b : r.a, calmA ? r.b2 : r.a2), uA, vA);
    windComponents(1.0, directionOf(calmB ? r.a : r.b, calmB ? r.a2 : r.b2), uB, vB);
    const double dirA = directionOf(uA, vA);
    const double* const spds = pts.spds.data();
    const DataPoint* const vPoints = pts.second->points().data();

    // Only a point that departs by more than both the farthest one so far
    // and the threshold can be the one returned (a farthest point within
    // the threshold is not used), so a point whose wind is surely nearer
    // the reference than that bound is passed over without its angle: the
    // cosine of the angle between the point's wind and the reference
    // vector exceeds the bound's cosine by a margin. The departure in
    // degrees differs from that angle by up to 6e-4 deg (kRadiansToDegrees
    // takes pi as 3.14159, so a turn of the directions is not exactly 360
    // deg); the cosine changes no faster than the angle (rad), so a margin
    // of 1e-4 (0.0057 deg) keeps the same farthest point, the first one on
    // ties. The cosine is taken again only once the bound has grown by a
    // degree since: a smaller bound passes over fewer points, never more.
    const double kMargin = 1e-4;
    double cosFor = std::max(bestDev, threshold);
    double cosBound = std::cos(cosFor * kDegreesToRadians) + kMargin;
    for (int i = first; i <= last; ++i) {
        const double p = pres[i];
        if (std::isnan(p))
            continue;
        double dev;
        if (!(spds[i] >= kCalm)) {
            dev = 0.0;
        } else if (noReference) {
            dev = 180.0;
        } else {
            double refU = uA, refV = vA;
            if (pB != pA) {
                const double f = (p - pA) / (pB - pA);
                refU = uA + f * (uB - uA);
                refV = vA + f * (vB - vA);
            }
            const double dot = points[i].y() * refU + vPoints[i].y() * refV;
            if (dot > cosBound * (std::sqrt(refU * refU + refV * refV) * spds[i]))
                continue;
            const double refDir = pB != pA ? directionOf(refU, refV) : dirA;
            dev = angleBetween(pts.direction(i), refDir);
        }
        if (dev > bestDev) {
            bestDev = dev;
            bestI = i;
            if (bestDev > cosFor + 1.0) {
                cosFor = bestDev;
                cosBound = std::cos(cosFor * kDegreesToRadians) + kMargin;
            }
        }
    }
    best = bestDev;
    return bestI;
}

void SignificantLevelSplit::gdlSplitLayers(GdlPoints& pts,
                                           const std::vector<Level>& anchors, int kind,
                                           int variable, double threshold, int secondVariable)
{
    const DataSeries& s = *pts.series;
    const DataSeries* second = pts.second;
    const double* pres = pts.pres;
    const int n = s.size();
    std::vector<GdlRange> stack;

    // The farthest point of a range is often at one of its ends (a profile
    // in which nearly every point becomes a level), which makes the split
    // O(n k) for k levels. The points examined are counted; beyond a budget
    // that real soundings (depth in the tens) never reach, ranges are halved
    // instead, which bounds the pass to O(n log n).
    long long work = 0;
    int log2n = 1;
    while ((1LL << log2n) < n)
        ++log2n;
    const long long budget = static_cast<long long>(n) * (64 + 2 * log2n);

    auto split = [&](const GdlRange& r) {
        if (r.last - r.first < 1)
            return;           // a single point is never examined
        double best = 0.0;
        int bestI = gdlFarthest(pts, r, threshold, best);
        work += r.last - r.first + 1;
        if (bestI < 0 || !(best > threshold))
            return;
        if (work > budget) {
            // Past the budget the range is halved at its middle point (the
            // nearest one with a pressure and a value) instead of at the
            // farthest one: the depth stays log n, and the split still ends
            // only where every point lies within the threshold.
            const int mid = r.first + (r.last - r.first) / 2;
            for (int d = 0; mid - d >= r.first || mid + d <= r.last; ++d) {
                if (pts.usable(mid - d, r)) {
                    bestI = mid - d;
                    break;
                }
                if (pts.usable(mid + d, r)) {
                    bestI = mid + d;
                    break;
                }
            }
        }
        Level l(kind);
        l.setValue(LevelVariable::Time, s.x(bestI));
        l.setValue(LevelVariable::Pressure, pres[bestI]);
        l.setValue(variable, s.y(bestI));
        double y2 = 0;
        if (second) {
            y2 = bestI < second->size() ? second->y(bestI) : NAN;
            l.setValue(secondVariable, y2);
        }
        levels_.push_back(l);
        // The right part first, so that the left part is split next: the
        // levels come out in the order of a depth-first recursion.
        stack.push_back(GdlRange{pres[bestI], s.y(bestI), y2, r.pB, r.b, r.b2, bestI + 1, r.last});
        stack.push_back(GdlRange{r.pA, r.a, r.a2, pres[bestI], s.y(bestI), y2, r.first, bestI - 1});
    };

    int j = 0;
    for (size_t k = 0; k + 1 < anchors.size(); ++k) {
        const Level& A = anchors[k];
        const Level& B = anchors[k + 1];
        double tA, tB;
        timeOf(A, tA);
        timeOf(B, tB);
        while (j < n && s.x(j) <= tA)
            ++j;
        int m = firstAtOrAfter(s, tB);
        if (m >= n)
            continue;     // no point at or after tB
        int last = m - 1;
        if (last < j)
            continue;
        GdlRange r;
        A.value(LevelVariable::Pressure, r.pA);
        A.value(variable, r.a);
        B.value(LevelVariable::Pressure, r.pB);
        B.value(variable, r.b);
        r.a2 = r.b2 = 0;
        if (second) {
            A.value(secondVariable, r.a2);
            B.value(secondVariable, r.b2);
        }
        r.first = j;
        r.last = last;
        stack.push_back(r);
        while (!stack.empty()) {
            GdlRange top = stack.back();
            stack.pop_back();
            split(top);
        }
    }
}
