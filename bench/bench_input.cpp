// Reading soundings: CSV and Lofta files of n records, and the series
// collection with a QC initialisation over them. Every stage should grow
// linearly in n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "NumberText.h"
#include "SeriesCollection.h"
#include "SoundingFile.h"

namespace {

std::string csvText(int n)
{
    std::string t = "FileFormat,CSV\nYear,2006\nMonth,5\nDay,24\nHour,1\nMinute,2\nSecond,3\n"
                    "Pressure,1000\nFields,Time,Pressure,Temperature,RH,Speed,Direction,"
                    "Latitude,Longitude,Altitude,GPS Altitude,Dewpoint,Uwnd,Vwnd,Ascent\n";
    char line[200];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line,
                      "Data,%d.0,%.2f,20.00,50.00,5.00,180.00,40.00000,-105.00000,%d.0,%d.0,"
                      "10.00,0.00,5.00,5.00\n",
                      i, 1000.0 - i * 0.0009, i * 5, i * 5);
        t += line;
    }
    return t;
}

std::string loftaText(int n)
{
    std::string t = "LOFTA D-file\nLOFTA-T01 FMT Version: 1.6   Data file format version\n"
                    "LOFTA-T01 LAU 091234567 090312 000000.00\n";
    char line[200];
    for (int i = 0; i < n; ++i) {
        const int s = i;  // hours past 23 are normalised into the next days
        std::snprintf(line, sizeof line,
                      "LOFTA-D01 S%d0 091234567 090312 %02d%02d%02d.00 %.1f -10.5 41.0 271.0 "
                      "20.5 -11.0 -150.01 20.01 5590.0 9 41.0 40.0 0 0 5601.0\n",
                      i % 7 == 0 ? 1 : 0, s / 3600, (s / 60) % 60, s % 60, 500.0 + i * 0.001);
        t += line;
    }
    return t;
}

void readAndInit(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        std::istringstream in(text);
        SoundingFile f("bench", in);
        SeriesCollection s(&f);
        s.initQC(0, true);
        benchmark::DoNotOptimize(s.qcReady());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CsvFile(benchmark::State& state)
{
    readAndInit(state, csvText((int)state.range(0)));
}

void BM_LoftaFile(benchmark::State& state)
{
    readAndInit(state, loftaText((int)state.range(0)));
}

// The words of a record line: the readers' conversion against strtod.
const char* const kWords[] = {"1013.25", "-10.5", "41.0", "271.0", "-150.01", "20.01",
                              "5590.0", "9", "0.00012", "-999"};

void BM_NumberTextWords(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (const char* w : kWords) {
            const char* end = nullptr;
            sum += NumberText::toDouble(w, w + std::strlen(w), end);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}

void BM_StrtodWords(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (const char* w : kWords) sum += std::strtod(w, nullptr);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 10);
}

} // namespace

BENCHMARK(BM_NumberTextWords);
BENCHMARK(BM_StrtodWords);
BENCHMARK(BM_CsvFile)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK(BM_LoftaFile)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();
BENCHMARK_MAIN();
