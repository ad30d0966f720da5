#pragma once

#include <span>
#include <string>
#include <vector>

#include "output/OutputKind.h"

// The table of the outputs, which the console program's command line and
// driver and the interactive program's Save dialog read; its rows are in
// OutputKinds.cpp, one OutputKind each (name, console option, extension,
// Save dialog label, writer, ...), at the index of their ids.
//
// The console program takes an option for each row that has one, shows
// them in the usage in the rows' usage places, and opens, writes and
// reports its outputs in the table's order; the Save dialog offers the rows
// with a label in the table's order, then all files.
class OutputKinds {
public:
    static std::span<const OutputKind> all();
    static const OutputKind& of(OutputKind::Id id);
    // The row of the console option letter; null when no output has it.
    static const OutputKind* byOption(int option);
    // The rows with a console option, in the order of their usage places.
    static std::vector<const OutputKind*> withOption();

    // The rows that the Save dialog offers, in its order (the dialog's
    // filter index is the index here).
    static std::vector<const OutputKind*> saved();
    // The Save dialog's filters: label and pattern of each saved row
    // ("CLASS(*.cls)", "*.cls", ...), then "All files(*.*)", "*.*".
    static std::vector<std::string> saveFilters();
};
