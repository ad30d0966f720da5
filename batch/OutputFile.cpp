/*
 * Writes an output file safely. create opens a temporary file, the caller writes through the
 * stream, finish closes it and sets owner and mode, and commit puts the result in place. Usually
 * commit renames a temporary file beside the target over it. For existing targets that are not
 * regular files, or whose directory the user may not write, it instead copies the contents into
 * the target from a temporary file in TMPDIR or /tmp. The constructor records the target's
 * identity for sameFileAs and isFile, and the destructor removes an uncommitted temporary file.
 */
#include "batch/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>

namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

// The directory part of a path ("." when it has none).
std::string directoryOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    // Example: "a/b/c" gives "a/b" and "/x" gives "/".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    // Loops over short writes and retries writes interrupted by a signal.
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

OutputFile::OutputFile(std::string name) : name_(std::move(name)), target_(name_)
{
    struct stat st {};
    // A symbolic link is resolved so the rename replaces the file it points to rather than the
    // link itself. If realpath fails, the name is kept as the target.
    if (::lstat(name_.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        if (char* real = ::realpath(name_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    // Records the identity, permission bits and owner of an existing target, so they can be
    // compared and restored later.
    if (::stat(target_.c_str(), &st) == 0) {
        exists_ = true;
        regular_ = S_ISREG(st.st_mode);
        device_ = st.st_dev;
        inode_ = st.st_ino;
        mode_ = st.st_mode & 07777;
        owner_ = st.st_uid;
        group_ = st.st_gid;
    }
    const std::string dir = directoryOf(target_);
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
        // A not-yet-existing file is keyed by its resolved directory plus its base name, so
        // different spellings of one new path compare equal.
        pathKey_ = std::string(real) + "/" + baseOf(target_);
        std::free(real);
    } else {
        std::error_code ec;
        pathKey_ = std::filesystem::absolute(target_, ec).lexically_normal().string();
    }
}

OutputFile::~OutputFile()
{
    stream_.reset();
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
}

bool OutputFile::sameFileAs(const OutputFile& other) const
{
    // Existing files compare by device and inode, and new ones by path key.
    if (exists_ != other.exists_) return false;
    if (exists_) return device_ == other.device_ && inode_ == other.inode_;
    return pathKey_ == other.pathKey_;
}

bool OutputFile::isFile(dev_t device, ino_t inode) const
{
    return exists_ && device_ == device && inode_ == inode;
}

bool OutputFile::create(std::string& error)
{
    if (exists_) {
        struct stat st {};
        if (::stat(target_.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            error = reason(EISDIR);
            return false;
        }
        // The rename would replace a file that the user may not write.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            error = reason(errno);
            return false;
        }
    } else {
        // A new file: as created with open(2).
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }

    const std::string dir = directoryOf(target_);
    // Devices, FIFOs and other files that are not regular receive the copied contents and are
    // never replaced.
    copyAtCommit_ = exists_ && !regular_;
    int fd = -1;
    if (!copyAtCommit_) {
        // Hidden, beside the target; the base name is cut so that the
        // temporary name stays within the file system's limit.
        tempPath_ = dir + "/." + baseOf(target_).substr(0, 200) + ".XXXXXX";
        // mkstemp fills in the X characters of tempPath_ in place.
        fd = ::mkstemp(tempPath_.data());
        if (fd < 0) {
            const int why = errno;
            tempPath_.clear();
            // The fallback to copying is used only for an existing target with a permission or
            // read-only error; a new file in such a directory fails.
            if (!(exists_ && (why == EACCES || why == EPERM || why == EROFS))) {
                error = reason(why);
                return false;
            }
            // A writable file in a directory the user may not write.
            copyAtCommit_ = true;
        }
    }
    if (copyAtCommit_) {
        const char* tmpdir = std::getenv("TMPDIR");
        tempPath_ = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/treskqc.XXXXXX";
        fd = ::mkstemp(tempPath_.data());
        if (fd < 0) {
            error = reason(errno);
            tempPath_.clear();
            return false;
        }
    }
    ::close(fd);
    stream_.reset(new std::ofstream(tempPath_.c_str(),
                                    std::ios::out | std::ios::trunc | std::ios::binary));
    if (!stream_->is_open()) {
        error = reason(errno);
        return false;
    }
    return true;
}

bool OutputFile::finish(std::string& error)
{
    if (stream_) {
        // errno is reset so that a value left from an earlier call is not reported for this
        // failure.
        errno = 0;
        stream_->close();
        if (stream_->fail()) {
            error = errno != 0 ? reason(errno) : std::string("write error");
            return false;
        }
    }
    // Reopened: a writer that opens the file by name has written it.
    const int fd = ::open(tempPath_.c_str(), O_RDONLY);
    if (fd < 0) {
        error = reason(errno);
        return false;
    }
    bool ok = true;
    int why = 0;
    // On the copy path the target keeps its own inode, and with it its owner and mode, so only a
    // renamed file needs them set.
    if (!copyAtCommit_) {
        if (exists_ && ::fchown(fd, owner_, group_) != 0) {
            // Not allowed to give the file away: the group still can be
            // kept when the process belongs to it.
            const int groupKept = ::fchown(fd, static_cast<uid_t>(-1), group_);
            (void)groupKept;
        }
        // After the chown, which may clear the set-id bits.
        if (::fchmod(fd, mode_) != 0 || ::fsync(fd) != 0) {
            ok = false;
            why = errno;
        }
    }
    ::close(fd);
    if (!ok) error = reason(why);
    return ok;
}

bool OutputFile::copyIntoTarget(std::string& error) const
{
    const int in = ::open(tempPath_.c_str(), O_RDONLY);
    if (in < 0) {
        error = reason(errno);
        return false;
    }
    // Only regular files are truncated; devices and FIFOs are opened for writing as they are.
    const int out = ::open(target_.c_str(), O_WRONLY | (regular_ ? O_TRUNC : 0));
    if (out < 0) {
        error = reason(errno);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (!writeAll(out, buf, static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    // errno here comes from the failed read or write.
    if (!ok) error = reason(errno);
    ::close(in);
    // A close error is reported only when the copy succeeded, so the first error is kept.
    if (::close(out) != 0 && ok) {
        error = reason(errno);
        ok = false;
    }
    return ok;
}

bool OutputFile::commit(std::string& error, bool syncDirectory)
{
    // A second commit does nothing.
    if (committed_) return true;
    if (copyAtCommit_) {
        if (!copyIntoTarget(error)) return false;
        ::unlink(tempPath_.c_str());
    } else {
        // The rename replaces the target in one step, so readers see either the old file or the
        // new one.
        if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
            error = reason(errno);
            return false;
        }
        renamed_ = true;
        // The rename itself made durable.
        if (syncDirectory) OutputFile::syncDirectory(renamedInto());
    }
    committed_ = true;
    return true;
}

std::string OutputFile::renamedInto() const
{
    // Empty unless commit renamed the file, as the copy path never does.
    return renamed_ ? directoryOf(target_) : std::string();
}

void OutputFile::syncDirectory(const std::string& directory)
{
    // Best effort: failures to open or sync the directory are ignored.
    const int dfd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
