#include "data/EnvironmentHelpers.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

bool setEnvironment(const std::string& assignment)
{
    const std::size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    const std::string name = assignment.substr(0, eq);
    const std::string value = assignment.substr(eq + 1);
    // setenv keeps its own copies, so any length is fine and no storage of
    // ours has to outlive the call.
    if (::setenv(name.c_str(), value.c_str(), 1) != 0) return false;
    ::tzset();
    return true;
}

namespace {

// A regular file that can be opened for reading; nothing is read.
bool readable(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
    std::ifstream probe(path.c_str());
    return probe.is_open();
}

// Anything by that name, even what cannot be read; a path whose status
// cannot be had for another reason than its absence (a directory on the
// way that may not be searched) counts as there too.
bool present(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}

// "./name", then name in the directory the variable names, the first that
// passes found(); path holds the last place tried.
bool findIn(std::string& path, const std::string& name, const std::string& variable,
            bool (*found)(const std::string&))
{
    path = "./" + name;
    if (found(path)) return true;
    const char* dir = std::getenv(variable.empty() ? "TRESKCONFIG" : variable.c_str());
    if (!dir) return false;
    path = std::string(dir) + "/" + name;
    return found(path);
}

}  // namespace

bool findConfigFile(std::string& path, const std::string& name, const std::string& variable)
{
    return findIn(path, name, variable, readable);
}

bool findPresentConfigFile(std::string& path, const std::string& name,
                           const std::string& variable)
{
    return findIn(path, name, variable, present);
}

bool defaultConfigDirectory(const std::string& variable,
                            std::initializer_list<const char*> relatives)
{
    if (std::getenv(variable.c_str())) return false;
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return false;
    std::string dir(exe, static_cast<std::size_t>(n));
    const std::string::size_type slash = dir.rfind('/');
    if (slash == std::string::npos) return false;
    dir.erase(slash);
    for (const char* relative : relatives) {
        const std::string candidate = dir + relative;
        struct stat st;
        if (::stat((candidate + "/tresk.xml").c_str(), &st) == 0 && S_ISREG(st.st_mode))
            return setEnvironment(variable + "=" + candidate);
    }
    return false;
}
