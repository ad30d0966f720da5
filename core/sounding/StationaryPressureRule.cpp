#include "sounding/StationaryPressureRule.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "data/DataConstants.h"
#include "data/TextHelpers.h"

namespace {

// The pressures a sonde measures, hPa (those of the QC's limit check).
constexpr double kLowestPressure = 1.0;
constexpr double kHighestPressure = 1200.0;

std::string seconds(double t)
{
    return formatDouble("%.1f", t) + " s";
}

std::string records(int n, const char* what)
{
    return formatInt("%d ", n) + what + (n == 1 ? "" : "s");
}

}  // namespace

double StationaryPressureRule::longestStill(double p, double r)
{
    // Hypsometric equation: the height of the step r at pressure p.
    const double height = kDryAirGasConstant * scaleTemperature / kStandardGravity * r / p;
    return height / stillSpeed;
}

double StationaryPressureRule::resolutionOf(const std::vector<double>& pressures)
{
    // The coarsest step 10^-k (k = 0 to 4) of which every pressure is a
    // whole multiple: the decimal places the file gives.
    double step = 1.0;
    for (int k = 0; k < 4; ++k, step /= 10.0) {
        const double scale = std::pow(10.0, k);
        bool whole = true;
        for (double p : pressures) {
            const double x = p * scale;
            if (std::fabs(x - std::round(x)) > 1e-6 * std::max(1.0, std::fabs(x))) {
                whole = false;
                break;
            }
        }
        if (whole) return step;
    }
    return step;
}

StationaryPressureRule::StationaryPressureRule(const std::vector<double>& times,
                                               const std::vector<double>& pressures,
                                               const std::vector<double>& status, bool ascending,
                                               const std::vector<double>& verticalSpeeds)
    : dropped_(times.size(), false)
{
    const std::vector<std::size_t> rec = weighedRecords(times, pressures, status);
    const std::size_t m = rec.size();
    weighed_ = static_cast<int>(m);
    if (m < 2) return;
    std::vector<double> p(m), t(m);
    for (std::size_t k = 0; k < m; ++k) {
        p[k] = pressures[rec[k]];
        t[k] = times[rec[k]];
    }
    resolution_ = resolutionOf(p);
    const std::vector<Stretch> stretches = joinedStretches(plateausOf(p, t), p, t);
    if (stretches.size() == 1 && stretches[0].first == 0 && stretches[0].last == m - 1) {
        // One reading throughout: no profile, or too short to tell.
        noProfile_ = t[m - 1] - t[0] > hoverTime;
        stuckAt_ = p[0];
        return;
    }
    std::vector<Span> spans = flightSpans(times, rec, p, t, stretches, ascending, verticalSpeeds);
    dropSpans(times, spans);
    for (const Span& sp : spans)
        if ((sp.kind == Sea || sp.kind == Swell) && sp.count > 0) fallEnded_ = true;
    // The records between two readings further apart than the processing
    // bridges: a sensor that reads nothing while the others go on.
    std::vector<Span> gaps;
    for (std::size_t k = 0; k + 1 < m; ++k)
        if (t[k + 1] - t[k] > widestBridge) gaps.push_back({t[k], t[k + 1], Silent, 0, k});
    dropSpans(times, gaps);
    describe(spans, gaps, p, ascending);
}

std::vector<std::size_t> StationaryPressureRule::weighedRecords(
    const std::vector<double>& times, const std::vector<double>& pressures,
    const std::vector<double>& status)
{
    // The weighed records, in time order.
    std::vector<std::size_t> rec;
    const std::size_t n = std::min(times.size(), pressures.size());
    for (std::size_t i = 0; i < n; ++i) {
        const double p = pressures[i];
        if (!(times[i] > kMissingValue) || !(p >= kLowestPressure && p <= kHighestPressure))
            continue;
        if (i < status.size() && status[i] > kMissingValue && status[i] != 0.0) continue;
        rec.push_back(i);
    }
    auto earlier = [&](std::size_t a, std::size_t b) { return times[a] < times[b]; };
    if (rec.size() >= 2 && !std::is_sorted(rec.begin(), rec.end(), earlier))
        std::stable_sort(rec.begin(), rec.end(), earlier);
    return rec;
}

