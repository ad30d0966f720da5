/*
 * Assembles the texts the program shows before it ends over its configuration file. All the
 * bad-file texts share one opening and one closing advice around a detail.
 */
#include "doc/ConfigExit.h"

namespace {

const char* const kBadConfigStart = "There is a problem with the XML configuration\nfile";
const char* const kBadConfigEnd =
    "It needs to be fixed before Tresk can\nproceed. Sorry, but Tresk has to exit. :-(\n\n"
    "(Hint - try opening the XML file in a web browser.)";

std::string badConfigWith(const std::string& detail)
{
    // The detail must begin with whatever follows the word "file", because the opening stops right
    // after it: ". " gives "file. It needs to be fixed...".
    return kBadConfigStart + detail + kBadConfigEnd;
}

}  // namespace

std::string unreachableConfigText(const std::string& path)
{
    return "Unable to access the configuration file: " + path;
}

std::string badConfigText()
{
    return badConfigWith(". ");
}

std::string badConfigText(const std::string& path, bool withDtd, const std::string& reason)
{
    // For path "/x/tresk.xml", no DTD and no reason, the detail is " (/x/tresk.xml).\n"; a reason
    // "bad tag" adds "bad tag.\n" before the advice.
    return badConfigWith(" (" + path + (withDtd ? "), or its DTD file.\n" : ").\n") +
                         (reason.empty() ? std::string() : reason + ".\n"));
}

std::string refusedConfigText(const std::string& path, const std::vector<std::string>& refused)
{
    std::string text = "The XML configuration file (" + path + ")\nholds values that Tresk "
                       "cannot use:\n\n";
    // Each refused text gets its own line, in the order given; an empty list leaves only the blank
    // lines around the heading.
    for (const std::string& r : refused) text += r + "\n";
    text += "\nTresk does not use them: these options hold their built-in\ndefaults instead. "
            "The file keeps your values until you save\nthe processing options; saving "
            "writes these defaults.";
    return text;
}
