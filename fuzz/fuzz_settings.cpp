// Arbitrary processing option values (as a configuration file or an
// operator's overrides can give them: zero, negative, tiny, huge) on
// the project's own sample soundings, through the whole chain. The input is
// read as groups of ten bytes: the option (by index), how its value is made
// (one of a table of telling values, or the next eight bytes as a double)
// and those eight bytes. The first byte also picks the sounding.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/StandardConfigSet.h"
#include "FuzzScratch.h"
#include "SoundingChain.h"

namespace {

std::vector<std::string>& soundings()
{
    static std::vector<std::string> texts;
    return texts;
}

std::vector<std::string>& optionNames()
{
    static std::vector<std::string> names;
    return names;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    setenv("TZ", "GMT0", 1);
    for (const char* f : {"tests/fixtures/input/lofta_v16.txt", "tests/fixtures/run/lofta_100.txt",
                          "tests/fixtures/run/pirl_short.txt", "tests/fixtures/input/csv_sounding.csv"}) {
        std::ifstream in(std::string(TRESK_SOURCE_DIR) + "/" + f, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!text.str().empty())
            soundings().push_back(text.str());
    }
    if (soundings().empty()) {
        std::fprintf(stderr, "fuzz_settings: no sample soundings under %s\n", TRESK_SOURCE_DIR);
        std::exit(1);
    }
    for (int i = 0; i < StandardConfigSet::definitionCount(); ++i)
        if (StandardConfigSet::definitions()[i].numeric)
            optionNames().push_back(StandardConfigSet::definitions()[i].name);
    for (const char* name : {"SfcAltitude", "lastDataTimeOverride", "launchAltOverride",
                             "launchLatOverride", "launchLonOverride", "launchPresOverride",
                             "launchRhOverride", "launchTdryOverride", "launchWdirOverride",
                             "launchWspdOverride", "sfcAltOverride", "sfcPresOverride"})
        optionNames().push_back(name);
    FuzzScratch::file("settings.nc");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Finite values only: the configuration file gives no other (a value
    // that is not finite reads as 0 there).
    static const double telling[] = {0.0, -1.0, 1.0, 0.5, -999.0, 1e-300, 1e300, -1e300,
                                     1e-6, 1e6, 2147483648.0, -2147483649.0, 1e9};
    const int tellingCount = (int)(sizeof telling / sizeof telling[0]);
    SoundingChain::Settings settings;
    for (size_t at = 0; at + 2 <= size && settings.size() < 16; at += 10) {
        const std::string& name = optionNames()[data[at] % optionNames().size()];
        const int how = data[at + 1];
        double value = 0;
        if (how < 128 || at + 10 > size) {
            value = telling[how % tellingCount];
        } else {
            std::memcpy(&value, data + at + 2, sizeof value);
            if (!std::isfinite(value))
                continue;
        }
        settings.emplace_back(name, value);
    }
    const std::string& sounding = soundings()[size ? data[0] % soundings().size() : 0];
    const SoundingChain::Outcome out = SoundingChain::run(sounding, FuzzScratch::file(), settings);
    if (out.loaded && !out.hasData) {
        bool qcOff = false;
        for (const auto& s : settings)
            if (s.first == "DoQC")
                qcOff = s.second == 0;
        if (!qcOff)
            FuzzScratch::finding("loaded sounding without QC series");
    }
    const std::string bad = SoundingChain::nonFiniteDataLine(out.csvText);
    if (!bad.empty())
        FuzzScratch::finding("non-finite value written to the CSV output", bad);
    return 0;
}
