#pragma once

// What the console program says of its outputs, as the table of outputs
// (OutputKinds) makes it, for the tests that check the program's texts
// without a copy of the table's rows.

#include <sstream>
#include <string>
#include <vector>

#include "batch/OptionParser.h"
#include "batch/TreskQCOptionTable.h"
#include "output/OutputKinds.h"

// The usage that -h prints and an option error ends with, before the
// version: the option table's, laid out by the option parser.
inline std::string treskQCUsage()
{
    std::ostringstream err, out;
    OptionParser("TreskQC", treskQCOptionTable, err).usage(out, "");
    return out.str();
}

// The warning of a run that asks for no output, with its line end: the
// options of the table's rows, the coded message's first and then the data
// files' in their usage places ("warning: nothing to write: give -w, -e, -c
// or -n" for the message and three data files).
inline std::string nothingToWriteWarning()
{
    std::vector<std::string> options;
    for (bool dataFiles : {false, true})
        for (const OutputKind* kind : OutputKinds::withOption())
            if (kind->isDataFile() == dataFiles) options.push_back(std::string("-") + kind->option);
    std::string text = "warning: nothing to write: give ";
    for (std::size_t k = 0; k < options.size(); ++k)
        text += (k == 0 ? "" : k + 1 == options.size() ? " or " : ", ") + options[k];
    return text + "\n";
}
