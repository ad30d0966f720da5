#include "batch/TreskQCOptionTable.h"

#include "output/OutputKinds.h"

// The outputs' options are their rows' (OutputKinds).
const char* const treskQCOptionTable[10] = {
    "i:input  <sounding file>",
    OutputKinds::of(OutputKind::CSV).optionSpec,
    OutputKinds::of(OutputKind::CLASS).optionSpec,
    OutputKinds::of(OutputKind::WMO).optionSpec,
    OutputKinds::of(OutputKind::NETCDF).optionSpec,
    "v|verbose <verbose>",
    "a|csvattributes add attributes to the csv file",
    "s:config  <config set name>",
    "h|help  print this usage info",
    nullptr,
};
