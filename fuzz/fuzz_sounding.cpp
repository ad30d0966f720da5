// Arbitrary bytes as a sounding file, through the whole chain: detection and
// reader, QC, levels, the coded message and every writer (CLASS, CSV and IXO
// into memory, netCDF into a scratch file).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "FuzzScratch.h"
#include "SoundingChain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The readers and the coder take every time as UTC.
    setenv("TZ", "GMT0", 1);
    FuzzScratch::file("sounding.nc");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SoundingChain::Outcome out = SoundingChain::run(bytes, FuzzScratch::file());
    if (out.loaded && !out.hasData)
        FuzzScratch::finding("loaded sounding without QC series");
    const std::string bad = SoundingChain::nonFiniteDataLine(out.csvText);
    if (!bad.empty())
        FuzzScratch::finding("non-finite value written to the CSV output", bad);
    return 0;
}
