#include "levels/TropopauseFinder.h"

#include <algorithm>
#include <cmath>

#include "bspline/Spline.h"
#include "bspline/SplineBase.h"
#include "data/DataConstants.h"
#include "data/DataSeries.h"
#include "data/SeriesWalk.h"
#include "qc/QCOpSmooth.h"

namespace {
const double kGap = kSeriesGapLimit;                // s, gap limit of the look-ups
const double kTropLapse = 2.0;            // deg C per km (WMO criterion)
const double kUpperDepth = 2000.0;        // m, layer above a candidate
const double kLowDepth = 1000.0;          // m, layer above a low tropopause
const double kLowExceed = 3.0;            // deg C per km, coarse limit above it
const double kFurtherLapse = 3.0;         // deg C per km, layer above a tropopause
const double kFurtherDepth = 1000.0;      // m, its least depth
const double kFineWL = 100.0;             // m
const double kCoarseWL = 1000.0;          // m
const double kTopPressure = 200.0;        // hPa, the sounding must reach above it
const double kUpperSearchPressure = 500.0;
const int kMaxTropopauses = 3;
const int kMinSamples = 10;
const int kWalkSteps = 16;                // samples walked before a tree search
}

TropopauseFinder::TropopauseFinder(const DataSeries* temperature, const DataSeries* altitude,
                                   const DataSeries* pressure, double smoothWL, bool ascending)
{
    if (!temperature || !altitude || !pressure)
        return;
    DataSeries smoothed(*temperature);
    bool failed = false;
    QCOpSmooth().apply(&smoothed, smoothWL, failed);
    if (failed)
        smoothed = *temperature;

    collectSamples(smoothed, *altitude, *pressure, ascending);
    if (n_ == 0)
        return;
    lapseRates();

    int a = firstIndexBelow500();
    if (a < 0)
        return;
    int idx = a;
    bool fromUnstable = false;
    while ((int)result_.size() < kMaxTropopauses) {
        int c;
        bool ok = searchUp(idx, c, fromUnstable);
        fromUnstable = false;
        if (ok) {
            result_.push_back(time_[c]);
            // WMO: a further tropopause needs, above this one, a layer of
            // at least 1 km with a mean lapse rate above 3 K/km; the search
            // goes on from its top.
            int top;
            if (!unstableLayerAbove(c, top))
                break;
            idx = top;
            fromUnstable = true;
            continue;
        }
        if (c < 0)
            break;
        idx = c;
    }
    if (result_.empty()) {
        int found;
        if (searchDown(a, found))
            result_.push_back(time_[found]);
    }
}

void TropopauseFinder::collectSamples(const DataSeries& temperature, const DataSeries& altitude,
                                      const DataSeries& pressure, bool ascending)
{
    if (temperature.size() < 3 || altitude.size() < 3 || pressure.size() < 3)
        return;
    double top = ascending ? pressure.y(pressure.lastIndex()) : pressure.y(0);
    if (top > kTopPressure)
        return;
    int n = temperature.size();
    alt_.reserve(n);
    temp_.reserve(n);
    pres_.reserve(n);
    time_.reserve(n);
    SeriesWalk altitudeAt(altitude), pressureAt(pressure);
    for (int k = 0; k < n; ++k) {
        int i = ascending ? k : n - 1 - k;      // bottom upwards
        double t = temperature.x(i), z, p;
        if (altitudeAt.yAt(t, kGap, z) && pressureAt.yAt(t, kGap, p)) {
            alt_.push_back(z);
            temp_.push_back(temperature.y(i));
            pres_.push_back(p);
            time_.push_back(t);
        }
    }
    n_ = (int)alt_.size();
    if (n_ < kMinSamples || pres_[n_ - 1] > kTopPressure) {
        alt_.clear();
        temp_.clear();
        pres_.clear();
        time_.clear();
        n_ = 0;
    }
}

void TropopauseFinder::lapseRates()
{
    // Lapse rate = -dT/dz of smoothing splines of T(z), in deg C per km.
    // The altitudes may repeat or reverse slightly; the spline takes them.
    // The fine spline's values at the sample altitudes are the profile the
    // layer tests judge: a mean lapse rate between two samples a few metres
    // apart is otherwise the difference of their noise, not of the air.
    // Without a fine spline (its slopes are then 0: no candidate) the
    // samples' own temperatures stand in.
    fine_.assign(n_, 0.0);
    profile_.assign(n_, 0.0);
    const Spline fine(alt_.data(), temp_.data(), n_, kFineWL, SplineBase::BC_ZERO_CURVATURE, 0);
    for (int i = 0; i < n_; ++i) {
        fine_[i] = -1000.0 * fine.slope(alt_[i]);
        profile_[i] = fine.ok() ? fine.evaluate(alt_[i]) : temp_[i];
    }
}

