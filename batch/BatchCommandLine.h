#pragma once

#include <array>
#include <iostream>
#include <string>

#include "output/OutputKind.h"

// The command line of the console program TreskQC.

// The program title given to the processing run ("LoftaEditorVersion" in
// the output files).
extern const char* const treskQCProgramTitle;

// Fills the out-values from argv (options of treskQCOptionTable): input,
// the names of the outputs of the table of outputs that have an option
// ("-" for an output option given without a value: standard output), the
// verbose and CSV-attributes flags and the forced configuration set name. A repeated option overwrites the earlier
// value. An argument that is not an option (also one after "--") is an
// option error.
//
// Returns true when the program goes on. Otherwise exitCode says how it
// ends: 0 after -h (usage and version written to out), 1 after an option
// error (the parser's messages, the usage and the version written to err),
// 127 when the built-in option table is malformed.
bool parseOptions(int argc, const char* const* argv, std::string& inputName,
                  std::string& csvName, std::string& className, std::string& netcdfName,
                  std::string& wmoName, bool& verbose, bool& csvAttributes,
                  std::string& configSetName, int& exitCode,
                  std::ostream& out = std::cout, std::ostream& err = std::cerr);

// The outputs' names by OutputKind::Id; empty: not asked for.
using OutputNames = std::array<std::string, OutputKind::COUNT>;

// The same with the outputs' names by id: the name of each output with a
// console option (OutputKinds) comes from its option, "-" when the option
// is given without a value and its value is optional, an option error when
// it is required.
bool parseOptions(int argc, const char* const* argv, std::string& inputName,
                  OutputNames& outputNames, bool& verbose, bool& csvAttributes,
                  std::string& configSetName, int& exitCode,
                  std::ostream& out = std::cout, std::ostream& err = std::cerr);

// Writes the version text (build revision and last change, "\r\n"
// separated; nothing for a build made outside a checkout), with no line
// end after it.
void printVersion(std::ostream& out);
