// TreskDocs: builds the two help documents at build time.
//
//   TreskDocs figures SOUNDING XY.png SKEWT.png STAMP
//       draws the manual's XY graph and skew-T of a sounding;
//   TreskDocs pdf SOURCE.md OUT.pdf TITLE IMAGEDIR VERSION
//                 [OPTIONNOTES INPUTNOTES OUTPUTNOTES]
//       lays a Markdown source out as PDF; every "{{version}}" becomes the
//       program version. With the notes, the text's tables made from the
//       code's tables: the line "{{options}}" becomes the table of the
//       standard options (OptionTable), the line "{{inputkinds}}" the table
//       of the input kinds (InputKindTable), the line "{{outputkinds}}" that
//       of the data files (OutputKindTable); every "{{inputkeywords}}" the
//       input kinds' keywords in double quotes, every "{{keywordlist}}" the
//       same as the programs' messages name them, every "{{savedkinds}}"
//       the outputs of the Save dialog, and the line "{{usage}}" the console
//       program's usage as -h prints it, as a code block.
//
// Exit 0 on success, 1 with a message on standard error otherwise. Runs on
// Qt's offscreen platform unless another is asked for.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "batch/OptionParser.h"
#include "batch/TreskQCOptionTable.h"
#include "data/EnvironmentHelpers.h"
#include "DocFigures.h"
#include "InputKindTable.h"
#include "MarkdownPdf.h"
#include "OptionTable.h"
#include "OutputKindTable.h"

namespace {

int fail(const std::string& text)
{
    std::fprintf(stderr, "TreskDocs: %s\n", text.c_str());
    return 1;
}

bool readText(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (std::string::size_type at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The console program's usage as -h prints it, without its "usage: " (the
// lines after the first moved left as far), as a Markdown code block; the
// line that ends it empty is left out.
std::string usageBlock()
{
    std::ostringstream err, usage;
    OptionParser("TreskQC", treskQCOptionTable, err).usage(usage, "");
    const std::string prefix = "usage: ";
    std::istringstream lines(usage.str());
    std::string block, line;
    while (std::getline(lines, line)) {
        if (line.find_first_not_of(' ') == std::string::npos) continue;
        if (line.rfind(prefix, 0) == 0)
            line.erase(0, prefix.size());
        else
            line.erase(0, std::min(prefix.size(), line.find_first_not_of(' ')));
        block += "    " + line + "\n";
    }
    return block;
}

// Replaces the table line marker of the text by table; false with error
// set when the text has no such line.
bool putTable(std::string& text, const std::string& source, const std::string& marker,
              const std::string& table, std::string& error)
{
    if (text.find(marker) == std::string::npos) {
        error = source + " has no " + marker + " line";
        return false;
    }
    replaceAll(text, marker, table);
    return true;
}

int buildPdf(int argc, char** argv)
{
    if (argc != 7 && argc != 10)
        return fail("usage: TreskDocs pdf SOURCE.md OUT.pdf TITLE IMAGEDIR VERSION "
                    "[OPTIONNOTES INPUTNOTES OUTPUTNOTES]");
    std::string text;
    if (!readText(argv[2], text))
        return fail(std::string("cannot read ") + argv[2]);
    std::string error;
    const char* const markers[] = {"{{options}}",       "{{inputkinds}}",  "{{outputkinds}}",
                                   "{{inputkeywords}}", "{{keywordlist}}", "{{savedkinds}}",
                                   "{{usage}}"};
    if (argc == 10) {
        OptionTable options;
        InputKindTable inputs;
        OutputKindTable outputs;
        std::string optionTable, inputTable, outputTable;
        if (!options.readNotes(argv[7], error) || !options.markdown(optionTable, error) ||
            !inputs.readNotes(argv[8], error) || !inputs.markdown(inputTable, error) ||
            !outputs.readNotes(argv[9], error) || !outputs.markdown(outputTable, error) ||
            !putTable(text, argv[2], markers[0], optionTable, error) ||
            !putTable(text, argv[2], markers[1], inputTable, error) ||
            !putTable(text, argv[2], markers[2], outputTable, error) ||
            !putTable(text, argv[2], markers[6], usageBlock(), error))
            return fail(error);
        replaceAll(text, markers[3], InputKindTable::quotedKeywords());
        replaceAll(text, markers[4], InputKindTable::keywordList());
        replaceAll(text, markers[5], OutputKindTable::savedList());
    } else {
        for (const char* marker : markers)
            if (text.find(marker) != std::string::npos)
                return fail(std::string(argv[2]) + " asks for " + marker +
                            " but no notes were given");
    }
    replaceAll(text, "{{version}}", argv[6]);
    if (!MarkdownPdf(argv[4], argv[5]).write(text, argv[3], error))
        return fail(error);
    return 0;
}

int buildFigures(int argc, char** argv)
{
    if (argc != 6)
        return fail("usage: TreskDocs figures SOUNDING XY.png SKEWT.png STAMP");
    std::string error;
    if (!DocFigures(argv[2], argv[5]).write(argv[3], argv[4], error))
        return fail(error);
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
        return fail("usage: TreskDocs figures|pdf ...");
    if (!std::getenv("QT_QPA_PLATFORM"))
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Set the time zone as the programs do: the readers convert launch
    // times under it.
    setEnvironment("TZ=GMT0");
    QApplication application(argc, argv);
    const std::string command = argv[1];
    if (command == "pdf")
        return buildPdf(argc, argv);
    if (command == "figures")
        return buildFigures(argc, argv);
    return fail("unknown command " + command);
}
