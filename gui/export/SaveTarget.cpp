/*
 * Saves one user file in a fixed order: open refuses an open sounding's file or a configuration
 * file in use, then creates the temporary file. The content then goes through stream() or
 * writeByName(). Finally commit() puts the file in place, or failureReason() is called after a
 * writer on stream() fails.
 */
#include "export/SaveTarget.h"

#include "dialogs/ConfigFileRegistry.h"
#include "export/OpenSoundingFiles.h"
#include "export/StreamPipe.h"

#include <sys/stat.h>

const char* const SaveTarget::kSoundingFileReason = "It is the file of an open sounding";
const char* const SaveTarget::kConfigFileReason = "It is the program's configuration file";

namespace {

// True when the target is a configuration file in use, by device and inode
// whatever the names.
bool isConfigFile(const OutputFile& file)
{
    for (const std::string& path : ConfigFileRegistry::filesInUse()) {
        struct stat st {};
        // A registered path that stat cannot reach is skipped.
        if (::stat(path.c_str(), &st) == 0 && file.isInput(st)) return true;
    }
    return false;
}

}  // namespace

SaveTarget::SaveTarget(const std::string& path) : file_(path) {}

bool SaveTarget::open(std::string& reason)
{
    // Both refusals return before create(), so nothing is made on disk.
    if (OpenSoundingFiles::holds(file_)) {
        reason = kSoundingFileReason;
        return false;
    }
    if (isConfigFile(file_)) {
        reason = kConfigFileReason;
        return false;
    }
    const Outcome created = file_.create();
    if (!created) reason = created.reason();
    return created.ok();
}

bool SaveTarget::writeByName(const std::function<bool(const std::string& path)>& write,
                             std::string& reason)
{
    StreamPipe pipe(file_.stream());
    if (!pipe.open(reason)) return false;
    const bool written = write(pipe.path());
    // finish() runs even when write returned false, so the copy thread is joined and the pipe
    // closed before the caller commits.
    reason = pipe.finish();
    return written && reason.empty();
}

std::string SaveTarget::failureReason()
{
    return file_.finish().reason();
}

bool SaveTarget::commit(std::string& reason)
{
    Outcome done = file_.finish();
    // The temporary file replaces the target only after finish() succeeded.
    if (done) done = file_.commit();
    if (!done) reason = done.reason();
    return done.ok();
}

bool SaveTarget::saveByName(const std::string& path,
                            const std::function<bool(const std::string& path)>& write,
                            std::string& reason)
{
    SaveTarget target(path);
    // Each step runs only when the one before it succeeded, so reason holds the first failure's
    // reason.
    return target.open(reason) && target.writeByName(write, reason) && target.commit(reason);
}
