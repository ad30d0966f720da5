#include "output/OutputFile.h"

#include "process/SignalCleanup.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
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
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string baseOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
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
    // A symbolic link is followed to the file it names, along a chain of
    // links, also when that file does not exist yet: the new file is then
    // made there and the link kept.
    struct stat st {};
    for (int hops = 0; ::lstat(target_.c_str(), &st) == 0 && S_ISLNK(st.st_mode); ++hops) {
        // As many links as the system follows in one path (Linux: 40).
        if (hops == kMostLinks) {
            linkError_ = ELOOP;
            break;
        }
        char text[PATH_MAX];
        const ssize_t n = ::readlink(target_.c_str(), text, sizeof text);
        if (n < 0 || n == static_cast<ssize_t>(sizeof text)) {
            linkError_ = n < 0 ? errno : ENAMETOOLONG;
            break;
        }
        const std::string to(text, static_cast<std::size_t>(n));
        if (to.empty()) break;
        // A relative link is read from the directory of the link.
        const std::string::size_type slash = target_.rfind('/');
        target_ = (to[0] == '/' || slash == std::string::npos) ? to
                                                               : target_.substr(0, slash + 1) + to;
        linked_ = true;
    }
    if (linkError_ == 0 && ::stat(target_.c_str(), &st) == 0) describeExisting(st);
    // A link that the system resolves otherwise than by its text: the
    // descriptor links of /proc name the open file itself, which may have
    // no path (/dev/stdout -> /proc/self/fd/1 -> "pipe:[...]"). The output
    // is then the file that the system opens by the name, written into at
    // commit as a device is.
    struct stat opened {};
    if (linked_ && linkError_ == 0 && ::stat(name_.c_str(), &opened) == 0 &&
        !(exists_ && device_ == opened.st_dev && inode_ == opened.st_ino)) {
        target_ = name_;
        linked_ = false;
        byDescriptorLink_ = true;
        describeExisting(opened);
    }
    const std::string dir = directoryOf(target_);
    if (char* real = ::realpath(dir.c_str(), nullptr)) {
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
    if (fd_ >= 0) ::close(fd_);
    if (!tempPath_.empty() && !committed_) ::unlink(tempPath_.c_str());
    SignalCleanup::remove(cleanupSlot_);
}

bool OutputFile::sameFileAs(const OutputFile& other) const
{
    if (exists_ != other.exists_) return false;
    if (exists_) return device_ == other.device_ && inode_ == other.inode_;
    return pathKey_ == other.pathKey_;
}

bool OutputFile::isFile(dev_t device, ino_t inode) const
{
    return exists_ && device_ == device && inode_ == inode;
}

bool OutputFile::isInput(const struct stat& input) const
{
    return (S_ISREG(input.st_mode) || S_ISFIFO(input.st_mode)) &&
           isFile(input.st_dev, input.st_ino);
}

Outcome OutputFile::create()
{
    if (linkError_ != 0) {
        return Outcome::failure(reason(linkError_));
    }
    // A link's problems are those of the file it names.
    const std::string about = linked_ ? target_ + ": " : std::string();
    const std::string dir = directoryOf(target_);
    // The file system's limit on a name in that directory; not known when
    // the directory is missing (creating the file then says so).
    const long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    if (exists_) {
        if (directory_ || socket_) {
            // As open(2) says of each.
            return Outcome::failure(about + reason(directory_ ? EISDIR : ENXIO));
        }
        // The rename would replace a file that the user may not write.
        if (::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
            return Outcome::failure(about + reason(errno));
        }
    } else {
        // The final name must fit the file system before anything is
        // written: the temporary file's name is shorter and would pass.
        const long pathMax = ::pathconf(dir.c_str(), _PC_PATH_MAX);
        if ((nameMax > 0 && baseOf(target_).size() > static_cast<std::size_t>(nameMax)) ||
            (pathMax > 0 && target_.size() >= static_cast<std::size_t>(pathMax))) {
            return Outcome::failure(about + reason(ENAMETOOLONG));
        }
        // A new file: as created with open(2).
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }

    // In a sticky directory (/tmp) only the owner of a file, or of the
    // directory, may rename over it: another user's writable file there is
    // written into at commit, as in a directory the user may not write.
    struct stat directory {};
    const bool renameRefused = exists_ && ::geteuid() != 0 && owner_ != ::geteuid() &&
                               ::stat(dir.c_str(), &directory) == 0 &&
                               (directory.st_mode & S_ISVTX) && directory.st_uid != ::geteuid();
    copyAtCommit_ = exists_ && (!regular_ || byDescriptorLink_ || renameRefused);
    // Made and recorded for removal on a signal as one step.
    SignalCleanup::hold();
    if (!copyAtCommit_) {
        // Hidden, beside the target; the base name is cut so that the
        // temporary name (8 characters more) stays within the limit.
        const std::size_t keep =
            nameMax >= _POSIX_NAME_MAX ? std::min<std::size_t>(200, nameMax - 8) : 200;
        tempPath_ = dir + "/." + baseOf(target_).substr(0, keep) + ".XXXXXX";
        fd_ = ::mkstemp(tempPath_.data());
        if (fd_ < 0) {
            const int why = errno;
            tempPath_.clear();
            if (!(exists_ && (why == EACCES || why == EPERM || why == EROFS))) {
                SignalCleanup::release();
                return Outcome::failure(about + reason(why));
            }
            // A writable file in a directory the user may not write.
            copyAtCommit_ = true;
        }
    }
    if (copyAtCommit_) {
        const char* tmpdir = std::getenv("TMPDIR");
        const std::string temporaryDirectory = tmpdir && *tmpdir ? tmpdir : "/tmp";
        tempPath_ = temporaryDirectory + "/treskqc.XXXXXX";
        fd_ = ::mkstemp(tempPath_.data());
        if (fd_ < 0) {
            const int why = errno;
            tempPath_.clear();
            SignalCleanup::release();
            // The fault is the temporary directory's, not the target's.
            return Outcome::failure(temporaryDirectory + ": " + reason(why));
        }
    }
    cleanupSlot_ = SignalCleanup::add(tempPath_);
    SignalCleanup::release();
    stream_.reset(new std::ofstream(tempPath_.c_str(),
                                    std::ios::out | std::ios::trunc | std::ios::binary));
    if (!stream_->is_open()) {
        return Outcome::failure(reason(errno));
    }
    return Outcome::success();
}

