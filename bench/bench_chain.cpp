// The whole chain over synthetic soundings of 10^4, 10^5 and 10^6 records:
// reading each kind of formats/input/InputKinds (type detection and
// reader), the whole processing of a dropsonde in one process (load, QC,
// levels, message, time-aligned table and the CLASS, netCDF, CSV and IXO
// writers), and the console program run on it as a separate process (when
// the environment names it in TRESKQC). Reports the time per record, which
// should stay flat over the range.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../fuzz/SoundingChain.h"
#include "input/SoundingFile.h"
#include "SyntheticFiles.h"
#include "TextStream.h"

extern char** environ;

namespace {

// The readers and the coder take every time as UTC, as the programs do.
const bool utc = (setenv("TZ", "GMT0", 1), true);

// The file text of one kind and size; only the latest is kept (the
// benchmarks run one kind and size after another).
const std::string& fileText(SyntheticFiles::Kind kind, int records)
{
    static int cachedKind = -1, cachedRecords = -1;
    static std::string text;
    if (cachedKind != kind || cachedRecords != records) {
        text.clear();
        text.shrink_to_fit();
        text = SyntheticFiles::file(kind, records);
        cachedKind = kind;
        cachedRecords = records;
    }
    return text;
}

const std::string& scratchDir()
{
    static const std::string dir = [] {
        char name[] = "/tmp/tresk-bench-XXXXXX";
        const char* made = mkdtemp(name);
        return std::string(made ? made : "/tmp");
    }();
    return dir;
}

void perRecord(benchmark::State& state, int records)
{
    state.counters["per_record"] = benchmark::Counter(
        double(records), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Read(benchmark::State& state, SyntheticFiles::Kind kind)
{
    const int records = int(state.range(0));
    const std::string& text = fileText(kind, records);
    int read = 0;
    for (auto _ : state) {
        TextStream in(text);  // the text in place, not a copy per iteration
        SoundingFile file("bench", in);
        read = file.recordCount();
        if (!file.isValid())
            state.SkipWithError("synthetic file did not load");
        benchmark::DoNotOptimize(read);
    }
    state.counters["records"] = read;
    perRecord(state, records);
}

// Everything the console program does for a dropsonde, in this process.
void BM_WholeRun(benchmark::State& state)
{
    const int records = int(state.range(0));
    const std::string& text = fileText(SyntheticFiles::LOFTA, records);
    const std::string netcdf = scratchDir() + "/run.nc";
    SoundingChain::Outcome out;
    for (auto _ : state) {
        out = SoundingChain::run(text, netcdf);
        if (!out.hasMessage)
            state.SkipWithError("the run coded no message");
        benchmark::DoNotOptimize(out.rowCount);
    }
    state.counters["rows"] = out.rowCount;
    perRecord(state, records);
}

// The console program as its users run it: its own process, the file named
// on its command line, every output asked for.
void BM_TreskQC(benchmark::State& state)
{
    const char* program = std::getenv("TRESKQC");
    if (!program || access(program, X_OK) != 0) {
        state.SkipWithError("TRESKQC does not name the console program");
        return;
    }
    const int records = int(state.range(0));
    const std::string input = scratchDir() + "/dropsonde.txt";
    {
        std::ofstream f(input, std::ios::binary | std::ios::trunc);
        f << fileText(SyntheticFiles::LOFTA, records);
    }
    const std::string netcdf = scratchDir() + "/treskqc.nc";
    const char* argv[] = {program, "-i", input.c_str(), "-c/dev/null", "-e/dev/null",
                          "-w/dev/null", "-n", netcdf.c_str(), nullptr};
    for (auto _ : state) {
        pid_t pid = 0;
        if (posix_spawn(&pid, program, nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            state.SkipWithError("cannot start the console program");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the console program failed");
            break;
        }
    }
    perRecord(state, records);
}

} // namespace

#define SIZES Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK_CAPTURE(BM_Read, Csv, SyntheticFiles::CSV)->SIZES;
BENCHMARK_CAPTURE(BM_Read, Lofta, SyntheticFiles::LOFTA)->SIZES;
BENCHMARK_CAPTURE(BM_Read, Pirl, SyntheticFiles::PIRL)->SIZES;
BENCHMARK_CAPTURE(BM_Read, Quvan, SyntheticFiles::QUVAN)->SIZES;
BENCHMARK_CAPTURE(BM_Read, Class, SyntheticFiles::CLASS)->SIZES;
BENCHMARK_CAPTURE(BM_Read, Vorne, SyntheticFiles::VORNE)->SIZES;
BENCHMARK(BM_WholeRun)->SIZES;
BENCHMARK(BM_TreskQC)->SIZES->UseRealTime();

BENCHMARK_MAIN();
