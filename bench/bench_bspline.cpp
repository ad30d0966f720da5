// Build and evaluation cost of the smoothing spline at 10^4 .. 10^6 points:
// the time per point should stay flat (linear cost).
#include "bspline/Spline.h"
#include "bspline/SplineBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

void makeSeries(int n, std::vector<double>& x, std::vector<double>& y)
{
    x.resize(n);
    y.resize(n);
    for (int i = 0; i < n; ++i) {
        x[i] = 0.25 * i;  // 4 Hz samples
        y[i] = 1000.0 - 0.01 * x[i] + std::sin(0.3 * x[i]) + 0.2 * std::sin(7.1 * x[i]);
    }
}

// One smoothing as the QC steps do it: base, spline, evaluate at every point.
void BM_SmoothSeries(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x, y;
    makeSeries(n, x, y);
    for (auto _ : state) {
        SplineBase base(x.data(), n, 10.0, 2, 0);
        Spline spline(base, y.data());
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += spline.evaluate(x[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SmoothSeries)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// The same smoothing on a base of the spline's own, as the QC's series
// splines build it: the matrix and the right-hand side in one walk.
void BM_SmoothSeriesOneWalk(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x, y;
    makeSeries(n, x, y);
    for (auto _ : state) {
        Spline spline(x.data(), y.data(), n, 10.0, 2, 0);
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += spline.evaluate(x[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SmoothSeriesOneWalk)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

// A wide wavelength (fewer nodes) and slopes, as the tropopause finder uses it.
void BM_SlopeWideWavelength(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<double> x, y;
    makeSeries(n, x, y);
    for (auto _ : state) {
        SplineBase base(x.data(), n, 1000.0, 2, 0);
        Spline spline(base, y.data());
        double sum = 0.0;
        for (int i = 0; i < n; ++i) sum += spline.slope(x[i]);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SlopeWideWavelength)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