std::vector<StationaryPressureRule::Stretch> StationaryPressureRule::plateausOf(
    const std::vector<double>& p, const std::vector<double>& t) const
{
    const std::size_t m = p.size();
    // The same reading: pressures within half a step of each other.
    const double band = 0.5 * resolution_;

    // For each start i the longest run [i, j] of the same reading (two queues
    // of the run's extremes), if it lasts longer than a sonde in flight could.
    std::vector<Stretch> plateaus;
    std::deque<std::size_t> lows, highs;
    std::size_t j = 0;  // the run is [i, j)
    for (std::size_t i = 0; i < m; ++i) {
        if (j < i) j = i;
        while (!lows.empty() && lows.front() < i) lows.pop_front();
        while (!highs.empty() && highs.front() < i) highs.pop_front();
        while (j < m) {
            const double lo = lows.empty() ? p[j] : std::min(p[lows.front()], p[j]);
            const double hi = highs.empty() ? p[j] : std::max(p[highs.front()], p[j]);
            if (hi - lo > band) break;
            while (!lows.empty() && p[lows.back()] >= p[j]) lows.pop_back();
            lows.push_back(j);
            while (!highs.empty() && p[highs.back()] <= p[j]) highs.pop_back();
            highs.push_back(j);
            ++j;
        }
        const std::size_t last = j - 1;
        if (last <= i || !(t[last] - t[i] > longestStill(p[i], resolution_))) continue;
        const double lo = p[lows.front()], hi = p[highs.front()];
        // Runs that overlap are one plateau of the reading.
        if (!plateaus.empty() && i <= plateaus.back().last) {
            Stretch& b = plateaus.back();
            b = {b.first, std::max(b.last, last), std::min(b.lo, lo), std::max(b.hi, hi)};
        } else {
            plateaus.push_back({i, last, lo, hi});
        }
    }
    return plateaus;
}

std::vector<StationaryPressureRule::Stretch> StationaryPressureRule::joinedStretches(
    const std::vector<Stretch>& plateaus, const std::vector<double>& p,
    const std::vector<double>& t) const
{
    std::vector<Stretch> stretches;
    // Plateaus that touch make one stretch when together they still stay
    // longer than a sonde in flight takes to cross their whole range (a
    // reading that drifts by a step on the ground); otherwise (a pressure
    // that keeps rising or falling in coarse steps) each stands alone.
    for (std::size_t a = 0; a < plateaus.size();) {
        std::size_t b = a;
        Stretch group = plateaus[a];
        while (b + 1 < plateaus.size() && plateaus[b + 1].first <= group.last + 1) {
            ++b;
            group = {group.first, plateaus[b].last, std::min(group.lo, plateaus[b].lo),
                     std::max(group.hi, plateaus[b].hi)};
        }
        if (b == a || t[group.last] - t[group.first] >
                          longestStill(p[group.first], group.hi - group.lo + resolution_))
            stretches.push_back(group);
        else
            stretches.insert(stretches.end(), plateaus.begin() + a, plateaus.begin() + b + 1);
        a = b + 1;
    }
    return stretches;
}