void TropopauseFinder::coarseLapseRates() const
{
    // Only the low tropopause's test reads the coarse profile, and most
    // soundings find theirs above 500 hPa: it is made on first use.
    coarseReady_ = true;
    std::vector<double> coarseLapse(n_, 0.0);
    {
        const Spline coarse(alt_.data(), temp_.data(), n_, kCoarseWL, SplineBase::BC_ZERO_CURVATURE, 0);
        for (int i = 0; i < n_; ++i)
            coarseLapse[i] = -1000.0 * coarse.slope(alt_[i]);
    }
    // Largest coarse lapse rate from each sample to the top.
    coarseSuffixMax_.assign(n_, -INFINITY);
    double m = -INFINITY;
    for (int i = n_ - 1; i >= 0; --i) {
        if (coarseLapse[i] > m || std::isnan(m))
            m = coarseLapse[i];
        coarseSuffixMax_[i] = m;
    }
}

int TropopauseFinder::firstIndexBelow500() const
{
    for (int i = 0; i < n_; ++i)
        if (pres_[i] < kUpperSearchPressure)
            return i;
    return -1;
}

bool TropopauseFinder::searchUp(int a, int& candidate, bool fromUnstable) const
{
    int i = a;
    while (!fromUnstable && i < n_ && fine_[i] < kTropLapse)
        ++i;
    while (i < n_ && fine_[i] >= kTropLapse)
        ++i;
    if (i >= n_) {
        candidate = -1;
        return false;
    }
    candidate = i;
    return layerLapseTest(i + 1, kUpperDepth, kTropLapse, alt_[i], profile_[i]) == 3;
}

bool TropopauseFinder::unstableLayerAbove(int c, int& top) const
{
    // While the altitudes do not fall from k - 1 to k, the first sample
    // 1 km above k is not before the one of k - 1: every sample between
    // k - 1 and that one lies below alt[k - 1] + 1 km <= alt[k] + 1 km. It
    // is then walked to from there, a few samples at most before the tree
    // takes over. A NaN altitude (which the tree's maxima do not order)
    // leaves every query to the tree.
    bool walk = true;
    for (int k = c + 1; k < n_ && walk; ++k)
        walk = !std::isnan(alt_[k]);
    int j = n_;
    for (int k = c + 1; k < n_; ++k) {
        const double z = alt_[k] + kFurtherDepth;
        if (walk && k > c + 1 && alt_[k] >= alt_[k - 1])
            j = walkReaching(k, std::max(j, k + 1), z);
        else
            j = firstReaching(k, z);
        if (j >= n_)
            continue;     // no sample 1 km above this one (there may be above a later one)
        double lapse = (profile_[k] - profile_[j]) / ((alt_[j] - alt_[k]) / 1000.0);
        if (lapse > kFurtherLapse) {
            top = j;
            return true;
        }
    }
    return false;
}

int TropopauseFinder::walkReaching(int from, int start, double z) const
{
    const int end = std::min(n_, start + kWalkSteps);
    for (int i = start; i < end; ++i)
        if (alt_[i] >= z)
            return i;
    if (end == n_)
        return n_;
    return firstReaching(std::max(from, end - 1), z);
}

int TropopauseFinder::firstReaching(int from, double z) const
{
    if (altTreeSize_ == 0) {
        altTreeSize_ = 1;
        while (altTreeSize_ < n_)
            altTreeSize_ *= 2;
        altTree_.assign(2 * altTreeSize_, -INFINITY);
        for (int i = 0; i < n_; ++i)
            altTree_[altTreeSize_ + i] = alt_[i];
        for (int i = altTreeSize_ - 1; i >= 1; --i)
            altTree_[i] = std::max(altTree_[2 * i], altTree_[2 * i + 1]);
    }
    int lo = from + 1;
    if (lo >= n_ || !(altTree_[1] >= z))
        return n_;
    // Walk up from the leaf of lo to the first subtree right of it that
    // holds an altitude of at least z, then down to its first such leaf.
    int node = altTreeSize_ + lo;
    if (altTree_[node] >= z)
        return lo;
    for (;;) {
        while (node & 1) {          // a right child: go up until a left one
            node >>= 1;
            if (node <= 1)
                return n_;
        }
        ++node;                     // the right sibling covers what follows
        if (altTree_[node] >= z)
            break;
    }
    while (node < altTreeSize_)
        node = altTree_[2 * node] >= z ? 2 * node : 2 * node + 1;
    int i = node - altTreeSize_;
    return i < n_ ? i : n_;
}

