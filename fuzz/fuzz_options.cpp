// Arbitrary argument vectors through the command-line option parser: the
// console program's own table, and the same pieces used as an option table
// of their own (consistency check, usage text, parsing).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "batch/ArgvIterator.h"
#include "batch/OptionParser.h"
#include "batch/TreskQCOptionTable.h"

namespace {

// Every call of next() either returns END or moves on by at least one
// argument or one letter of a cluster: more calls than that is a loop.
void parseAll(const char* const* table, const std::vector<const char*>& args,
              std::size_t letters)
{
    std::ostringstream err;
    OptionParser parser("/usr/bin/TreskQC", table, err);
    std::ostringstream usage;
    parser.usage(usage, "[file ...]");
    if (!parser.tableValid())
        return;
    ArgvIterator it((int)args.size(), args.data());
    const std::size_t bound = letters + args.size() + 2;
    for (std::size_t calls = 0;; ++calls) {
        if (calls > bound) {
            std::fprintf(stderr, "finding: the option parser does not come to an end\n");
            std::abort();
        }
        std::optional<std::string> value;
        if (parser.next(it, value) == OptionParser::END)
            break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Arguments are the pieces between NUL bytes.
    std::vector<std::string> pieces(1);
    for (size_t i = 0; i < size && pieces.size() <= 64; ++i) {
        if (data[i] == 0)
            pieces.emplace_back();
        else
            pieces.back() += (char)data[i];
    }
    std::vector<const char*> args;
    for (const std::string& p : pieces)
        args.push_back(p.c_str());

    parseAll(treskQCOptionTable, args, size);

    std::vector<const char*> table = args;
    table.push_back(nullptr);
    parseAll(table.data(), args, size);
    return 0;
}
