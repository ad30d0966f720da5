#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "data/DataConstants.h"

// Which records of a sounding file were made while the sonde was not flying
// through the air it reports: the one rule by which records on the ground
// before the release, in the sea after the splash and behind a pressure
// sensor that stopped measuring are kept out of the profile.
//
// A sonde in free flight moves through the air: a radiosonde rises at 3 to
// 7 m/s, a dropsonde falls at 10 m/s or more under its parachute, and
// neither crawls at less than stillSpeed for longer than a moment. So its
// pressure reading cannot stay the same, to the file's resolution r (the
// finest decimal place of its pressures, hPa), for longer than it takes to
// cross that step at stillSpeed: the height of the step, by the
// hypsometric equation dz = (R_d T / g) dp / p (Wallace and Hobbs,
// "Atmospheric Science", 2nd ed., 2006, eq. 3.29) at the warm bound
// scaleTemperature, divided by stillSpeed. A stretch of consecutive records
// (in time order) whose pressures lie within half a step of each other for
// longer than that, and longer than hoverTime except at the end of a drop,
// is a sonde that does not move, or a sensor that does not measure:
//
//  1. at the start of the sounding, the sonde before its release (on the
//     ground before an ascent, in the aircraft before a drop): every
//     record before the stretch's last one, the release, is dropped. A
//     record timed before the launch (a negative time) is never of the
//     flight, whatever its pressure does (a ground check whose reading
//     wanders): without such a release before them, those records are
//     dropped as made before the launch. Where the file gives the sonde's
//     vertical speed, an ascent's release is its first record from which
//     every record rises at risingSpeed or more for liftWindow, when the
//     records before it (one at least with a speed) do not and their
//     pressures stay within twice
//     maxSwell (plus a step) of each other for longer than hoverTime: the
//     records before it are dropped, however their reading wanders;
//  2. at the end of a drop, the sonde in the sea: every record after the
//     stretch's first one, the splash, is dropped. By the sonde's vertical
//     speed the fall ends at the last record that falls at fallingSpeed or
//     more, when every record after it falls slower (one at least saying
//     so), their pressures stay within twice maxSwell (plus a step) of
//     each other and not below the splash by more than maxSwell, for
//     longer than a step takes at stillSpeed: a sonde riding the swell,
//     and a first frame in the sea that no longer falls, go with the sea,
//     and a sonde still falling is never cut. The vertical speed of a
//     record is the file's; where the file gives none (no such column, or
//     a missing value), it is the speed at which the pressure shows the
//     sonde moving from that record to the next (the hypsometric equation
//     at scaleTemperature), so the first record at the sea's level, which
//     moves no further, is the first of the sea, and the last record has
//     none: a sonde still falling shows it in its pressure from record
//     to record, and keeps its records. An ascent's release (rule 1) is
//     found by the file's vertical speeds only;
//  3. anywhere else, a pressure sensor that stopped: the pressures after
//     the stretch's first one (the last it measured) are missing, and
//     without a pressure the other values of those records have no place
//     in the profile: those records are dropped too, so that the stretch
//     is a gap in the data as a break of the telemetry is;
//  4. records without a pressure between two readings more than
//     widestBridge apart (a sensor that reads nothing while the others go
//     on) have no place in the profile either, and are dropped;
//  5. a stretch that holds every record is no pressure profile at all:
//     noProfile(), and the file is refused.
//
// Several stretches that follow on each other (a reading that drifts by
// one step on the ground) are one while together they stay longer than
// it takes to cross their whole range (plus a step) at stillSpeed: a
// pressure that keeps rising or falling in coarse steps is no stretch.
//
// Only records with a time, a pressure of 1 to 1200 hPa and no bad mark are
// weighed; a record without a pressure neither makes nor breaks a stretch.
// A sonde moving at v keeps one reading for 1/v of the time the rule asks,
// so no steady flight is taken for a stretch.
// One sort of the records by time (none when they are in order) and one
// walk with two queues: O(n log n).
class StationaryPressureRule {
public:
    // The slowest vertical speed of a sonde in free flight, m/s, with a
    // margin: sondes rise or fall at several m/s, and the synthetic ascents
    // of the benchmarks at 10^6 records creep up at 0.7 m/s.
    static constexpr double stillSpeed = 0.5;
    // How long a sonde in flight may hover, s: a balloon in a downdraft or a
    // dropsonde in an updraft stalls for a moment, and a pressure reading
    // may repeat. Inside the flight and at its start a stretch counts only
    // beyond it; at the end of a drop the fall has ended, and the splash
    // counts from the first repeated reading.
    static constexpr double hoverTime = 2.0;
    // A warm bound on the air's temperature, K: the height of a pressure
    // step is taken no smaller than it is, so no flight is taken for a
    // stretch.
    static constexpr double scaleTemperature = 300.0;
    // The widest gap across which the processing interpolates a series, s
    // (kSeriesGapLimit): the records without a pressure between two
    // readings further apart have no place in the profile.
    static constexpr double widestBridge = kSeriesGapLimit;
    // The highest swell of the sea a sonde floats in, hPa: a pressure that
    // rises and falls by up to this much (waves of some +-4 m) about the
    // sea's level.
    static constexpr double maxSwell = 0.5;
    // The slowest fall of a dropsonde under its parachute near the sea,
    // m/s, with a margin: sondes fall at 10 m/s or more there, and the
    // swell moves a floating sonde up and down at a few m/s at most.
    static constexpr double fallingSpeed = 6.0;
    // The slowest rise of a balloon just released, m/s, with a margin:
    // balloons rise at 3 to 7 m/s, and a sonde at rest on the ground reads
    // a vertical speed near 0.
    static constexpr double risingSpeed = 1.5;
    // How long a balloon just released keeps rising at risingSpeed or more
    // without a record below it, s: its ascent rate carries noise of a
    // m/s or so, but in free flight at 3 to 7 m/s no record of a few
    // seconds reads below risingSpeed, while the speed of a sonde held at
    // rest reads a rise now and then from that noise alone.
    static constexpr double liftWindow = 3.0;

