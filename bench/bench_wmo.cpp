// Coding the TEMP DROP message of large soundings: the levels of synthetic
// dropsondes of 10^5 and 10^6 records (computed once, outside the timing),
// and hand-made level lists of 10^3 to 10^5 levels. The coder selects and
// sorts the levels a few times per part, so the time per level should stay
// roughly constant over the range.

#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "../tests/levels/ProfileSounding.h"
#include "../tests/wmo/DropsondeHeader.h"
#include "levels/LevelKind.h"
#include "levels/LevelVariable.h"
#include "levels/Levels.h"
#include "sounding/SoundingHeader.h"
#include "wmo/WMOTempDropMessage.h"

namespace {

// Built again for every coded message, so making the header is part of each timed iteration.
SoundingHeader header() { return dropsondeHeader(17, 42); }

// Keeps the sounding in the cache next to its levels, so both live until the program ends.
struct Computed {
    std::unique_ptr<ProfileSounding> sounding;
    std::unique_ptr<Levels> levels;
};

// The levels of a synthetic dropsonde from 14 km to the surface with a jet
// and small deterministic noise.
Levels& soundingLevels(int records)
{
    // One entry per record count, so the sounding and its levels are built outside the timing. The
    // framework may call a benchmark function more than once, and later calls reuse the entry.
    // References into a std::map stay valid when other entries are added.
    static std::map<int, Computed> cache;
    auto it = cache.find(records);
    if (it != cache.end())
        return *it->second.levels;
    Computed c;
    c.sounding = std::make_unique<ProfileSounding>();
    ProfileSounding& s = *c.sounding;
    s.temp = [](double z) { return z < 11000 ? 15.0 - 6.5 * z / 1000.0 : -56.5; };
    s.uOf = [](double z) { return 10 + 30 * std::exp(-std::pow((z - 10000) / 1000, 2)); };
    s.vOf = [](double z) { return 5.0 * std::sin(z / 2000); };
    s.rhOf = [](double z) { return std::max(5.0, 80 - z / 200); };
    s.zStart = 14000;
    s.zEnd = 0;
    s.speed = 10;
    // A 14,000 m fall at 10 m/s lasts 1400 s, and records - 1 intervals give records points. For
    // example, 100,000 records gives dt of about 0.014 s. This needs records > 1.
    s.dt = 1400.0 / (records - 1);
    s.launchPoint = true;
    s.surfacePoint = true;
    s.sfcAlt = 0;
    s.build();
    // A linear congruential generator with a fixed seed, so every run adds the same noise. (seed
    // >> 8) % 1000 / 1000 - 0.5 lies in [-0.5, 0.499].
    unsigned seed = 1;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) % 1000) / 1000.0 - 0.5;
    };
    // Leaves the first and last points (the launch and surface points) without noise.
    for (int i = 1; i < s.tdry.size() - 1; ++i) {
        s.tdry.setY(i, s.tdry.y(i) + 0.3 * noise());
        s.rh.setY(i, s.rh.y(i) + 3.0 * noise());
    }
    c.levels = s.levels();
    return *cache.emplace(records, std::move(c)).first->second.levels;
}

// n significant levels between 1050 and 5 hPa, every variable set.
Levels& manyLevels(int n)
{
    static std::map<int, std::unique_ptr<Levels>> cache;
    auto it = cache.find(n);
    if (it != cache.end())
        return *it->second;
    auto l = std::make_unique<Levels>(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 1.0,
                                      10.0, 10.0, 10.0, 10.0, false, 0.0, 0.0, -999.0);
    // Whatever the constructor put in the list is dropped, and the list is filled by hand below.
    l->levels().clear();
    const int kinds[] = {LevelKind::GDLTemperature, LevelKind::GDLRH, LevelKind::GDLWindSpeed,
                         LevelKind::GDLWindDirection, LevelKind::InversionTop,
                         LevelKind::Standard};
    // The kind cycles through the six entries. Pressure falls linearly from 1050 toward 5 hPa
    // while time counts down and altitude rises. For example, n = 1000 and i = 500 give 527.5 hPa,
    // 700 s and 8000 m.
    for (int i = 0; i < n; ++i) {
        Level v(kinds[i % 6]);
        double p = 1050.0 - 1045.0 * i / n;
        v.setValue(LevelVariable::Time, 1400.0 * (n - i) / n);
        v.setValue(LevelVariable::Pressure, p);
        v.setValue(LevelVariable::Temperature, 25.0 - 80.0 * i / n);
        v.setValue(LevelVariable::RH, 50.0 + 40 * std::sin(i * 0.1));
        v.setValue(LevelVariable::WindSpeed, 5.0 + 40.0 * i / n);
        v.setValue(LevelVariable::WindDirection, std::fmod(i * 7.3, 360.0));
        v.setValue(LevelVariable::Altitude, 16000.0 * i / n);
        l->levels().push_back(v);
    }
    // Sorted once before caching, so every timed coding starts from the same order.
    Levels::sortLevels(l->levels());
    return *cache.emplace(n, std::move(l)).first->second;
}

// Each iteration builds a new message and writes it to a fresh stream. chars keeps the length from
// the last iteration for the report.
void code(benchmark::State& state, Levels& levels)
{
    size_t chars = 0;
    for (auto _ : state) {
        WMOTempDropMessage m(&levels, header(), false);
        std::ostringstream out;
        m.write(out, true);
        chars = out.str().size();
        benchmark::DoNotOptimize(chars);
    }
    state.counters["levels"] = double(levels.levels().size());
    state.counters["chars"] = double(chars);
    // An iteration-invariant rate, inverted, reports the seconds per level.
    state.counters["per_level"] = benchmark::Counter(
        double(levels.levels().size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_CodeSounding(benchmark::State& state)
{
    code(state, soundingLevels(static_cast<int>(state.range(0))));
}

void BM_CodeManyLevels(benchmark::State& state)
{
    code(state, manyLevels(static_cast<int>(state.range(0))));
}

} // namespace

BENCHMARK(BM_CodeSounding)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
// Each step multiplies the level count by ten, so a per_level time that stays flat shows linear
// cost.
BENCHMARK(BM_CodeManyLevels)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
