// The least a program that reads a sounding must do: read the file whole and
// convert every number in it (std::from_chars on each run of characters
// that can start a number). Prints how many numbers it found and their sum,
// so that the work cannot be left out. Measured as a process beside TreskQC
// on the same file by scripts/bench.sh.
//
//   process_parse FILE

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: process_parse FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::in | std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const char* p = text.data();
    const char* const end = p + text.size();
    double sum = 0.0;
    long count = 0;
    while (p < end) {
        const char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') {
            double value = 0.0;
            const std::from_chars_result r = std::from_chars(p, end, value);
            if (r.ec == std::errc() && r.ptr > p) {
                sum += value;
                ++count;
                p = r.ptr;
                continue;
            }
        }
        ++p;
    }
    std::printf("%ld numbers, sum %.17g\n", count, sum);
    return 0;
}
