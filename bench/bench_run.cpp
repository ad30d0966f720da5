// One descending sounding of 10^4, 10^5 and 10^6 records through the whole
// processing run (load, QC, levels, message) and the CLASS, netCDF and CSV
// writers fed from one time-aligned table, as the console program does it.
// The time per record should stay about the same from 10^4 to 10^6.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/Registry.h"
#include "config/StandardConfigSet.h"
#include "data/DataSeries.h"
#include "data/TimeAlignedTable.h"
#include "input/SoundingFile.h"
#include "output/ClassWriter.h"
#include "output/CsvWriter.h"
#include "output/NetcdfWriter.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOMessage.h"

namespace {

// A Lofta D-file of n records (10 Hz up to 200,000 of them, denser beyond)
// falling from 15 km to the sea: a standard-atmosphere temperature (6.5
// K/km to 11 km, isothermal above), pressure by the hypsometric equation of
// a 7.6 km scale height, a jet of 40 m/s at 10 km.
std::string loftaFile(int n)
{
    std::string text =
        "LOFTA D-file, synthetic\n"
        "LOFTA-T01 FMT Version: 1.6   Data file format version\n"
        "LOFTA-T01 LAU 241234567 240912 000000.00\n";
    char line[400];
    const double top = 15000.0;
    // 10 Hz while that keeps the sounding within 20,000 s (the readers keep
    // 6 h of it); denser beyond, where records share the tenths the time
    // word carries.
    const long dtCs = std::max(1L, std::min(10L, 2000000L / n));
    for (int i = 0; i < n; ++i) {
        const long tCs = dtCs * (i + 1);
        const double z = top * (1.0 - static_cast<double>(i + 1) / (n + 1));
        const double temp = z < 11000.0 ? 15.0 - 6.5 * z / 1000.0 : -56.5;
        const double p = 1013.25 * std::exp(-z / 7600.0);
        const double rh = 80.0 - 60.0 * z / top;
        const double wspd = 5.0 + 35.0 * std::exp(-std::pow((z - 10000.0) / 3000.0, 2));
        const double wdir = 180.0 + 90.0 * z / top;
        const long whole = tCs / 100;
        const int day = 12 + static_cast<int>(whole / 86400);
        const long s = whole % 86400;
        const int tenth = static_cast<int>((tCs % 100) / 10);
        std::snprintf(line, sizeof line,
                      "LOFTA-D01 S00 241234567 2409%02d %02ld%02ld%02ld.%d0 %.2f %.2f %.1f %.1f "
                      "%.2f -11.0 -70.0000 38.5000 %.1f 9 %.1f %.1f 0 0 %.1f\n",
                      day, s / 3600, (s / 60) % 60, s % 60, tenth, p, temp, rh, wdir, wspd, z,
                      rh, rh, z);
        text += line;
    }
    return text;
}

void BM_ProcessAndWrite(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string file = loftaFile(n);
    char ncName[] = "/tmp/tresk-bench-run-XXXXXX";
    const int fd = ::mkstemp(ncName);
    if (fd >= 0) ::close(fd);
    std::ofstream null("/dev/null");

    for (auto _ : state) {
        Registry registry;
        StandardConfigSet config(&registry);
        ProcessingRun run(&config, "bench", &SoundingFile::open);
        std::istringstream in(file);
        run.load("bench.txt", in);
        run.doQC();

        TimeAlignedTable table;
        const DataSeries none;
        const char* names[] = {"QCTime", "QCPres", "QCTdry", "QCRH", "QCWspd", "QCWdir", nullptr,
                               "QCLat", "QCLon", "QCDz", "QCU", "QCV", "RawGpsAlt", "RawLat",
                               "RawLon"};
        for (const char* name : names) {
            const DataSeries* s = name ? run.series(name) : run.altitudeSeries();
            table.addSeries(s ? *s : none);
        }
        table.build();
        const int rows = table.rowCount();
        auto c = [&](int i) { return table.column(i); };
        WriterAttributes attributes = run.descriptionList();
        const WriterAttributes options = run.optionList();
        attributes.insert(attributes.end(), options.begin(), options.end());
        const SoundingHeader header = run.launchHeader();
        ClassWriter(ncName, null, rows, header, attributes, c(0), c(1), c(2), c(3), c(4), c(5),
                    c(10), c(11), c(7), c(8), c(6), c(9));
        NetcdfWriter(ncName, rows, header, attributes, c(0), c(1), c(2), c(3), c(4), c(5), c(10),
                     c(11), c(7), c(8), c(6), c(12), c(9));
        CsvWriter(ncName, null, rows, header, attributes, c(0), c(1), c(2), c(3), c(4), c(5),
                  c(10), c(11), c(7), c(8), c(6), c(12), c(9), false, table.firstRowFlagged());

        run.doLevels();
        run.doWMO();
        if (run.wmoMessage()) run.wmoMessage()->write(null, false);
        benchmark::DoNotOptimize(rows);
    }
    std::remove(ncName);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(n));
}

}  // namespace

BENCHMARK(BM_ProcessAndWrite)->Arg(10000)->Arg(100000)->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
