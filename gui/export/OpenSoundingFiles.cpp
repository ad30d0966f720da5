/*
 * Keeps one process-wide list of the paths that sounding windows opened, with one entry for each
 * add. An output is matched against the list by asking it whether the file now at each path is its
 * input.
 */
#include "export/OpenSoundingFiles.h"

#include "output/OutputFile.h"

#include <sys/stat.h>

#include <algorithm>

std::vector<std::string>& OpenSoundingFiles::paths()
{
    // A function-local static is built on first use. Duplicate paths are kept, so a file open in
    // two windows needs two removes.
    static std::vector<std::string> open;
    return open;
}

void OpenSoundingFiles::add(const std::string& path)
{
    if (!path.empty()) paths().push_back(path);
}

void OpenSoundingFiles::remove(const std::string& path)
{
    std::vector<std::string>& open = paths();
    const auto at = std::find(open.begin(), open.end(), path);
    // Only the first match is erased, which undoes exactly one add.
    if (at != open.end()) open.erase(at);
}

bool OpenSoundingFiles::holds(const OutputFile& output)
{
    // The file that is at the sounding's name now: the one a save would
    // replace.
    for (const std::string& path : paths()) {
        struct stat st {};
        // A path whose file is gone fails stat and is skipped.
        if (::stat(path.c_str(), &st) == 0 && output.isInput(st)) return true;
    }
    return false;
}

bool OpenSoundingFiles::holds(const std::string& path)
{
    return holds(OutputFile(path));
}