std::string OutputFile::writerPath() const
{
    // Through the open descriptor, the name is opened only while it is
    // still there: a writer (on a thread of its own) that creates its file
    // by name cannot make it again after a signal has removed it.
    const std::string viaDescriptor = "/proc/self/fd/" + std::to_string(fd_);
    if (fd_ >= 0 && ::access(viaDescriptor.c_str(), F_OK) == 0) return viaDescriptor;
    return tempPath_;
}

Outcome OutputFile::finish()
{
    if (stream_) {
        errno = 0;
        stream_->close();
        if (stream_->fail()) {
            return Outcome::failure(errno != 0 ? reason(errno) : std::string("write error"));
        }
    }
    // Reopened: a writer that opens the file by name has written it.
    const int fd = ::open(tempPath_.c_str(), O_RDONLY);
    if (fd < 0) {
        return Outcome::failure(reason(errno));
    }
    bool ok = true;
    int why = 0;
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
    return ok ? Outcome::success() : Outcome::failure(reason(why));
}

void OutputFile::describeExisting(const struct stat& st)
{
    exists_ = true;
    regular_ = S_ISREG(st.st_mode);
    directory_ = S_ISDIR(st.st_mode);
    socket_ = S_ISSOCK(st.st_mode);
    device_ = st.st_dev;
    inode_ = st.st_ino;
    mode_ = st.st_mode & 07777;
    owner_ = st.st_uid;
    group_ = st.st_gid;
}

Outcome OutputFile::copyIntoTarget() const
{
    const int in = ::open(tempPath_.c_str(), O_RDONLY);
    if (in < 0) {
        return Outcome::failure(reason(errno));
    }
    const int out = ::open(target_.c_str(), O_WRONLY | (regular_ ? O_TRUNC : 0));
    if (out < 0) {
        const std::string why = reason(errno);
        ::close(in);
        return Outcome::failure(why);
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
    std::string why;
    if (!ok) why = reason(errno);
    ::close(in);
    if (::close(out) != 0 && ok) {
        why = reason(errno);
        ok = false;
    }
    return ok ? Outcome::success() : Outcome::failure(why);
}

Outcome OutputFile::commit(bool syncDirectory)
{
    if (committed_) return Outcome::success();
    if (copyAtCommit_) {
        if (Outcome copied = copyIntoTarget(); !copied) return copied;
        ::unlink(tempPath_.c_str());
        SignalCleanup::remove(cleanupSlot_);
    } else {
        if (::rename(tempPath_.c_str(), target_.c_str()) != 0) {
            return Outcome::failure(reason(errno));
        }
        renamed_ = true;
        SignalCleanup::remove(cleanupSlot_);
        // The rename itself made durable.
        if (syncDirectory) OutputFile::syncDirectory(renamedInto());
    }
    committed_ = true;
    return Outcome::success();
}

std::string OutputFile::renamedInto() const
{
    return renamed_ ? directoryOf(target_) : std::string();
}

void OutputFile::syncDirectory(const std::string& directory)
{
    const int dfd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}
