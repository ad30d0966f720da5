#include "doc/ConfigDirLocator.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "data/EnvironmentHelpers.h"
#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxQuery.h"

namespace {

bool environmentValue(const char* name, std::string& value)
{
    const char* v = std::getenv(name);
    if (!v) return false;
    value = v;
    return true;
}

// Both configuration files found (current directory, then TRESKCONFIG);
// inCurrentDir tells whether tresk.xml came from the current directory.
bool bothFound(bool& inCurrentDir)
{
    std::string xmlPath, dtdPath;
    const bool found = findConfigFile(xmlPath, "tresk.xml") && findConfigFile(dtdPath, "tresk.dtd");
    inCurrentDir = xmlPath.rfind("./", 0) == 0;
    return found;
}

void fail(const std::string& text)
{
    MsgBox(text, nullptr).DoModal();
    std::exit(1);
}

}  // namespace

bool ConfigDirLocator::userConfigBase(std::string& base)
{
    // APPDATA first (kept for installations that set it); on this platform
    // the per-user configuration lives under XDG_CONFIG_HOME, by default
    // $HOME/.config.
    std::string v;
    if (environmentValue("APPDATA", v) && !v.empty()) {
        base = v;
        return true;
    }
    if (environmentValue("XDG_CONFIG_HOME", v) && !v.empty()) {
        base = v;
        return true;
    }
    if (environmentValue("HOME", v) && !v.empty()) {
        base = v + "/.config";
        return true;
    }
    return false;
}

bool ConfigDirLocator::locate(std::string& dir)
{
    dir.clear();
    std::string configVar, base;
    const bool haveConfigVar = environmentValue("TRESKCONFIG", configVar);
    const bool haveBase = userConfigBase(base);

    bool inCurrentDir = false;
    if (bothFound(inCurrentDir)) {
        // The directory the files were actually taken from: the current
        // directory (empty) wins over TRESKCONFIG, as for every later lookup.
        if (haveConfigVar && !inCurrentDir) dir = configVar;
        return true;
    }

    std::string target;
    if (haveConfigVar) {
        const std::string question =
            std::string("Tresk could not access your configuration files.\n\n") +
            "The TRESKCONFIG environment variable is set to \n" + configVar + "\n\n" +
            "Shall I copy the default configuration files into this directory?\n" +
            "(WARNING - this will overwrite tresk.xml and tresk.dtd,\n" +
            "if they are already in this directory.)\n";
        if (MsgBoxQuery(question, nullptr).DoModal() != 1) return false;
        target = configVar;
    } else {
        if (haveBase) {
            const std::string userDir = base + "/Tresk";
            setEnvironment("TRESKCONFIG=" + userDir);
            if (bothFound(inCurrentDir)) {
                dir = inCurrentDir ? std::string() : userDir;
                return true;
            }
        }
        std::string text = std::string("Tresk could not locate your configuration files, \n") +
                           "and your TRESKCONFIG environment variable is not set.\n\n";
        if (haveBase) {
            text += "Normally the configuration files are stored in: \n" + base + "/Tresk\n" +
                    "\n\n" +
                    "Shall I create this directory and copy the default configuration files "
                    "there?\n" +
                    "(Alternatively, you can set TRESKCONFIG to a different locaton and run "
                    "Tresk again).";
            if (MsgBoxQuery(text, nullptr).DoModal() != 1) return false;
            target = base + "/Tresk";
        } else {
            text += std::string("The APPDATA environment variable is also missing.\n\n") +
                    "Tresk does not know where to put your configuration files,\n" +
                    "and cannot continue. You need to set TRESKCONFIG or\n" +
                    "fix APPDATA (which should be set by Windows).\n";
            MsgBox(text, nullptr).DoModal();
            return false;
        }
    }

    // Create the target directory (with any missing parents).
    std::error_code ec;
    if (!std::filesystem::exists(target, ec)) {
        std::filesystem::create_directories(target, ec);
        if (ec || !std::filesystem::is_directory(target))
            fail("Unable to create: \n" + target + "\n\n" + "Tresk cannot continue\n");
        MsgBox("The Tresk configuration directory:\n" + target + "\n" + "has been created\n",
               nullptr)
            .DoModal();
    }

    std::string prog;
    if (!environmentValue("TRESKPROG", prog))
        fail(std::string("The TRESKPROG environment variable is not set.\n") +
             "There is a problem with your Tresk installation.\n" + "Tresk cannot continue.\n");

    std::string copied[2];
    const char* const names[2] = {"tresk.xml", "tresk.dtd"};
    for (int i = 0; i < 2; ++i) {
        const std::string source = prog + "/" + names[i];
        const std::string destination = target + "/" + names[i];
        std::error_code copyError;
        const bool ok = std::filesystem::is_regular_file(source, copyError) &&
                        std::filesystem::copy_file(
                            source, destination,
                            std::filesystem::copy_options::overwrite_existing, copyError) &&
                        !copyError;
        if (!ok)
            fail("Unable to copy from\n" + source + "\n" + "to\n" + destination + "\n" +
                 "Tresk cannot continue.\n");
        copied[i] = destination;
    }
    MsgBox(std::string("The following configuration files have been created\n") +
               "from the default files in the Tresk distribution:\n\n" + copied[1] +
               "\n\n and \n\n" + copied[0],
           nullptr)
        .DoModal();
    dir = target;
    return true;
}
