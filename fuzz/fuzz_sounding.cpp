// Arbitrary bytes as a sounding file, through the whole chain: detection and
// reader, QC, levels, the coded message and every writer (CLASS, CSV and IXO
// into memory, netCDF into a scratch file).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "SoundingChain.h"

namespace {

const std::string& scratchNetcdf()
{
    static const std::string path = [] {
        // In memory when the system has a tmpfs there: every input writes it.
        char shm[] = "/dev/shm/tresk-fuzz-XXXXXX";
        char tmp[] = "/tmp/tresk-fuzz-XXXXXX";
        const char* made = mkdtemp(shm);
        if (!made)
            made = mkdtemp(tmp);
        return std::string(made ? made : "/tmp") + "/sounding.nc";
    }();
    return path;
}

// Removes the scratch file and its directory when the fuzzer ends.
void removeScratch()
{
    const std::string& file = scratchNetcdf();
    std::remove(file.c_str());
    rmdir(file.substr(0, file.rfind('/')).c_str());
}

void finding(const char* what, const std::string& detail)
{
    std::fprintf(stderr, "finding: %s\n%s\n", what, detail.c_str());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The readers and the coder take every time as UTC.
    setenv("TZ", "GMT0", 1);
    scratchNetcdf();  // made first, so it is still there when the handler runs
    std::atexit(removeScratch);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SoundingChain::Outcome out = SoundingChain::run(bytes, scratchNetcdf());
    if (out.loaded && !out.hasData)
        finding("loaded sounding without QC series", std::string());
    const std::string bad = SoundingChain::nonFiniteDataLine(out.csvText);
    if (!bad.empty())
        finding("non-finite value written to the CSV output", bad);
    return 0;
}
