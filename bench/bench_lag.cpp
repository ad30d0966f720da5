// Per-point cost of the temperature lag correction's pieces on a balloon
// ascent of 10^4, 10^5 and 10^6 samples over 6200 s (5 m/s from 1000 hPa,
// the temperature given to 0.01 deg C and the raw pressure to 0.1 hPa as a
// sounding file gives them): the ventilation speed (whose windows widen
// where the pressure changes too slowly, high up), the time constant curve
// built from it, and the correction T + tau dT/dt. Every benchmark reports
// "per_point"; it must stay flat over the range (each window end and each
// series is walked once, forward).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/DataSeries.h"
#include "qc/QCOpTdryDynCor.h"
#include "qc/TdryTimeConstantCurve.h"
#include "qc/VentilationSpeed.h"

namespace {

struct Ascent {
    DataSeries pressure{"QCPres"}, rawPressure{"RawPres"}, temperature{"QCTdry"}, rh{"QCRH"},
        verticalVelocity{"QCDz"};

    explicit Ascent(int n)
    {
        const double dt = 6200.0 / n;
        for (DataSeries* s : {&pressure, &rawPressure, &temperature, &rh, &verticalVelocity})
            s->reserve(n);
        for (int i = 0; i < n; ++i) {
            const double t = i * dt, z = 5.0 * t;
            // A scale height of 7.5 km, and a little sway of the ascent rate.
            const double p = 1000.0 * std::exp(-z / 7500.0);
            pressure.append(p, t);
            rawPressure.append(std::round(p * 10.0) / 10.0, t);
            temperature.append(std::round((15.0 - 0.0065 * std::min(z, 11000.0)) * 100.0) / 100.0,
                               t);
            rh.append(50.0, t);
            verticalVelocity.append(5.0 + 0.3 * std::sin(t / 40.0), t);
        }
    }
};

const Ascent& ascent(int n)
{
    // One at a time: the largest holds 100 MB of series.
    static std::unique_ptr<Ascent> held;
    static int made = 0;
    if (made != n) {
        held.reset();
        held = std::make_unique<Ascent>(n);
        made = n;
    }
    return *held;
}

void perPoint(benchmark::State& state, int n)
{
    state.counters["per_point"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * n,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_VentilationSpeed(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Ascent& a = ascent(n);
    int widened = 0;
    for (auto _ : state) {
        const VentilationSpeed v(&a.pressure, &a.rawPressure, &a.temperature, &a.rh,
                                 &a.verticalVelocity, 0.1, 10.0);
        widened = v.widened();
        benchmark::DoNotOptimize(v.series().points().data());
    }
    perPoint(state, n);
    state.counters["widened"] = widened;
}

void BM_TdryTimeConstantCurve(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Ascent& a = ascent(n);
    TdryTimeConstantCurve curve;
    for (auto _ : state) {
        curve.build(&a.pressure, &a.temperature, &a.verticalVelocity);
        benchmark::DoNotOptimize(curve.series());
    }
    perPoint(state, n);
}

void BM_TdryDynCor(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Ascent& a = ascent(n);
    TdryTimeConstantCurve curve;
    curve.build(&a.pressure, &a.temperature, &a.verticalVelocity);
    for (auto _ : state) {
        state.PauseTiming();
        DataSeries temperature(a.temperature);
        state.ResumeTiming();
        QCOpTdryDynCor().apply(&temperature, curve, 10.0);
        benchmark::DoNotOptimize(temperature.points().data());
    }
    perPoint(state, n);
}

}  // namespace

BENCHMARK(BM_VentilationSpeed)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TdryTimeConstantCurve)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TdryDynCor)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
