// TreskDocs: builds the two help documents at build time.
//
//   TreskDocs figures SOUNDING XY.png SKEWT.png STAMP
//       draws the manual's XY graph and skew-T of a sounding;
//   TreskDocs pdf SOURCE.md OUT.pdf TITLE IMAGEDIR VERSION [OPTIONNOTES]
//       lays a Markdown source out as PDF; the line "{{options}}" becomes
//       the table of the standard options (with OPTIONNOTES), every
//       "{{version}}" the program version.
//
// Exit 0 on success, 1 with a message on standard error otherwise. Runs on
// Qt's offscreen platform unless another is asked for.

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "data/EnvironmentHelpers.h"
#include "DocFigures.h"
#include "MarkdownPdf.h"
#include "OptionTable.h"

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

int buildPdf(int argc, char** argv)
{
    if (argc != 7 && argc != 8)
        return fail("usage: TreskDocs pdf SOURCE.md OUT.pdf TITLE IMAGEDIR VERSION [OPTIONNOTES]");
    std::string text;
    if (!readText(argv[2], text))
        return fail(std::string("cannot read ") + argv[2]);
    std::string error;
    const std::string marker = "{{options}}";
    if (argc == 8) {
        OptionTable options;
        std::string table;
        if (!options.readNotes(argv[7], error) || !options.markdown(table, error))
            return fail(error);
        if (text.find(marker) == std::string::npos)
            return fail(std::string(argv[2]) + " has no " + marker + " line");
        replaceAll(text, marker, table);
    } else if (text.find(marker) != std::string::npos) {
        return fail(std::string(argv[2]) + " asks for the option table but no notes were given");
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
