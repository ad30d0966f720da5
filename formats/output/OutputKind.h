#pragma once

#include <ostream>
#include <string>

#include "data/Outcome.h"

struct WriteRequest;

// One output of the programs: its name in messages, its console option,
// its file name extension and Save dialog filter, and its writer. The rows
// are in OutputKinds.
struct OutputKind {
    // The outputs, in the order of the table; COUNT is how many there are
    // (no output).
    enum Id { WMO, CLASS, NETCDF, CSV, IXO, COUNT };
    // Writes the request's file to out; a failure with the writer's reason
    // when it was not written whole.
    using StreamWriter = Outcome (*)(const WriteRequest& request, std::ostream& out);

    Id id;
    const char* name;          // in messages: "the CLASS and CSV outputs ..."
    char option;               // the console program's option letter; 0 none
    const char* optionSpec;    // its entry of the option table (OptionSpec)
    const char* savingStatus;  // the console program's progress line as it writes
    const char* extension;     // of its saved files, with the dot; null: not saved
    const char* saveLabel;     // the Save dialog's filter label; null: not saved there
    // Written by file name (the netCDF library opens its file), through its
    // module; write is then null.
    bool byName;
    // The writer of a data file to a stream; null for the coded message
    // (written by the message coder) and for an output written by name.
    StreamWriter write;
    // Where its option stands among the outputs' options in the console
    // program's usage, 0 first; for a row with an option.
    int usagePlace = -1;
    // The console program writes it only from a data table with rows: a
    // table without rows leaves its file empty.
    bool needsRows = false;

    // The coded message's own Save dialog (the WMO page): its filter label
    // and the extension of its files, with the dot; null for the data
    // outputs, which the Save dialog of the data pages offers.
    const char* messageSaveLabel = nullptr;
    const char* messageExtension = nullptr;

    // A data file, written from the data table: every output but the coded
    // message.
    constexpr bool isDataFile() const { return byName || write != nullptr; }
};
