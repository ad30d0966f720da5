// Reading soundings: CSV and Lofta files of 10^3 to 10^6 records (the
// synthetic atmosphere of SyntheticFiles.h), and the series collection with
// a QC initialisation over them. Every stage should grow linearly in n.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "input/NumberText.h"
#include "input/SoundingFile.h"
#include "sounding/SeriesCollection.h"
#include "SyntheticFiles.h"
#include "TextStream.h"

namespace {

// The text is read in place (TextStream.h), not copied into a string
// stream per iteration.
void readAndInit(benchmark::State& state, const std::string& text)
{
    for (auto _ : state) {
        TextStream in(text);
        SoundingFile f("bench", in);
        SeriesCollection s(&f);
        s.initQC(0, true);
        benchmark::DoNotOptimize(s.qcReady());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CsvFile(benchmark::State& state)
{
    readAndInit(state, SyntheticFiles::file(SyntheticFiles::CSV, (int)state.range(0)));
}

void BM_LoftaFile(benchmark::State& state)
{
    readAndInit(state, SyntheticFiles::file(SyntheticFiles::LOFTA, (int)state.range(0)));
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
BENCHMARK(BM_CsvFile)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK(BM_LoftaFile)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity();
BENCHMARK_MAIN();
