// Per-point cost of the series operations that run once per sample of a
// sounding. Every benchmark reports "per_point" (time per point); it must
// stay flat from 10^4 to 10^6 points. An erase per removed point or a scan
// per look-up would multiply it by ten per decade; what remains between
// 10^5 and 10^6 is the memory traffic of a 16 MB series that no longer fits
// in the cache (compare BM_Refill, a plain copy of the points).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "data/DataSeries.h"

namespace {

DataSeries makeSeries(int n)
{
    DataSeries s("QCPres");
    s.reserve(n);
    for (int i = 0; i < n; ++i) s.append(1000.0 - i * 0.001, i * 0.5);
    return s;
}

void perPoint(benchmark::State& state, int n)
{
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// n look-ups in ascending x (one per sample of another series).
void BM_YAtAscending(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    for (auto _ : state) {
        double sum = 0.0, out = 0.0;
        for (int i = 0; i < n; ++i)
            if (s.yAt(i * 0.5 + 0.25, 60.0, out)) sum += out;
        benchmark::DoNotOptimize(sum);
    }
    perPoint(state, n);
}

// Look-ups at the times of a sparser series: forward, a few points apart
// (the last answer is two points behind, and then some).
void BM_YAtStride(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    for (auto _ : state) {
        double sum = 0.0, out = 0.0;
        for (int i = 0; i < n; i += 7)
            if (s.yAt(i * 0.5 + 0.25, 60.0, out)) sum += out;
        benchmark::DoNotOptimize(sum);
    }
    perPoint(state, n);
}

// The removal benchmarks first refill a working copy by assignment (no new
// allocation after the first round); BM_Refill is that refill alone.
void BM_Refill(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    DataSeries c;
    for (auto _ : state) {
        c = s;
        benchmark::DoNotOptimize(c.size());
    }
    perPoint(state, n);
}

void BM_RemoveBetweenHalf(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    DataSeries c;
    for (auto _ : state) {
        c = s;
        c.removeBetween(n * 0.125, n * 0.375);
        benchmark::DoNotOptimize(c.size());
    }
    perPoint(state, n);
}

void BM_RemoveAfterHalf(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    DataSeries c;
    for (auto _ : state) {
        c = s;
        c.removeAfter(n * 0.25);
        benchmark::DoNotOptimize(c.size());
    }
    perPoint(state, n);
}

// Every other point marked bad (a noisy check), removed in one pass.
void BM_EraseMarkedEveryOther(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    std::vector<bool> marked(n);
    for (int i = 0; i < n; ++i) marked[i] = (i % 2) == 1;
    DataSeries c;
    for (auto _ : state) {
        c = s;
        c.eraseMarked(marked);
        benchmark::DoNotOptimize(c.size());
    }
    perPoint(state, n);
}

// Removal by a set of times (bad-CRC records): every third time.
void BM_RemoveXValuesEveryThird(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const DataSeries s = makeSeries(n);
    std::vector<double> times;
    for (int i = 0; i < n; i += 3) times.push_back(i * 0.5);   // times of a series
    DataSeries c;
    for (auto _ : state) {
        c = s;
        c.removeXValues(times);
        benchmark::DoNotOptimize(c.size());
    }
    perPoint(state, n);
}

#define SIZES RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_YAtAscending)->SIZES;
BENCHMARK(BM_YAtStride)->SIZES;
BENCHMARK(BM_Refill)->SIZES;
BENCHMARK(BM_RemoveBetweenHalf)->SIZES;
BENCHMARK(BM_RemoveAfterHalf)->SIZES;
BENCHMARK(BM_EraseMarkedEveryOther)->SIZES;
BENCHMARK(BM_RemoveXValuesEveryThird)->SIZES;

}  // namespace

BENCHMARK_MAIN();
