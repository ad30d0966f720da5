#include "export/StreamPipe.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

StreamPipe::StreamPipe(std::ostream& out) : out_(out) {}

StreamPipe::~StreamPipe()
{
    finish();
}

bool StreamPipe::open(std::string& reason)
{
    if (::pipe2(data_, O_CLOEXEC) != 0 || ::pipe2(stop_, O_CLOEXEC) != 0) {
        reason = std::strerror(errno);
        closeAll();
        return false;
    }
    path_ = "/proc/self/fd/" + std::to_string(data_[1]);
    // The writer opens the pipe by that name: without /proc it cannot.
    if (::access(path_.c_str(), W_OK) != 0) {
        reason = std::strerror(errno);
        closeAll();
        return false;
    }
    thread_ = std::thread([this] { copy(); });
    return true;
}

void StreamPipe::copy()
{
    char buffer[1 << 16];
    // Copies one read's worth; false at the end of the data.
    auto copyOnce = [&]() {
        const ssize_t n = ::read(data_[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) return true;
        if (n <= 0) return false;   // end of file, or nothing more (after the stop)
        if (error_ == 0) {
            errno = 0;
            out_.write(buffer, n);
            // The reason of the call that failed, taken at once.
            if (!out_) error_ = errno != 0 ? errno : EIO;
        }
        // After a failure the rest is still read, so the writer never waits.
        return true;
    };
    for (;;) {
        pollfd ready[2] = {{data_[0], POLLIN, 0}, {stop_[0], POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        if (ready[0].revents != 0) {
            if (!copyOnce()) break;
            continue;
        }
        if (ready[1].revents != 0) {
            // The writer is done: everything it wrote is in the pipe.
            ::fcntl(data_[0], F_SETFL, ::fcntl(data_[0], F_GETFL) | O_NONBLOCK);
            while (copyOnce()) {
            }
            break;
        }
    }
}

std::string StreamPipe::finish()
{
    if (thread_.joinable()) {
        const char done = 1;
        while (::write(stop_[1], &done, 1) < 0 && errno == EINTR) {
        }
        thread_.join();
    }
    closeAll();
    return error_ != 0 ? std::strerror(error_) : std::string();
}

void StreamPipe::closeAll()
{
    for (int* fd : {&data_[0], &data_[1], &stop_[0], &stop_[1]}) {
        if (*fd >= 0) ::close(*fd);
        *fd = -1;
    }
}