bool TropopauseFinder::searchDown(int a, int& found) const
{
    for (int i = std::min(a, n_ - 1); i >= 0; --i) {
        int b = i > 0 ? i - 1 : 0;
        if (fine_[i] <= kTropLapse && fine_[b] > kTropLapse && pres_[b] - pres_[i] < 5.0 &&
            layerLapseTest(i + 1, kLowDepth, kTropLapse, alt_[i], profile_[i]) == 3 &&
            layerExceedTest(i + 1, kLowDepth, kLowExceed) == 3) {
            found = i;
            return true;
        }
    }
    return false;
}

int TropopauseFinder::scanLapseTest(int s, double depth, double limit, double baseAltitude,
                                    double baseTemperature) const
{
    int j = s + 1;
    for (; j < n_ && alt_[j] < baseAltitude + depth; ++j) {
        if (alt_[j] == baseAltitude)
            continue;
        double lapse = (baseTemperature - profile_[j]) / ((alt_[j] - baseAltitude) / 1000.0);
        if (lapse > limit)
            return 4;
    }
    return j < n_ ? 3 : 2;
}

void TropopauseFinder::prepareLapseTest(double limit) const
{
    prepared_ = true;
    preparedLimit_ = limit;
    // runEnd_[i]: the first index r >= i with alt[r + 1] <= alt[r] (n - 1
    // when the altitudes rise strictly to the top), so the altitudes rise
    // strictly from i to runEnd_[i].
    runEnd_.assign(n_, n_ - 1);
    for (int i = n_ - 2; i >= 0; --i)
        runEnd_[i] = alt_[i + 1] > alt_[i] ? runEnd_[i + 1] : i;
    // Min segment tree over g = T + limit * z / 1000: above the base, the
    // mean lapse rate to sample j exceeds limit exactly when g_j < g_base.
    gTree_.assign(2 * n_, INFINITY);
    for (int i = 0; i < n_; ++i)
        gTree_[n_ + i] = profile_[i] + limit * alt_[i] / 1000.0;
    for (int i = n_ - 1; i >= 1; --i)
        gTree_[i] = std::min(gTree_[2 * i], gTree_[2 * i + 1]);
}

int TropopauseFinder::layerLapseTest(int s, double depth, double limit, double baseAltitude,
                                     double baseTemperature) const
{
    int first = s + 1;
    if (first >= n_)
        return 2;
    // Fast path: the altitudes rise strictly from the base sample (s - 1)
    // through the whole window, so every sample is above the base and the
    // test is one range minimum. Anything else is scanned sample by sample.
    int base = s - 1;
    if (base < 0 || alt_[base] != baseAltitude || !std::isfinite(baseTemperature))
        return scanLapseTest(s, depth, limit, baseAltitude, baseTemperature);
    if (!prepared_ || preparedLimit_ != limit)
        prepareLapseTest(limit);
    int runLast = runEnd_[base];
    if (runLast < first)
        return scanLapseTest(s, depth, limit, baseAltitude, baseTemperature);
    double bound = baseAltitude + depth;
    // End of the window: the first sample at or above the bound.
    int e;
    if (alt_[runLast] >= bound) {
        e = int(std::lower_bound(alt_.begin() + first, alt_.begin() + runLast + 1, bound) -
                alt_.begin());
    } else if (runLast == n_ - 1) {
        e = n_;                                  // the samples run out
    } else {
        return scanLapseTest(s, depth, limit, baseAltitude, baseTemperature);
    }
    int result = e < n_ ? 3 : 2;
    if (e <= first)
        return result;
    double m = INFINITY;
    for (int l = first + n_, r = e + n_; l < r; l >>= 1, r >>= 1) {
        if (l & 1)
            m = std::min(m, gTree_[l++]);
        if (r & 1)
            m = std::min(m, gTree_[--r]);
    }
    double gBase = baseTemperature + limit * baseAltitude / 1000.0;
    double tol = 1e-9 * (std::fabs(gBase) + 1.0);
    if (m > gBase + tol)
        return result;
    if (m < gBase - tol)
        return 4;
    return scanLapseTest(s, depth, limit, baseAltitude, baseTemperature);   // too close to call
}

int TropopauseFinder::layerExceedTest(int s, double depth, double limit) const
{
    if (s < 0 || s >= n_)
        return 3;          // past the last sample (checked before reading it)
    if (alt_[s] + depth > alt_[n_ - 1])
        return 2;
    if (!coarseReady_)
        coarseLapseRates();
    return coarseSuffixMax_[s] > limit ? 4 : 3;
}
