// Output writers and the time-aligned table over synthetic soundings of
// 10^4 to 10^6 rows. The text writers write into /dev/null, the netCDF
// writer (which opens its file by name) into a temporary file.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "../tests/support/HeaderFields.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/IxoWriter.h"
#include "output/NetcdfWriter.h"
#include "output/NumberFormat.h"
#include "sounding/SoundingHeader.h"

namespace {

// A descending sounding: 4 Hz records from 12 km down to the sea, with
// every 50th pressure and every 70th latitude missing.
struct Columns {
    // Fills all thirteen columns for n records; f = i / n runs from 0 up to just under 1, so with
    // n = 10000 the last record has f = 0.9999 and an altitude of 1.2 m. Pressure is missing at i
    // = 7, 57, 107, and latitude at i = 3, 73, 143.
    explicit Columns(int n)
    {
        // The loop below indexes every column up to n - 1, so each column must be listed in all()
        // to be resized first.
        for (std::vector<double>* c : all())
            c->resize(n);
        for (int i = 0; i < n; ++i) {
            const double f = static_cast<double>(i) / n;
            time[i] = i * 0.25;
            pres[i] = i % 50 == 7 ? -999.0 : 200.0 + 813.0 * f;
            tdry[i] = -55.0 + 80.0 * f;
            rh[i] = 20.0 + 70.0 * f;
            wspd[i] = 5.0 + 10.0 * std::sin(f * 20.0);
            // fmod keeps the direction in [0, 360): at f = 0.5 the sum 360 wraps to 0.
            wdir[i] = std::fmod(180.0 + 360.0 * f, 360.0);
            u[i] = 3.0;
            v[i] = -4.0;
            lat[i] = i % 70 == 3 ? -999.0 : 25.0 + 0.5 * f;
            lon[i] = -80.0 - 0.5 * f;
            alt[i] = 12000.0 * (1.0 - f);
            gpsAlt[i] = alt[i] + 3.0;
            dz[i] = -11.0 + 2.0 * f;
        }
    }
    std::vector<std::vector<double>*> all()
    {
        return {&time, &pres, &tdry, &rh, &wspd, &wdir, &u, &v, &lat, &lon, &alt, &gpsAlt, &dz};
    }
    std::vector<double> time, pres, tdry, rh, wspd, wdir, u, v, lat, lon, alt, gpsAlt, dz;
};

// Called inside each timed iteration, so building the header is part of every writer's measured
// time; ascending is false to match the falling altitudes of Columns.
SoundingHeader header()
{
    SoundingHeader h;
    HeaderFields::setClock(h, 2006, 5, 23, 21, 3, 59);
    h.launchTime = 1148418239;
    h.ascending = false;
    return h;
}

// The same two attributes go to every writer, so the writers differ only in format and columns.
const WriterAttributes kAttributes = {{"ConfigSetName", "default"}, {"DoQC", "1"}};

void BM_ClassWriter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Columns c(n);
    // One stream serves every iteration; writing into /dev/null leaves the formatting and the
    // writer's own work as the measured cost.
    std::ofstream out("/dev/null");
    for (auto _ : state) {
        // The writer is built and destroyed within each iteration. Unlike the CSV, IXO and netCDF
        // writers, the CLASS writer is given no gpsAlt column.
        ClassWriter w("bench.cls", out, n, header(), kAttributes, c.time.data(),
                      c.pres.data(), c.tdry.data(), c.rh.data(), c.wspd.data(),
                      c.wdir.data(), c.u.data(), c.v.data(), c.lat.data(),
                      c.lon.data(), c.alt.data(), c.dz.data());
        benchmark::DoNotOptimize(w.ok());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_CsvWriter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Columns c(n);
    std::ofstream out("/dev/null");
    for (auto _ : state) {
        CsvWriter w("bench.csv", out, n, header(), kAttributes, c.time.data(),
                    c.pres.data(), c.tdry.data(), c.rh.data(), c.wspd.data(),
                    c.wdir.data(), c.u.data(), c.v.data(), c.lat.data(), c.lon.data(),
                    c.alt.data(), c.gpsAlt.data(), c.dz.data(), true, true);
        benchmark::DoNotOptimize(w.ok());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_IxoWriter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Columns c(n);
    std::ofstream out("/dev/null");
    for (auto _ : state) {
        IxoWriter w("bench.ixo", out, n, header(), kAttributes, c.time.data(),
                    c.pres.data(), c.tdry.data(), c.rh.data(), c.wspd.data(),
                    c.wdir.data(), c.u.data(), c.v.data(), c.lat.data(), c.lon.data(),
                    c.alt.data(), c.gpsAlt.data(), c.dz.data());
        benchmark::DoNotOptimize(w.ok());
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_NetcdfWriter(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    Columns c(n);
    // The netCDF library removes the file it replaces, so never a device.
    const std::string path = "/tmp/bench_output_" + std::to_string(getpid()) + ".nc";
    for (auto _ : state) {
        NetcdfWriter w(path, n, header(), kAttributes, c.time.data(), c.pres.data(),
                       c.tdry.data(), c.rh.data(), c.wspd.data(), c.wdir.data(),
                       c.u.data(), c.v.data(), c.lat.data(), c.lon.data(),
                       c.alt.data(), c.gpsAlt.data(), c.dz.data());
        benchmark::DoNotOptimize(w.ok());
    }
    // Removed once, after all iterations have rewritten the same path.
    std::remove(path.c_str());
    state.SetItemsProcessed(state.iterations() * n);
}

// Fifteen series as the batch program merges them: most share the time
// steps, three are on times of their own (half-step offsets).
void BM_TimeAlignedTable(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<DataSeries> series;
    // Series 0 to 11 share the times 0, 0.25, 0.5 and so on. Series 12, 13 and 14 are offset by
    // 0.125, giving 0.125, 0.375 and so on. Every y value carries its series index, e.g. y = i *
    // 0.5 + 12 for series 12.
    for (int s = 0; s < 15; ++s) {
        DataSeries d{NameKey("S" + std::to_string(s))};
        const double offset = s >= 12 ? 0.125 : 0.0;
        for (int i = 0; i < n; ++i)
            d.append(i * 0.5 + s, i * 0.25 + offset);
        series.push_back(d);
    }
    for (auto _ : state) {
        // A fresh table per iteration times both the adding of all fifteen series and build().
        TimeAlignedTable t;
        for (const DataSeries& d : series)
            t.addSeries(d);
        t.build();
        benchmark::DoNotOptimize(t.column(0));
    }
    state.SetItemsProcessed(state.iterations() * n);
}

// One writer field, " %7.2f" of values of sounding magnitude: the
// writers' formatting against snprintf of the same format.
std::vector<double> fieldValues()
{
    // The 4096 values span ±1013.25, so some need more than the field's width of 7 characters.
    std::vector<double> v(4096);
    for (std::size_t i = 0; i < v.size(); ++i) v[i] = std::sin(i * 0.37) * 1013.25;
    return v;
}

void BM_NumberFormatField(benchmark::State& state)
{
    const std::vector<double> v = fieldValues();
    const NumberFormat f(" %7.2f");
    std::string line;
    for (auto _ : state) {
        // clear() keeps the string's capacity, so after the first iteration the appends allocate
        // nothing and only formatting is timed.
        line.clear();
        for (double x : v) f.append(line, x);
        benchmark::DoNotOptimize(line.data());
    }
    state.SetItemsProcessed(state.iterations() * v.size());
}

void BM_SnprintfField(benchmark::State& state)
{
    const std::vector<double> v = fieldValues();
    std::string line;
    char buffer[64];
    for (auto _ : state) {
        line.clear();
        // snprintf returns the length it wrote. The 64-byte buffer holds any of these values in
        // this format, so that length is exactly the text appended.
        for (double x : v) line.append(buffer, std::snprintf(buffer, sizeof buffer, " %7.2f", x));
        benchmark::DoNotOptimize(line.data());
    }
    // Items are the 4096 fields formatted per iteration, making this directly comparable with
    // BM_NumberFormatField.
    state.SetItemsProcessed(state.iterations() * v.size());
}

}  // namespace

// The two field benchmarks take no size argument; their work is fixed at 4096 values.
BENCHMARK(BM_NumberFormatField);
BENCHMARK(BM_SnprintfField);
BENCHMARK(BM_ClassWriter)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsvWriter)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IxoWriter)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NetcdfWriter)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TimeAlignedTable)->RangeMultiplier(10)->Range(10000, 1000000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
