/*
 * Finds a module file beside the program or in ../lib/tresk, opens it with dlopen and hands out
 * its symbols. locate() and load() keep their result in path_ and handle_, and a first failure in
 * failure_, so a failed module is not tried again and the same reason is returned each time.
 * loadInBackground runs load() on loader_, and symbol() joins that thread before reading handle_
 * or failure_.
 */
#include "modules/RuntimeModule.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// The directory of the running program, empty when it cannot be told.
std::string programDirectory()
{
    char exe[PATH_MAX];
    // readlink writes no terminating NUL, so the string is built from its returned length n.
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return std::string();
    std::string path(exe, static_cast<std::size_t>(n));
    const std::string::size_type slash = path.rfind('/');
    // The directory is the text before the last slash: "/opt/t/bin/tresk" gives "/opt/t/bin".
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool isRegularFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace

RuntimeModule::RuntimeModule(std::string fileName) : fileName_(std::move(fileName)) {}

RuntimeModule::~RuntimeModule()
{
    if (loader_.joinable()) loader_.join();
}

void RuntimeModule::loadInBackground(const char* startEntry)
{
    // Nothing is started when the module is loaded, has failed, or a loader thread has not been
    // joined yet.
    if (handle_ || !failure_.empty() || loader_.joinable()) return;
    try {
        loader_ = std::thread([this, startEntry] {
            // A failure is kept in failure_ by load().
            if (!load() || !startEntry) return;
            // A missing start entry is passed over, and the start's return value is not looked at
            // here.
            if (const auto start = reinterpret_cast<StartEntry>(::dlsym(handle_, startEntry)))
                start();
        });
    } catch (const std::system_error&) {
        // No thread: symbol() loads the module when it is asked for.
    }
}

Outcome RuntimeModule::locate()
{
    if (!path_.empty()) return Outcome::success();
    if (!failure_.empty()) return Outcome::failure(failure_);
    const std::string dir = programDirectory();
    std::vector<std::string> places;
    if (!dir.empty()) {
        places.push_back(dir);
        places.push_back(dir + "/../lib/tresk");
    }
    std::string looked;
    for (const std::string& place : places) {
        const std::string path = place + "/" + fileName_;
        // looked lists the directories tried for the error text, e.g. "/opt/t/bin,
        // /opt/t/bin/../lib/tresk".
        looked += (looked.empty() ? "" : ", ") + place;
        if (isRegularFile(path)) {
            path_ = path;
            return Outcome::success();
        }
    }
    failure_ = "the module " + fileName_ + " was not found (looked in " +
               (looked.empty() ? std::string("no directory: the program's own is unknown")
                               : looked) +
               ")";
    return Outcome::failure(failure_);
}

Outcome RuntimeModule::load()
{
    if (handle_) return Outcome::success();
    if (Outcome found = locate(); !found) return found;
    if (!failure_.empty()) return Outcome::failure(failure_);
    // Every symbol is resolved now, so that a module that cannot work (a
    // missing library) is refused here rather than in the middle of
    // writing.
    handle_ = ::dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_) return Outcome::success();
    const char* error = ::dlerror();
    failure_ = "cannot load the module " + path_ + ": " + (error ? error : "unknown error");
    return Outcome::failure(failure_);
}

OutcomeOf<void*> RuntimeModule::symbol(const char* name)
{
    if (loader_.joinable()) loader_.join();
    if (const Outcome loaded = load(); !loaded)
        return OutcomeOf<void*>::failure(loaded.reason());
    ::dlerror();
    void* address = ::dlsym(handle_, name);
    if (address) return OutcomeOf<void*>::success(address);
    const char* error = ::dlerror();
    return OutcomeOf<void*>::failure("the module " + fileName_ + " has no entry " + name +
                                     (error ? std::string(": ") + error : std::string()));
}
