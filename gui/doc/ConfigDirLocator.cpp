#include "doc/ConfigDirLocator.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "data/EnvironmentHelpers.h"
#include "doc/BoxPrompts.h"
#include "doc/DocPrompts.h"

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

std::string copyFailureText(const std::string& source, const std::string& target)
{
    return "Unable to copy from\n" + source + "\n" + "to\n" + target + "\n" +
           "Tresk cannot continue.\n";
}

bool readableFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return false;
    std::ifstream probe(path, std::ios::binary);
    return probe.is_open();
}

// The outermost directory of path that does not exist yet.
std::string firstMissing(const std::string& path)
{
    std::filesystem::path missing = path;
    std::error_code ec;
    for (std::filesystem::path p = missing.parent_path(); !p.empty() && p != p.parent_path();
         p = p.parent_path()) {
        if (std::filesystem::exists(p, ec)) break;
        missing = p;
    }
    return missing.string();
}

// Removes the temporary copies still there and the directory tree made.
void undo(const std::string (&temporary)[2], const std::string& made)
{
    std::error_code ec;
    for (const std::string& t : temporary)
        if (!t.empty()) std::filesystem::remove(t, ec);
    if (!made.empty()) std::filesystem::remove_all(made, ec);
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

ConfigDirLocator::ConfigDirLocator() : ConfigDirLocator(programDirectory()) {}

ConfigDirLocator::ConfigDirLocator(const std::string& programDir, DocPrompts* prompts)
    : programDir_(programDir)
{
    if (!prompts) ownPrompts_ = std::make_unique<BoxPrompts>();
    prompts_ = prompts ? prompts : ownPrompts_.get();
}

ConfigDirLocator::~ConfigDirLocator() = default;

bool ConfigDirLocator::fail(const std::string& text)
{
    prompts_->tell(text);
    return false;
}

std::string ConfigDirLocator::programDirectory()
{
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath().toStdString()
                                        : std::string();
}

bool ConfigDirLocator::defaultFilesDirectory(std::string& dir) const
{
    if (environmentValue("TRESKPROG", dir)) return true;
    if (programDir_.empty()) return false;
    // An installed program: <prefix>/share/tresk beside <prefix>/bin; a
    // program in its build tree: the copies the build makes beside it.
    for (const char* relative : {"/../share/tresk", "/config"}) {
        const std::string candidate = programDir_ + relative;
        if (readableFile(candidate + "/tresk.xml") && readableFile(candidate + "/tresk.dtd")) {
            dir = std::filesystem::path(candidate).lexically_normal().string();
            return true;
        }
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
        if (prompts_->ask(question, false) != DocPrompts::Yes) return false;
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
            if (prompts_->ask(text, false) != DocPrompts::Yes) return false;
            target = base + "/Tresk";
        } else {
            text += std::string("The APPDATA environment variable is also missing.\n\n") +
                    "Tresk does not know where to put your configuration files,\n" +
                    "and cannot continue. You need to set TRESKCONFIG or\n" +
                    "fix APPDATA (which should be set by Windows).\n";
            prompts_->tell(text);
            return false;
        }
    }

    // Where the default files come from, known before anything is made:
    // a question answered Yes either copies both files or leaves the
    // target as it was.
    std::string prog;
    if (!defaultFilesDirectory(prog))
        return fail(std::string("The TRESKPROG environment variable is not set.\n") +
             "There is a problem with your Tresk installation.\n" + "Tresk cannot continue.\n");
    const char* const names[2] = {"tresk.xml", "tresk.dtd"};
    std::string sources[2], copied[2];
    for (int i = 0; i < 2; ++i) {
        sources[i] = prog + "/" + names[i];
        copied[i] = target + "/" + names[i];
    }
    for (int i = 0; i < 2; ++i)
        if (!readableFile(sources[i]))
            return fail(copyFailureText(sources[i], copied[i]));

    // Create the target directory (with any missing parents).
    std::error_code ec;
    std::string made;   // the first directory this step created, if any
    if (!std::filesystem::exists(target, ec)) {
        made = firstMissing(target);
        std::filesystem::create_directories(target, ec);
        if (ec || !std::filesystem::is_directory(target)) {
            undo({}, made);
            return fail("Unable to create: \n" + target + "\n\n" + "Tresk cannot continue\n");
        }
        prompts_->tell("The Tresk configuration directory:\n" + target + "\n" +
                       "has been created\n");
    }

    // Each file is copied beside its target first and put in place only
    // when both copies are whole; a failure removes what was made.
    std::string temporary[2];
    for (int i = 0; i < 2; ++i) {
        temporary[i] = copied[i] + ".new";
        std::error_code copyError;
        const bool ok = std::filesystem::copy_file(
                            sources[i], temporary[i],
                            std::filesystem::copy_options::overwrite_existing, copyError) &&
                        !copyError;
        if (!ok) {
            undo(temporary, made);
            return fail(copyFailureText(sources[i], copied[i]));
        }
    }
    for (int i = 0; i < 2; ++i) {
        std::error_code renameError;
        std::filesystem::rename(temporary[i], copied[i], renameError);
        if (renameError) {
            undo(temporary, made);
            return fail(copyFailureText(sources[i], copied[i]));
        }
        temporary[i].clear();
    }
    prompts_->tell(std::string("The following configuration files have been created\n") +
                   "from the default files in the Tresk distribution:\n\n" + copied[1] +
                   "\n\n and \n\n" + copied[0]);
    dir = target;
    return true;
}
