#pragma once

#include <iostream>
#include <optional>
#include <string>

#include "batch/ArgIterator.h"

// A table-driven parser of command-line options: short options (-x,
// clustered as -xyz, values attached as -xvalue or in the next argument)
// and long options (--name, --name=value, --name:value, unique
// abbreviations, any case). The table is an array of specifier texts
// (see OptionSpec) ended by a null entry; it is not copied and must
// outlive the parser. Messages go to the error stream (standard error by
// default), each beginning with the program name and ending with a newline.
class OptionParser {
public:
    // Results of next() besides an option's letter.
    static constexpr int END = 0;
    static constexpr int UNKNOWN_SHORT = -1;
    static constexpr int UNKNOWN_LONG = -2;
    static constexpr int AMBIGUOUS = -3;
    // The exit code a program ends with when its built-in table fails the
    // consistency check (see tableValid()).
    static constexpr int BAD_TABLE_EXIT_CODE = 127;

    // programPath: argv[0]; the program name is the text after its last '/'
    // (the whole path when it has none). The table is checked at once
    // (checkSpecs); every fault is reported to err.
    OptionParser(const char* programPath, const char* const* table, std::ostream& err = std::cerr);
    virtual ~OptionParser();

    // False when the table failed its consistency check: the caller then
    // ends the program with BAD_TABLE_EXIT_CODE.
    bool tableValid() const { return tableValid_; }
    const std::string& programName() const { return programName_; }

    // The next option from args: its letter (also for a long option) with
    // value set to its value or left empty; END at the end of the arguments,
    // at "--" (which is consumed) or at the first argument that is not an
    // option (which is not consumed); UNKNOWN_SHORT, UNKNOWN_LONG or
    // AMBIGUOUS (value then holds the offending text). Missing required
    // values are reported and the letter returned without a value; the
    // caller decides what is an error.
    int next(ArgIterator& args, std::optional<std::string>& value);

    // Writes the usage text: "usage: ", the program name and every option
    // not hidden, then the positional text, wrapped before column 80.
    void usage(std::ostream& out, const std::string& positional) const;

    // Checks every table entry (all of them, so that every fault is
    // reported); false when one is invalid. An absent or empty table is
    // valid.
    bool checkSpecs();

    // Index of the entry with short letter c (exact case; hidden entries
    // count; entries whose letter is missing, blank or not printable are
    // skipped), or -1.
    int findByLetter(char c) const;
    // Index of the entry whose long name the user text matches (see
    // matchKeyword; limit is the length of the name part or -1): an exact
    // match wins, else the only prefix match; -1 when there is none or,
    // with ambiguous set, when several long names begin with the text.
    int findByKeyword(const char* user, int limit, bool& ambiguous) const;

private:
    int parseShort(ArgIterator& args, std::optional<std::string>& value);
    int parseLong(ArgIterator& args, const char* text, std::optional<std::string>& value);
    void message(const std::string& text) const;

    const char* const* table_;
    std::string programName_;
    std::ostream& err_;
    bool tableValid_;
    // Next letter of the current short-option cluster, or null.
    const char* cluster_;
    // Inside a silent retry (no messages, no further retry).
    bool retrying_;
};
