#pragma once

// What the fuzz targets share: one scratch file in a private directory
// (in memory when the system has a tmpfs at /dev/shm: every input writes
// it), removed when the fuzzer ends, and the report of a finding, which
// aborts so that libFuzzer saves the input. Header only, like
// SoundingChain.h.

#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

class FuzzScratch {
public:
    // The scratch file's path; the first call names the file, makes its
    // directory and arranges the removal at exit. Call it from the target's
    // initialisation, so the file exists before the exit handler is set.
    static const std::string& file(const char* name = "scratch")
    {
        static const std::string path = [name] {
            char shm[] = "/dev/shm/tresk-fuzz-XXXXXX";
            char tmp[] = "/tmp/tresk-fuzz-XXXXXX";
            const char* made = mkdtemp(shm);
            if (!made)
                made = mkdtemp(tmp);
            return std::string(made ? made : "/tmp") + "/" + name;
        }();
        // Registered after the path is made, so the path is still there
        // when the handler runs (exit handlers and static destructors run
        // in the reverse order of their registration).
        static const bool removed = std::atexit(remove) == 0;
        (void)removed;
        return path;
    }

    [[noreturn]] static void finding(const std::string& what, const std::string& detail = "")
    {
        std::fprintf(stderr, "finding: %s\n", what.c_str());
        if (!detail.empty())
            std::fprintf(stderr, "%s\n", detail.c_str());
        std::abort();
    }

private:
    static void remove()
    {
        const std::string& f = file();
        std::remove(f.c_str());
        rmdir(f.substr(0, f.rfind('/')).c_str());
    }
};
