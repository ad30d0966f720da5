// The rule that finds a sonde that does not move: flights at any speed a
// sonde flies, to any height, at any rate and resolution of the file, keep
// every record; a sonde still on the ground, in the sea or behind a stuck
// sensor loses the records of that stretch.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "sounding/StationaryPressureRule.h"

namespace {

// A record column made by the time step, the record count, the pressure
// resolution and the height (m) at each time; pressure from a scale
// height of 7 km, rounded to the resolution.
struct Columns {
    std::vector<double> times, pressures;
};
Columns sounding(double dt, int n, double resolution, const std::function<double(double)>& z)
{
    Columns c;
    for (int i = 0; i < n; ++i) {
        const double t = i * dt;
        c.times.push_back(t);
        c.pressures.push_back(std::round(1013.0 * std::exp(-z(t) / 7000.0) / resolution) *
                              resolution);
    }
    return c;
}

int dropped(const StationaryPressureRule& rule, std::size_t n)
{
    int count = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (!rule.kept(i)) ++count;
    return count;
}

}  // namespace

TEST(StationaryPressureRule, EveryFlightKeepsEveryRecord)
{
    struct Case {
        const char* what;
        bool ascending;
        double dt, resolution;
        int n;
        std::function<double(double)> z;
    };
    const std::vector<Case> cases = {
        {"ascent at 3 m/s to 48 km, 1 s, 0.1 hPa", true, 1.0, 0.1, 16000,
         [](double t) { return 3.0 * t; }},
        {"ascent at 5 m/s to 40 km, 0.02 s, 0.01 hPa", true, 0.02, 0.01, 400000,
         [](double t) { return 5.0 * t; }},
        {"ascent that hovers for 2 s at 5 km", true, 0.5, 0.01, 4000,
         [](double t) { return t < 1000 ? 5.0 * t : t < 1002 ? 5000.0 : 5000.0 + 5.0 * (t - 1002); }},
        {"drop at 11 m/s from 12 km, 4 Hz, 0.1 hPa", false, 0.25, 0.1, 4300,
         [](double t) { return 12000.0 - 11.0 * t; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Columns s = sounding(c.dt, c.n, c.resolution, c.z);
        const StationaryPressureRule rule(s.times, s.pressures, {}, c.ascending);
        EXPECT_NEAR(rule.resolution(), c.resolution, 1e-12);
        EXPECT_EQ(dropped(rule, s.times.size()), 0);
        EXPECT_TRUE(rule.notes().empty()) << rule.notes().front();
        EXPECT_FALSE(rule.noProfile());
    }
}

TEST(StationaryPressureRule, AStillSondeLosesTheRecordsOfItsStretch)
{
    auto fall = [](double t) { return 9900.0 - 11.0 * t; };
    auto landed = [](double t) { return std::max(0.0, 9900.0 - 11.0 * t); };
    // The pressures from `from` s on: one held reading, or none.
    auto held = [](double from, double to, bool none) {
        return [=](Columns& s) {
            double reading = -999.0;
            for (std::size_t i = 0; i < s.times.size(); ++i) {
                if (s.times[i] < from || s.times[i] > to) continue;
                if (reading == -999.0) reading = s.pressures[i];
                else s.pressures[i] = none ? -999.0 : reading;
            }
        };
    };
    struct Case {
        const char* what;
        bool ascending;
        std::function<double(double)> z;
        std::function<void(Columns&)> edit;
        std::function<bool(double)> goes;  // which times are dropped
    };
    const std::vector<Case> cases = {
        // The reading steps once by the resolution while it waits: one stretch.
        {"ascent released at 100 s", true,
         [](double t) { return t < 100 ? (t < 50 ? 0.5 : 0.0) : 5.0 * (t - 100); }, {},
         [](double t) { return t < 100; }},
        // The record at 900 s is the first at the sea's level: its fall
        // has stopped there, so it goes with the sea.
        {"drop that floats from 900 s", false, landed, {}, [](double t) { return t >= 900; }},
        {"drop that floats from 900 s, its pressure lost from 920 s", false, landed,
         held(920, 1e9, true), [](double t) { return t >= 900; }},
        {"drop whose sensor sticks from 300 s to 360 s", false, fall, held(300, 360, false),
         [](double t) { return t > 300 && t <= 360; }},
        {"drop whose sensor reads nothing from 300 s to 360 s", false, fall,
         held(300, 360, true), [](double t) { return t > 300 && t <= 360; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Columns s = sounding(0.5, 1900, 0.01, c.z);
        if (c.edit) c.edit(s);
        const StationaryPressureRule rule(s.times, s.pressures, {}, c.ascending);
        ASSERT_EQ(rule.notes().size(), 1u);
        for (std::size_t i = 0; i < s.times.size(); ++i)
            ASSERT_EQ(rule.kept(i), !c.goes(s.times[i])) << s.times[i] << " s";
    }
}

// With the sonde's vertical speeds the end of a drop is where the sonde
// stops falling: a sonde still falling keeps every record, even when its
// last reading dips, and one riding the swell loses the records after it.
// Without them (none given, or missing) the speeds are those the pressure
// shows from each record to the next: the record at 900 s, the first at
// the sea's level, no longer falls and goes with the sea; where the file
// says it still fell there, it stays.
TEST(StationaryPressureRule, TheFallEndsWhereTheSondeStopsFalling)
{
    auto fall = [](double t) { return std::max(0.0, 9900.0 - 11.0 * t); };
    enum Speeds { Given, None, Missing };
    struct Case {
        const char* what;
        double end;        // s, the last record's time
        double swell;      // hPa, after 900 s
        double lastDip;    // hPa, the last reading lower by this
        bool cut;          // the records of the sea go
        Speeds speeds;
    };
    const std::vector<Case> cases = {
        {"still falling at 11 m/s", 899.5, 0.0, 0.0, false, Given},
        {"still falling, its last reading 0.05 hPa low", 899.5, 0.0, 0.05, false, Given},
        {"afloat for 30 s in a swell of +-0.5 hPa", 930.0, 0.5, 0.0, true, Given},
        {"afloat for 5 s in a swell of +-0.05 hPa", 905.0, 0.05, 0.0, true, Given},
        {"no speeds, still falling at 11 m/s", 899.5, 0.0, 0.0, false, None},
        {"no speeds, still falling, its last reading 0.05 hPa low", 899.5, 0.0, 0.05, false,
         None},
        {"speeds missing, still falling, its last reading 0.3 hPa low", 899.5, 0.0, 0.3, false,
         Missing},
        {"no speeds, afloat for 30 s in a swell of +-0.5 hPa", 930.0, 0.5, 0.0, true, None},
        {"no speeds, afloat for 5 s in a swell of +-0.05 hPa", 905.0, 0.05, 0.0, true, None},
        {"speeds missing, afloat for 30 s in a swell of +-0.2 hPa", 930.0, 0.2, 0.0, true,
         Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Columns s = sounding(0.5, static_cast<int>(c.end / 0.5) + 1, 0.01, fall);
        std::vector<double> speeds;
        for (std::size_t i = 0; i < s.times.size(); ++i) {
            const double t = s.times[i];
            if (c.speeds != None) speeds.push_back(c.speeds == Missing ? -999.0
                                                   : t <= 900.0        ? -11.0
                                                                       : 0.0);
            if (t > 900.0)
                s.pressures[i] =
                    std::round((1013.0 + c.swell * std::sin(t - 900.0)) * 100.0) / 100.0;
        }
        s.pressures.back() -= c.lastDip;
        const StationaryPressureRule rule(s.times, s.pressures, {}, false, speeds);
        EXPECT_EQ(rule.notes().size(), c.cut ? 1u : 0u);
        const double sea = c.speeds == Given ? 900.5 : 900.0;
        for (std::size_t i = 0; i < s.times.size(); ++i)
            ASSERT_EQ(rule.kept(i), !(c.cut && s.times[i] >= sea)) << s.times[i] << " s";
    }
}

// Likewise the start of an ascent: the release is where the sonde starts
// rising, however the reading wanders on the ground; a sonde that rises
// from its first record keeps them all.
TEST(StationaryPressureRule, TheAscentStartsWhereTheSondeStartsRising)
{
    struct Case {
        const char* what;
        double rest;    // s on the ground before the release
        double wander;  // hPa
    };
    for (const Case& c : {Case{"released at once", 0.0, 0.0},
                          Case{"100 s at rest, +-0.1 hPa", 100.0, 0.1},
                          Case{"100 s at rest, +-0.4 hPa", 100.0, 0.4}}) {
        SCOPED_TRACE(c.what);
        const double rest = c.rest;
        Columns s = sounding(0.5, 4000, 0.01,
                             [=](double t) { return t < rest ? 0.0 : 5.0 * (t - rest); });
        std::vector<double> speeds;
        for (std::size_t i = 0; i < s.times.size(); ++i) {
            const double t = s.times[i];
            speeds.push_back(t < rest ? 0.0 : 5.0);
            if (t < rest)
                s.pressures[i] = std::round((1013.0 + c.wander * std::sin(1.3 * t)) * 100.0) / 100.0;
        }
        const StationaryPressureRule rule(s.times, s.pressures, {}, true, speeds);
        EXPECT_EQ(rule.notes().size(), rest > 0.0 ? 1u : 0u);
        for (std::size_t i = 0; i < s.times.size(); ++i)
            ASSERT_EQ(rule.kept(i), s.times[i] >= rest) << s.times[i] << " s";
    }
}
