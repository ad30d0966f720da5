// Writes a synthetic sounding file (bench/SyntheticFiles.h) to standard
// output, for the whole-process measurements of scripts/bench.sh.
//
//   process_synthetic KIND RECORDS    KIND: Csv, Lofta, Pirl, Quvan, Class, Vorne

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SyntheticFiles.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: process_synthetic KIND RECORDS\n");
        return 2;
    }
    const int records = std::atoi(argv[2]);
    for (int k = SyntheticFiles::CSV; k <= SyntheticFiles::VORNE; ++k) {
        const auto kind = static_cast<SyntheticFiles::Kind>(k);
        if (std::strcmp(argv[1], SyntheticFiles::name(kind)) != 0) continue;
        if (records < 1) break;
        const std::string text = SyntheticFiles::file(kind, records);
        return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
    }
    std::fprintf(stderr, "process_synthetic: unknown kind %s or bad record count %s\n", argv[1],
                 argv[2]);
    return 2;
}
