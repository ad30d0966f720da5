// QCEngine::process on synthetic dropsondes of 10^4, 10^5 and 10^6 records
// (0.5 s apart up to 40,000 records, denser beyond; 6 km of fall). Reports
// the time per record; it should stay roughly constant over the range (the
// chain is linear in the record count).

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "../tests/qc/SyntheticSounding.h"
#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/MessageLog.h"
#include "input/SoundingFile.h"
#include "qc/QCEngine.h"

namespace {

const std::string& soundingText(int records)
{
    static std::map<int, std::string> cache;
    auto it = cache.find(records);
    if (it != cache.end()) return it->second;
    SyntheticSounding s;
    s.records = records;
    // 0.5 s apart while that keeps the sounding within 20,000 s (the
    // readers keep 6 h of it), denser beyond.
    s.dt = records * 0.5 <= 20000.0 ? 0.5 : 20000.0 / records;
    s.speed = 6000.0 / (records * s.dt);
    s.temperatureSpikeTime = records * s.dt / 2;
    s.pressureReversalStart = records * s.dt / 3;
    return cache.emplace(records, s.csv()).first->second;
}

void BM_QCProcess(benchmark::State& state)
{
    const int records = static_cast<int>(state.range(0));
    Registry registry;
    StandardConfigSet config(&registry);
    MessageLog log;
    std::istringstream input(soundingText(records));
    QCEngine engine(SoundingFile::open("bench.csv", input), &config, &log);
    if (!engine.isLoaded()) {
        state.SkipWithError("synthetic sounding did not load");
        return;
    }
    for (auto _ : state) {
        log.clear();
        engine.process(nullptr);
        benchmark::DoNotOptimize(engine.series("QCAltUp"));
    }
    state.counters["per_record"] = benchmark::Counter(
        static_cast<double>(records),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["qc_points"] = engine.series("QCPres")->size();
}

}  // namespace

BENCHMARK(BM_QCProcess)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
