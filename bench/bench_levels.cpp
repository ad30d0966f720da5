// Levels of synthetic dropsondes of 10^4, 10^5 and 10^6 records (14 km of
// fall through a standard atmosphere with a jet and a tropopause, small
// deterministic noise on every series). Reports the time per record; it
// should stay roughly constant over the range (each level step is one pass
// or a binary search over the series).
//
// BM_LevelsZigzag: an ascent of 10^4 to 3.2 * 10^5 records above 300 hPa
// whose temperature and wind direction zigzag from point to point by more
// than their thresholds, so that nearly every point becomes a significant
// level; the farthest point of each split range then lies at one of its
// ends. The time per record must not grow with the record count.

#include <algorithm>
#include <map>
#include <memory>

#include <benchmark/benchmark.h>

#include "../tests/levels/ProfileSounding.h"
#include "levels/Levels.h"

namespace {

ProfileSounding& sounding(int records)
{
    static std::map<int, std::unique_ptr<ProfileSounding>> cache;
    auto it = cache.find(records);
    if (it != cache.end())
        return *it->second;
    auto s = std::make_unique<ProfileSounding>();
    s->temp = [](double z) { return z < 11000 ? 15.0 - 6.5 * z / 1000.0 : -56.5; };
    s->uOf = [](double z) { return 10 + 30 * std::exp(-std::pow((z - 10000) / 1000, 2)); };
    s->vOf = [](double z) { return 5.0 * std::sin(z / 2000); };
    s->rhOf = [](double z) { return std::max(5.0, 80 - z / 200); };
    s->zStart = 14000;
    s->zEnd = 0;
    s->speed = 10;
    s->dt = 1400.0 / (records - 1);
    s->launchPoint = true;
    s->surfacePoint = true;
    s->sfcAlt = 0;
    s->build();
    unsigned seed = 1;
    auto noise = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return ((seed >> 8) % 1000) / 1000.0 - 0.5;
    };
    for (int i = 1; i < s->tdry.size() - 1; ++i) {
        s->tdry.setY(i, s->tdry.y(i) + 0.1 * noise());
        s->rh.setY(i, s->rh.y(i) + 1.0 * noise());
        double u = s->u.y(i) + 0.5 * noise(), v = s->v.y(i) + 0.5 * noise(), spd, dir;
        windSpeedDirection(u, v, spd, dir);
        s->u.setY(i, u);
        s->v.setY(i, v);
        s->wspd.setY(i, spd);
        s->wdir.setY(i, dir);
    }
    return *cache.emplace(records, std::move(s)).first->second;
}

// Computes the levels of s once per iteration; counts the levels made and
// the time per record.
void runLevels(benchmark::State& state, ProfileSounding& s, int records)
{
    size_t levels = 0;
    for (auto _ : state) {
        auto lv = s.levels();
        levels = lv->levels().size();
        benchmark::DoNotOptimize(lv.get());
    }
    state.counters["levels"] = double(levels);
    state.counters["per_record"] =
        benchmark::Counter(double(records), benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

void BM_Levels(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    runLevels(state, sounding(records), records);
}

ProfileSounding& zigzag(int records)
{
    static std::map<int, std::unique_ptr<ProfileSounding>> cache;
    auto it = cache.find(records);
    if (it != cache.end())
        return *it->second;
    auto s = std::make_unique<ProfileSounding>();
    s->temp = [](double z) { return 15.0 - 6.5 * std::min(z, 11000.0) / 1000.0; };
    s->uOf = [](double) { return 20.0; };
    s->zStart = 10000;
    s->zEnd = 13000;
    s->speed = 3000.0 / (records - 1);
    s->build();
    for (int i = 0; i < s->tdry.size(); ++i) {
        const double sign = i % 2 ? 1.0 : -1.0;
        s->tdry.setY(i, s->tdry.y(i) + 2.0 * sign);
        // 20 m/s turning 15 degrees from point to point.
        double u, v;
        windComponents(20.0, 270.0 + 7.5 * sign, u, v);
        s->u.setY(i, u);
        s->v.setY(i, v);
        s->wdir.setY(i, 270.0 + 7.5 * sign);
    }
    return *cache.emplace(records, std::move(s)).first->second;
}

void BM_LevelsZigzag(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    runLevels(state, zigzag(records), records);
}

} // namespace

BENCHMARK(BM_LevelsZigzag)->Arg(10000)->Arg(80000)->Arg(320000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Levels)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