std::vector<StationaryPressureRule::Span> StationaryPressureRule::flightSpans(
    const std::vector<double>& times, const std::vector<std::size_t>& rec,
    const std::vector<double>& p, const std::vector<double>& t,
    const std::vector<Stretch>& stretches, bool ascending,
    const std::vector<double>& verticalSpeeds)
{
    const std::size_t m = p.size();
    std::vector<Span> spans;
    // What each stretch drops, as a span of time: before the release every
    // record before the stretch's last one; otherwise every record after
    // its first one, up to its last. A stretch inside the flight counts
    // only beyond hoverTime; at the end of a drop the fall has ended.
    // The end of a drop seen by the sonde's own vertical speed first: the
    // splash, where the sonde stops falling however the sea then moves it.
    // Likewise the start of an ascent: the release, where the sonde starts
    // rising however the reading wanders on the ground.
    const std::size_t splash =
        ascending ? m : seaByFall(p, t, fallSpeeds(rec, p, t, verticalSpeeds));
    std::size_t lift = ascending ? liftOff(rec, p, t, verticalSpeeds) : 0;
    // A reading that does not change at all before the release says so
    // first, and records all timed before the launch go as such.
    const bool heldRelease = !stretches.empty() && stretches[0].first == 0 &&
                             t[stretches[0].last] >= 0.0 &&
                             t[stretches[0].last] - t[0] > hoverTime;
    if (heldRelease || (lift > 0 && t[lift - 1] < 0.0)) lift = 0;
    if (lift > 0) spans.push_back({t[0], t[lift], Rise, 0, 0});
    for (const Stretch& s : stretches) {
        // Records timed before the launch go whatever their pressure does:
        // a stretch that ends before it is no release.
        if (t[s.last] < 0.0 || (lift > 0 && s.first < lift)) continue;
        if (s.last > splash) break;
        const bool leading = s.first == 0, sea = s.last == m - 1 && !ascending;
        if (!sea && !(t[s.last] - t[s.first] > hoverTime)) continue;
        spans.push_back({t[s.first], t[s.last], leading ? Release : sea ? Sea : Stuck, 0,
                         s.first});
    }
    if (splash < m) spans.push_back({t[splash], t[m - 1], Swell, 0, splash});
    // The records timed before the launch that no release took.
    if (spans.empty() || (spans.front().kind != Release && spans.front().kind != Rise)) {
        double firstTime = 0.0;
        for (double x : times)
            if (x > kMissingValue && x < firstTime) firstTime = x;
        if (firstTime < 0.0)
            spans.insert(spans.begin(), {firstTime, 0.0, BeforeLaunch, 0, 0});
    }
    return spans;
}

void StationaryPressureRule::describe(const std::vector<Span>& spans,
                                      const std::vector<Span>& gaps,
                                      const std::vector<double>& p, bool ascending)
{
    const std::string within = " mb (within " + formatDouble("%.4g", resolution_) + " mb)";
    for (const Span& sp : spans) {
        const std::string stays = "the pressure stays at " + formatDouble("%.2f", p[sp.first]) +
                                  within + " from " + seconds(sp.from) + " to " +
                                  seconds(sp.to) + ", " + seconds(sp.to - sp.from) +
                                  ", longer than a sonde in flight can";
        if (sp.kind == BeforeLaunch)
            notes_.push_back(records(sp.count, "data record") + " before the launch at 0.0 s "
                             "dropped: they are timed before it, and a record made before the "
                             "launch is no part of the flight: the sonde was " +
                             (ascending ? "still on the ground" : "still aboard the aircraft"));
        else if (sp.kind == Rise)
            notes_.push_back(records(sp.count, "data record") + " before the release at " +
                             seconds(sp.to) + " dropped: the sonde starts rising there (before " +
                             "it, its vertical speed stays below " +
                             formatDouble("%.1f", risingSpeed) + " m/s" +
                             (spikes_ > 0 ? " (but for " + records(spikes_, "record") +
                                                ", each followed within " +
                                                formatDouble("%.0f", liftWindow) +
                                                " s by a slower one)"
                                          : std::string()) +
                             " and its pressure within " +
                             formatDouble("%.2f", groundLow_) + " to " +
                             formatDouble("%.2f", groundHigh_) + " mb from " + seconds(sp.from) +
                             "): the sonde was still on the ground");
        else if (sp.kind == Swell && seaRecords_ == 1)
            // One record of the sea only: what it shows, and no swell.
            notes_.push_back(records(sp.count, "data record") + " after the splash at " +
                             seconds(sp.from) + " dropped: the sonde stops falling there (" +
                             "the one record with a pressure after it, at " +
                             seconds(sp.to) + ", gives a vertical speed of " +
                             formatDouble("%.1f", seaSpeed_) + " m/s, slower than a fall of " +
                             formatDouble("%.1f", fallingSpeed) + " m/s" +
                             (sp.count > 1 ? ", and the " + records(sp.count - 1, "record") +
                                                 " after it have no pressure"
                                           : std::string()) +
                             "): the sonde was in the sea");
        else if (sp.kind == Swell)
            notes_.push_back(records(sp.count, "data record") + " after the splash at " +
                             seconds(sp.from) + " dropped: the sonde stops falling there (" +
                             "from there on it falls slower than " +
                             formatDouble("%.1f", fallingSpeed) + " m/s), and its pressure " +
                             "stays within " + formatDouble("%.2f", seaLow_) + " to " +
                             formatDouble("%.2f", seaHigh_) + " mb up to " + seconds(sp.to) +
                             ", the swell of the sea: the sonde was in the sea");
        else if (sp.kind == Release)
            notes_.push_back(records(sp.count, "data record") + " before the release at " +
                             seconds(sp.to) + " dropped: " + stays + ": the sonde was " +
                             (ascending ? "still on the ground" : "still aboard the aircraft"));
        else if (sp.kind == Sea)
            notes_.push_back(records(sp.count, "data record") + " after the splash at " +
                             seconds(sp.from) + " dropped: " + stays +
                             ": the sonde was in the sea");
        else
            notes_.push_back(records(sp.count, "data record") + " after " + seconds(sp.from) +
                             " dropped: " + stays +
                             ": the pressure sensor stopped measuring, and without a pressure "
                             "their values have no place in the profile");
    }
    for (const Span& sp : gaps)
        if (sp.count > 0)
            notes_.push_back(records(sp.count, "data record") + " between " + seconds(sp.from) +
                             " and " + seconds(sp.to) +
                             " dropped: they have no pressure, and the pressures on either side "
                             "lie " + seconds(sp.to - sp.from) + " apart, more than the " +
                             seconds(widestBridge) +
                             " the processing interpolates across: the pressure sensor stopped "
                             "measuring, and without a pressure their values have no place in "
                             "the profile");
}