    // times: the placed time column (s since launch, -999 none); pressures
    // (hPa, -999 missing) and status (non-zero and not -999: a bad record;
    // may be shorter or empty) one value per record.
    // verticalSpeeds (m/s, negative down, -999 missing; may be shorter or
    // empty) let the rule see where a drop's fall ends (without them, the
    // pressures show it) and where an ascent's rise starts.
    StationaryPressureRule(const std::vector<double>& times, const std::vector<double>& pressures,
                           const std::vector<double>& status, bool ascending,
                           const std::vector<double>& verticalSpeeds = {});

    // False for a record the rule drops.
    bool kept(std::size_t record) const { return !dropped_[record]; }
    int droppedCount() const { return droppedCount_; }
    // One stretch holds every weighed record: the pressure never changes.
    bool noProfile() const { return noProfile_; }
    // The reason of the refusal when noProfile().
    std::string refusal() const;
    // One line per stretch that the rule set aside; empty when none.
    const std::vector<std::string>& notes() const { return notes_; }
    // The file's pressure resolution, hPa (0.0001 at the finest).
    double resolution() const { return resolution_; }
    // A drop whose fall the rule saw end (rule 2): records after the
    // splash were set aside as the sonde's in the sea.
    bool fallEnded() const { return fallEnded_; }

    // The time a pressure may stay within the resolution r at pressure p
    // (hPa) before the rule takes the sonde for not moving, s.
    static double longestStill(double p, double r);
    // The finest decimal place (1 to 0.0001 hPa) in which the pressures
    // are given.
    static double resolutionOf(const std::vector<double>& pressures);

private:
    // A span of time whose records go: before the release, after the
    // splash, behind a stuck reading, between two readings too far apart.
    enum Kind { BeforeLaunch, Release, Sea, Stuck, Silent, Swell, Rise };
    struct Span {
        double from, to;  // s
        Kind kind;
        int count;          // records dropped
        std::size_t first;  // the weighed record it starts at
    };
    // A run of records (indexes among the weighed ones) whose pressures
    // lie within lo..hi (hPa).
    struct Stretch {
        std::size_t first, last;
        double lo, hi;
    };
    // The records the rule weighs (a time, a pressure of 1 to 1200 hPa, no
    // bad mark), in time order.
    static std::vector<std::size_t> weighedRecords(const std::vector<double>& times,
                                                   const std::vector<double>& pressures,
                                                   const std::vector<double>& status);
    // The runs of one reading (pressures p within half a step, times t)
    // that last longer than a sonde in flight keeps one, overlapping runs
    // merged.
    std::vector<Stretch> plateausOf(const std::vector<double>& p,
                                    const std::vector<double>& t) const;
    // The plateaus that touch joined into one stretch while together they
    // stay longer than a sonde in flight takes to cross their range.
    std::vector<Stretch> joinedStretches(const std::vector<Stretch>& plateaus,
                                         const std::vector<double>& p,
                                         const std::vector<double>& t) const;
    // What the stretches and the sonde's vertical speeds drop, as spans of
    // time, in time order.
    std::vector<Span> flightSpans(const std::vector<double>& times,
                                  const std::vector<std::size_t>& rec,
                                  const std::vector<double>& p, const std::vector<double>& t,
                                  const std::vector<Stretch>& stretches, bool ascending,
                                  const std::vector<double>& verticalSpeeds);
    // One note per span and per gap that dropped a record.
    void describe(const std::vector<Span>& spans, const std::vector<Span>& gaps,
                  const std::vector<double>& p, bool ascending);
    void dropSpans(const std::vector<double>& times, std::vector<Span>& spans);
    // The sonde's vertical speed at each weighed record, m/s (negative
    // down, kMissingValue none): the file's, or where it gives none, the
    // one its pressure shows on the way to the next record.
    static std::vector<double> fallSpeeds(const std::vector<std::size_t>& rec,
                                          const std::vector<double>& p,
                                          const std::vector<double>& t,
                                          const std::vector<double>& speeds);
    // The splash of a drop by the sonde's vertical speeds v (rule 2): the
    // index of the last weighed record of the fall, p.size() for none.
    std::size_t seaByFall(const std::vector<double>& p, const std::vector<double>& t,
                          const std::vector<double>& v);
    // The release of an ascent by the sonde's own vertical speed (rule 1):
    // the index of the first weighed record of the flight, 0 for none.
    std::size_t liftOff(const std::vector<std::size_t>& rec, const std::vector<double>& p,
                        const std::vector<double>& t, const std::vector<double>& speeds);

    std::vector<bool> dropped_;
    std::vector<std::string> notes_;
    double resolution_ = 0.0;
    bool noProfile_ = false;
    int droppedCount_ = 0;
    bool fallEnded_ = false;
    double stuckAt_ = 0.0;
    int weighed_ = 0;
    double seaLow_ = 0.0, seaHigh_ = 0.0;        // hPa, the swell after the splash
    std::size_t seaRecords_ = 0;  // weighed records after the splash
    double seaSpeed_ = 0.0;       // m/s, the vertical speed of the first of them
    double groundLow_ = 0.0, groundHigh_ = 0.0;  // hPa, the wander before the release
    int spikes_ = 0;  // records before the release whose speed reads a rise
};
