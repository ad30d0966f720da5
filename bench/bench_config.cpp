// Reading a configuration file: one set of 10^2 to 10^4 options (the bundled
// file has 76), parsed and indexed by the registry. The time per option
// should stay flat; a walk that recounts the set for every option grows
// with the square of the count.

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include "config/XmlRegistry.h"

namespace {

// A configuration file of that many numeric options, written once per size.
const std::string& configFile(int options)
{
    static std::map<int, std::string> files;
    auto it = files.find(options);
    if (it != files.end()) return it->second;
    const std::string path =
        "/tmp/tresk-bench-config-" + std::to_string(::getpid()) + "-" + std::to_string(options) +
        ".xml";
    std::ofstream out(path, std::ios::binary);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" ?>\n"
           "<treskConfig>\n  <active>Default</active>\n  <set name=\"Default\">\n";
    for (int i = 0; i < options; ++i)
        out << "    <option name=\"Option" << i << "\" type=\"numeric\">\n"
            << "      <current>" << i << ".000000</current>\n"
            << "      <default>" << i << ".000000</default>\n    </option>\n";
    out << "  </set>\n</treskConfig>\n";
    return files.emplace(options, path).first->second;
}

void BM_LoadConfiguration(benchmark::State& state)
{
    const int options = static_cast<int>(state.range(0));
    const std::string& path = configFile(options);
    const std::string last = "Option" + std::to_string(options - 1);
    for (auto _ : state) {
        XmlRegistry registry(path, "");
        double current = 0, defaultValue = 0;
        bool immediate = false;
        registry.getNumeric(last, -1, current, defaultValue, immediate);
        if (registry.status() != 0 || current != options - 1) {
            state.SkipWithError("the configuration did not load");
            break;
        }
        benchmark::DoNotOptimize(current);
    }
    state.SetItemsProcessed(state.iterations() * options);
}
BENCHMARK(BM_LoadConfiguration)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

struct RemoveFiles {
    ~RemoveFiles()
    {
        for (int n : {100, 1000, 10000})
            std::remove(("/tmp/tresk-bench-config-" + std::to_string(::getpid()) + "-" +
                         std::to_string(n) + ".xml")
                            .c_str());
    }
} removeFiles;

}  // namespace

BENCHMARK_MAIN();