std::vector<double> StationaryPressureRule::fallSpeeds(const std::vector<std::size_t>& rec,
                                                       const std::vector<double>& p,
                                                       const std::vector<double>& t,
                                                       const std::vector<double>& speeds)
{
    // The file's vertical speed where it gives one; otherwise the speed at
    // which the sonde moves from the record to the next one, by the change
    // of its pressure: the hypsometric equation dz = (R_d T / g) ln(p1 / p2)
    // (Wallace and Hobbs, eq. 3.29) at the warm bound scaleTemperature, so
    // that a fall is never taken for slower than it is. The last record has
    // no next one, and so no speed of its own but the file's.
    const std::size_t m = rec.size();
    const double scaleHeight = kDryAirGasConstant * scaleTemperature / kStandardGravity;
    std::vector<double> v(m, kMissingValue);
    for (std::size_t k = 0; k < m; ++k) {
        const double given = rec[k] < speeds.size() ? speeds[rec[k]] : kMissingValue;
        if (given > kMissingValue)
            v[k] = given;
        else if (k + 1 < m && t[k + 1] > t[k])
            v[k] = scaleHeight * std::log(p[k] / p[k + 1]) / (t[k + 1] - t[k]);
    }
    return v;
}

std::size_t StationaryPressureRule::seaByFall(const std::vector<double>& p,
                                             const std::vector<double>& t,
                                             const std::vector<double>& v)
{
    // The last weighed record whose vertical speed shows the fall.
    const std::size_t m = p.size();
    std::size_t end = m;
    for (std::size_t k = m; k-- > 0;)
        if (v[k] > kMissingValue && v[k] <= -fallingSpeed) {
            end = k;
            break;
        }
    if (end + 1 >= m) return m;
    // Every record after it: no fall by its vertical speed, one shown at
    // least, pressures within the swell's range and not above the splash
    // by more than the swell, for longer than a step of the reading takes
    // to cross at stillSpeed.
    bool shown = false;
    double lo = p[end + 1], hi = p[end + 1];
    for (std::size_t k = end + 1; k < m; ++k) {
        if (v[k] > kMissingValue) shown = true;
        lo = std::min(lo, p[k]);
        hi = std::max(hi, p[k]);
    }
    const double reach = maxSwell + resolution_;
    if (!shown || hi - lo > 2.0 * reach || lo < p[end] - reach) return m;
    if (!(t[m - 1] - t[end] > longestStill(p[end], resolution_))) return m;
    seaLow_ = lo;
    seaHigh_ = hi;
    seaRecords_ = m - 1 - end;
    seaSpeed_ = v[end + 1];
    return end;
}

