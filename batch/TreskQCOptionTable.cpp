#include "batch/TreskQCOptionTable.h"

#include <vector>

#include "output/OutputKinds.h"

namespace {

// The input's option, then an entry for each output with an option, in
// their usage places (OutputKinds::withOption), then the run's switches,
// and the end marker.
std::vector<const char*> optionTable()
{
    std::vector<const char*> table = {"i:input  <sounding file>"};
    for (const OutputKind* kind : OutputKinds::withOption()) table.push_back(kind->optionSpec);
    for (const char* entry : {"v|verbose <verbose>",
                              "a|csvattributes add attributes to the csv file",
                              "s:config  <config set name>", "h|help  print this usage info"})
        table.push_back(entry);
    table.push_back(nullptr);
    return table;
}

const std::vector<const char*> kOptionTable = optionTable();

}  // namespace

const char* const* const treskQCOptionTable = kOptionTable.data();
