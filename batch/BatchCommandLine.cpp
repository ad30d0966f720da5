#include "batch/BatchCommandLine.h"

#include <optional>

#include "batch/ArgvIterator.h"
#include "batch/OptionParser.h"
#include "batch/OptionSpec.h"
#include "batch/TreskQCOptionTable.h"
#include "data/BuildInfo.h"
#include "output/OutputKinds.h"

const char* const treskQCProgramTitle = "Tresk Q/C standalone test";

bool parseOptions(int argc, const char* const* argv, std::string& inputName,
                  std::string& csvName, std::string& className, std::string& netcdfName,
                  std::string& wmoName, bool& verbose, bool& csvAttributes,
                  std::string& configSetName, int& exitCode, std::ostream& out,
                  std::ostream& err)
{
    std::string* const named[] = {&wmoName, &className, &netcdfName, &csvName};
    const OutputKind::Id ids[] = {OutputKind::WMO, OutputKind::CLASS, OutputKind::NETCDF,
                                  OutputKind::CSV};
    OutputNames names;
    for (std::size_t k = 0; k < std::size(ids); ++k) names[ids[k]] = *named[k];
    const bool goesOn = parseOptions(argc, argv, inputName, names, verbose, csvAttributes,
                                     configSetName, exitCode, out, err);
    for (std::size_t k = 0; k < std::size(ids); ++k) *named[k] = names[ids[k]];
    return goesOn;
}

bool parseOptions(int argc, const char* const* argv, std::string& inputName,
                  OutputNames& outputNames, bool& verbose, bool& csvAttributes,
                  std::string& configSetName, int& exitCode, std::ostream& out,
                  std::ostream& err)
{
    exitCode = 0;
    OptionParser parser(argc > 0 ? argv[0] : "TreskQC", treskQCOptionTable, err);
    if (!parser.tableValid()) {
        exitCode = OptionParser::BAD_TABLE_EXIT_CODE;
        return false;
    }

    ArgvIterator args(argc > 0 ? argc - 1 : 0, argc > 0 ? argv + 1 : nullptr);
    bool error = false;
    std::optional<std::string> value;
    for (;;) {
        value.reset();
        const int option = parser.next(args, value);
        if (option == OptionParser::END) break;
        if (const OutputKind* kind = OutputKinds::byOption(option)) {
            // An output named by an empty word (-c "$UNSET") is not one
            // left out: it is refused rather than silently not written.
            if (value && value->empty()) {
                err << parser.programName() << ": empty file name for -"
                    << static_cast<char>(option) << " option.\n";
                error = true;
            } else if (!value && OptionSpec(kind->optionSpec).isValueRequired()) {
                // The parser has told that the value is missing.
                error = true;
            } else {
                // Without its value: standard output.
                outputNames[kind->id] = value ? *value : "-";
            }
            continue;
        }
        switch (option) {
        case 'i':
            // An empty word (-i "$UNSET") would read standard input and wait
            // there; standard input is asked for with -i - or no -i at all.
            if (value && value->empty()) {
                err << parser.programName() << ": empty file name for -i option.\n";
                error = true;
            } else if (value) {
                inputName = *value;
            } else {
                error = true;
            }
            break;
        case 's':
            if (value) configSetName = *value; else error = true;
            break;
        case 'v':
            verbose = true;
            break;
        case 'a':
            csvAttributes = true;
            break;
        case 'h':
            parser.usage(out, "");
            printVersion(out);
            out.flush();
            exitCode = 0;
            return false;
        default:  // unknown or ambiguous option
            error = true;
            break;
        }
    }
    // The program takes no positional arguments: what is left (the first
    // argument that is not an option, or one after "--") is an error
    // rather than the silent end of the options.
    if (const char* stray = args.curr()) {
        err << parser.programName() << ": unexpected argument \"" << stray
            << "\"; the sounding file is given with -i.\n";
        error = true;
    }
    if (error) {
        parser.usage(err, "");
        printVersion(err);
        err.flush();
        exitCode = 1;
        return false;
    }
    return true;
}

void printVersion(std::ostream& out)
{
    const BuildInfo info;
    std::string text;
    if (info.has("SVNREVISION")) text += "TreskQC " + info.value("SVNREVISION");
    if (info.has("SVNLASTCHANGEDDATE"))
        text += "\r\nTreskQC " + info.value("SVNLASTCHANGEDDATE") + "\r\n";
    out << text;
}
