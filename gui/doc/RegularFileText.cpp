#include "doc/RegularFileText.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string RegularFileText::kindOf(unsigned mode)
{
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO (named pipe)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

bool RegularFileText::read(const std::string& path, std::string& text, std::string& reason)
{
    text.clear();
    reason.clear();
    // Opening a FIFO for reading waits for a writer unless it is opened
    // without waiting; a device may act on the open itself: what the path
    // names is looked at first, and only a regular file is opened.
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::string kind = kindOf(named.st_mode);
    if (!kind.empty()) {
        reason = "it is " + kind + ", not a regular file";
        return false;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    // The file opened may not be the one looked at (replaced meanwhile).
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    kind = kindOf(opened.st_mode);
    if (!kind.empty()) {
        reason = "it is " + kind + ", not a regular file";
        ::close(fd);
        return false;
    }
    if (opened.st_size > 0) text.reserve(static_cast<std::size_t>(opened.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (n == 0) break;
        if (errno == EINTR) continue;
        // EAGAIN: the file has no data now and would make a reader wait.
        reason = errno == EAGAIN || errno == EWOULDBLOCK
                     ? std::string("it gives no data without waiting for it (") +
                           std::strerror(errno) + ")"
                     : std::string(std::strerror(errno));
        ::close(fd);
        text.clear();
        return false;
    }
    ::close(fd);
    return true;
}
