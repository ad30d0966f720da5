#include <gtest/gtest.h>

#include <string>

#include "doc/ConfigExit.h"

namespace {

// The three commands that read the configuration file show these texts
// when it does not parse; the document and File Open name no file.
TEST(ConfigExitText, EveryCommandShowsItsOwnWording)
{
    const std::string advice =
        "It needs to be fixed before Tresk can\nproceed. Sorry, but Tresk has to exit. :-(\n\n"
        "(Hint - try opening the XML file in a web browser.)";
    struct Case {
        std::string shown;
        std::string expected;
    };
    const Case cases[] = {
        {badConfigText(), "There is a problem with the XML configuration\nfile. " + advice},
        {badConfigText("/c/tresk.xml"),
         "There is a problem with the XML configuration\nfile (/c/tresk.xml).\n" + advice},
        {badConfigText("/c/tresk.xml", true),
         "There is a problem with the XML configuration\nfile (/c/tresk.xml), or its DTD "
         "file.\n" + advice},
        {badConfigText("/c/tresk.xml", false, "the file is empty"),
         "There is a problem with the XML configuration\nfile (/c/tresk.xml).\nthe file is "
         "empty.\n" + advice},
        {unreachableConfigText("./tresk.xml"),
         "Unable to access the configuration file: ./tresk.xml"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

}  // namespace