std::size_t StationaryPressureRule::liftOff(const std::vector<std::size_t>& rec,
                                           const std::vector<double>& p,
                                           const std::vector<double>& t,
                                           const std::vector<double>& speeds)
{
    // The first weighed record from which the vertical speed shows the
    // rise for liftWindow: each record from it on rises at risingSpeed or
    // more. A record of a sonde at rest whose speed reads a rise by noise
    // alone is followed within that time by one that does not.
    const std::size_t m = rec.size();
    auto speed = [&](std::size_t k) {
        return rec[k] < speeds.size() ? speeds[rec[k]] : kMissingValue;
    };
    // slow[k]: the first record from k on whose speed shows no rise (m for
    // none).
    std::vector<std::size_t> slow(m + 1, m);
    for (std::size_t k = m; k-- > 0;) {
        const double v = speed(k);
        slow[k] = v > kMissingValue && v < risingSpeed ? k : slow[k + 1];
    }
    std::size_t start = m;
    for (std::size_t k = 0; k < m; ++k)
        if (speed(k) >= risingSpeed && (slow[k] == m || t[slow[k]] - t[k] > liftWindow)) {
            start = k;
            break;
        }
    if (start == 0 || start == m) return 0;
    // Every record before it: no rise by its vertical speed, one shown at
    // least, pressures within the wander of a sensor at rest, for longer
    // than a sonde in flight may hover.
    bool shown = false;
    double lo = p[0], hi = p[0];
    spikes_ = 0;
    for (std::size_t k = 0; k < start; ++k) {
        if (speed(k) > kMissingValue) shown = true;
        if (speed(k) >= risingSpeed) ++spikes_;
        lo = std::min(lo, p[k]);
        hi = std::max(hi, p[k]);
    }
    if (!shown || hi - lo > 2.0 * (maxSwell + resolution_)) return 0;
    if (!(t[start - 1] - t[0] > hoverTime)) return 0;
    groundLow_ = lo;
    groundHigh_ = hi;
    return start;
}

void StationaryPressureRule::dropSpans(const std::vector<double>& times, std::vector<Span>& spans)
{
    // Spans in time order, apart from each other: the one a record may lie
    // in is the first that ends at or after its time.
    if (spans.empty()) return;
    for (std::size_t i = 0; i < times.size(); ++i) {
        const double x = times[i];
        if (!(x > kMissingValue) || dropped_[i]) continue;
        auto it = std::lower_bound(spans.begin(), spans.end(), x,
                                   [](const Span& sp, double v) { return sp.to < v; });
        // After the splash, the records without a pressure go too.
        if (it == spans.end() && (spans.back().kind == Sea || spans.back().kind == Swell)) --it;
        if (it == spans.end()) continue;
        const bool inside =
            it->kind == Release || it->kind == BeforeLaunch || it->kind == Rise ? x < it->to
                            : it->kind == Silent ? x > it->from && x < it->to
                                                 : x > it->from;
        if (!inside) continue;
        dropped_[i] = true;
        ++it->count;
        ++droppedCount_;
    }
}

std::string StationaryPressureRule::refusal() const
{
    return "The file has no pressure profile: the pressure of all its " +
           records(weighed_, "usable data record") + " stays at " +
           formatDouble("%.2f", stuckAt_) + " mb (within " + formatDouble("%.4g", resolution_) +
           " mb), so the sonde never moved or its pressure sensor never measured; file "
           "refused.\n";
}
