/*
 * Emulates a numbered-property serial control over a POSIX terminal device: the property setters
 * route the port number, open flag, settings text, output text and file-transfer path to the port,
 * and store any other id. Opening resolves the device path, opens it non-blocking, checks that it
 * is a terminal and applies the termios settings parsed from the settings text. Output is written
 * at once, waiting for room with poll and, on the GUI thread, a nested event loop. A file transfer
 * runs in steps from a QTimer, reading 256-byte chunks and writing what the port takes. Both paths
 * share the byte counter and lastError.
 */
#include "message/SerialControl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Bytes sent per step of a file transfer.
constexpr std::size_t kTransferChunk = 256;
// How long one write may wait for room in the port's output buffer (ms).
constexpr int kWriteTimeoutMs = 2000;

// Maps the listed rates to termios constants; any other rate sets known to false and gives B9600.
speed_t speedOf(long baud, bool& known) {
    known = true;
    switch (baud) {
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: known = false; return B9600;
    }
}

std::string errnoText(const char* what, const std::string& path) {
    return std::string(what) + " " + path + ": " + std::strerror(errno);
}

}  // namespace

// An interval of 0 runs transferStep on each pass of the event loop once a transfer starts the
// timer.
SerialControl::SerialControl(QObject* parent) : QObject(parent), timer_(new QTimer(this)) {
    timer_->setInterval(0);
    connect(timer_, &QTimer::timeout, this, &SerialControl::transferStep);
}

SerialControl::~SerialControl() {
    if (transferFd_ >= 0) ::close(transferFd_);
    close();
}

// A path from setDevicePath wins over the environment variable, which wins over the default; port
// 1 with neither gives "/dev/ttyS0".
std::string SerialControl::devicePath(int port) const {
    auto it = devices_.find(port);
    if (it != devices_.end()) return it->second;
    const std::string var = "TRESK_COM" + std::to_string(port);
    if (const char* env = std::getenv(var.c_str()); env && *env) return env;
    return "/dev/ttyS" + std::to_string(port - 1);
}

// An empty path removes the override, so the port falls back to the environment or the default
// name.
void SerialControl::setDevicePath(int port, const std::string& path) {
    if (path.empty())
        devices_.erase(port);
    else
        devices_[port] = path;
}

void SerialControl::setIntProperty(int id, int value) {
    switch (id) {
    case PortNumber:
        port_ = value;
        break;
    case PortOpen:
        setPortOpen(value != 0);
        break;
    case TransferStatus:
        break;   // read only
    case Output:
        // A numeric output value is sent as the single character with that code.
        setTextProperty(Output, std::string(1, static_cast<char>(value)));
        break;
    default:
        // Any id not handled above is only stored and read back by intProperty; it changes nothing
        // on the port.
        plain_[id] = value;
        break;
    }
}

int SerialControl::intProperty(int id) const {
    switch (id) {
    case PortNumber: return port_;
    case PortOpen: return isOpen() ? 1 : 0;
    case TransferStatus: return status_;
    default: {
        auto it = plain_.find(id);
        return it == plain_.end() ? 0 : it->second;
    }
    }
}

void SerialControl::setTextProperty(int id, const std::string& text) {
    switch (id) {
    case Settings:
        settings_ = text;
        // On a closed port the text is kept and applied at the next open.
        if (isOpen()) applySettings();
        break;
    case Output:
        // Output to a closed port is dropped and leaves bytesWritten unchanged, so a caller
        // comparing the counter sees nothing sent.
        if (!isOpen()) {
            lastError_ = "output dropped: port not open";
            return;
        }
        // writeBytes counts each part the port takes, so after a failure bytesWritten tells how
        // much went out and lastError tells why.
        writeBytes(text.data(), text.size());
        break;
    case FileTransfer: {
        // Starting a transfer abandons any earlier one: its file is closed and its timer stopped.
        if (transferFd_ >= 0) {
            ::close(transferFd_);
            transferFd_ = -1;
        }
        timer_->stop();
        transferPath_ = text;
        if (!isOpen()) {
            failTransfer("file transfer: port not open");
            return;
        }
        transferFd_ = ::open(text.c_str(), O_RDONLY | O_CLOEXEC);
        if (transferFd_ < 0) {
            failTransfer(errnoText("cannot read", text));
            return;
        }
        // Leftover bytes of an abandoned transfer are dropped, and the stall clock starts from
        // now.
        pending_.clear();
        stall_.start();
        status_ = 1;   // in progress until the last byte is written
        timer_->setInterval(0);
        timer_->start();
        break;
    }
    default:
        break;
    }
}

std::string SerialControl::textProperty(int id) const {
    switch (id) {
    case Settings: return settings_;
    case FileTransfer: return transferPath_;
    default: return std::string();
    }
}

bool SerialControl::setPortOpen(bool wanted) {
    if (!wanted) {
        close();
        return true;
    }
    if (isOpen()) return true;
    return open();
}

bool SerialControl::open() {
    const std::string path = devicePath(port_);
    // Non-blocking so that a port waiting for carrier does not hang the
    // open; writes wait with poll() below.
    int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        lastError_ = errnoText("cannot open", path);
        return false;
    }
    // A path that opens but is not a terminal, such as a regular file, is refused before any
    // termios call.
    if (!isatty(fd)) {
        lastError_ = "not a serial device: " + path;
        ::close(fd);
        return false;
    }
    // fd_ is set before applySettings, which works on it; the byte count restarts with each open.
    fd_ = fd;
    written_ = 0;
    // A device that rejects the settings is closed again, leaving the open flag false.
    if (!applySettings()) {
        ::close(fd_);
        fd_ = -1;
        return false;
    }
    lastError_.clear();
    return true;
}

void SerialControl::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// "baud,parity,data bits,stop bits": raw mode, no flow control.
bool SerialControl::applySettings() {
    // Fields that are missing or unreadable keep these defaults: "19200,e,7,2" gives 19200 baud,
    // even parity, 7 data bits and 2 stop bits, while "4800,,7" keeps parity N and 1 stop bit.
    long baud = 9600;
    char parity = 'N';
    int dataBits = 8;
    int stopBits = 1;
    {
        const char* s = settings_.c_str();
        char* end = nullptr;
        long b = std::strtol(s, &end, 10);
        if (end != s) baud = b;
        if (end && *end == ',') {
            ++end;
            if (*end && *end != ',') parity = static_cast<char>(std::toupper(
                                              static_cast<unsigned char>(*end++)));
            if (*end == ',') {
                s = end + 1;
                long d = std::strtol(s, &end, 10);
                if (end != s) dataBits = static_cast<int>(d);
                if (*end == ',') {
                    s = end + 1;
                    long st = std::strtol(s, &end, 10);
                    if (end != s) stopBits = static_cast<int>(st);
                }
            }
        }
    }
    termios tio{};
    if (tcgetattr(fd_, &tio) != 0) {
        lastError_ = errnoText("cannot read settings of", devicePath(port_));
        return false;
    }
    // Raw mode sends bytes untouched, with no line-end translation and no echo.
    cfmakeraw(&tio);
    bool known = false;
    speed_t speed = speedOf(baud, known);
    if (!known) lastError_ = "unsupported baud rate " + std::to_string(baud) + ", 9600 used";
    cfsetispeed(&tio, speed);
    cfsetospeed(&tio, speed);
    // The size, parity, stop-bit and hardware flow-control bits are cleared first so the choices
    // below start from nothing; CLOCAL ignores the modem control lines.
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
    tio.c_cflag |= CLOCAL | CREAD;
    switch (dataBits) {
    case 5: tio.c_cflag |= CS5; break;
    case 6: tio.c_cflag |= CS6; break;
    case 7: tio.c_cflag |= CS7; break;
    default: tio.c_cflag |= CS8; break;
    }
    if (parity == 'E') tio.c_cflag |= PARENB;
    if (parity == 'O') tio.c_cflag |= PARENB | PARODD;
    if (stopBits == 2) tio.c_cflag |= CSTOPB;
    // Software flow control is off as well, so XON and XOFF characters are not taken as flow
    // control.
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    if (tcsetattr(fd_, TCSANOW, &tio) != 0) {
        lastError_ = errnoText("cannot set", devicePath(port_));
        return false;
    }
    return true;
}

// Loops until every byte is written, retrying on EINTR and waiting for room on EAGAIN (the port is
// non-blocking); any other error ends it.
bool SerialControl::writeBytes(const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, data + done, size - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            written_ += n;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (waitWritable(kWriteTimeoutMs)) continue;
            // waitWritable clears lastError and sets it only on a port error, so an empty one here
            // means the wait ran out of time.
            if (lastError_.empty())
                lastError_ = "write timed out on " + devicePath(port_);
            return false;
        }
        lastError_ = errnoText("write failed on", devicePath(port_));
        return false;
    }
    return true;
}

bool SerialControl::waitWritable(int timeoutMs) {
    lastError_.clear();
    // ready gives -1 for a closed port or a port error, 0 for no room within ms, and 1 for room.
    auto ready = [this](int ms) {
        if (!isOpen()) return -1;
        pollfd p{fd_, POLLOUT, 0};
        int r;
        do {
            r = ::poll(&p, 1, ms);
        } while (r < 0 && errno == EINTR);
        if (r < 0 || (r > 0 && (p.revents & (POLLERR | POLLHUP | POLLNVAL)))) return -1;
        return r > 0 ? 1 : 0;
    };
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread()) {
        // No event loop to keep going: wait in poll().
        const int r = ready(timeoutMs);
        if (r < 0) lastError_ = "write failed on " + devicePath(port_);
        return r > 0;
    }
    QElapsedTimer waited;
    waited.start();
    while (true) {
        // Each pass checks the port without waiting; a handler run by the loop may have closed it,
        // and that is reported as dropped output.
        const int r = ready(0);
        if (r < 0) {
            lastError_ = isOpen() ? "write failed on " + devicePath(port_)
                                  : "output dropped: port closed";
            return false;
        }
        if (r > 0) return true;
        // The remaining time shrinks with each pass: with 2000 ms allowed and 1500 ms already
        // waited, this pass waits at most 500 ms.
        const qint64 left = timeoutMs - waited.elapsed();
        if (left <= 0) return false;
        // The loop sleeps until the port has room, the time is up or a
        // window message arrives.
        QEventLoop loop;
        // The notifier and timer belong to this pass and are destroyed when it ends, so they are
        // built again after each wake-up.
        QSocketNotifier room(static_cast<qintptr>(fd_), QSocketNotifier::Write);
        QTimer limit;
        limit.setSingleShot(true);
        connect(&room, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        limit.start(static_cast<int>(left));
        // An ending program leaves the loop at once: count it as a timeout.
        if (loop.exec() != 0) return ready(0) > 0;
    }
}

// One step of a file transfer: as much of the pending chunk as the port
// takes without waiting, then the next chunk of the file. A port that takes
// nothing for the stall limit fails the transfer.
void SerialControl::transferStep() {
    if (transferFd_ < 0) {
        timer_->stop();
        return;
    }
    if (!isOpen()) {
        failTransfer("file transfer: port closed");
        return;
    }
    // A new chunk is read only once the previous one is fully written, so the bytes go out in file
    // order.
    if (pending_.empty()) {
        char buf[kTransferChunk];
        ssize_t n;
        do {
            n = ::read(transferFd_, buf, sizeof buf);
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            failTransfer(errnoText("cannot read", transferPath_));
            return;
        }
        // End of file with nothing pending means every byte went out, and status 0 marks success.
        if (n == 0) {
            ::close(transferFd_);
            transferFd_ = -1;
            timer_->stop();
            status_ = 0;
            return;
        }
        pending_.assign(buf, static_cast<std::size_t>(n));
    }
    ssize_t n;
    do {
        n = ::write(fd_, pending_.data(), pending_.size());
    } while (n < 0 && errno == EINTR);
    // Progress restarts the stall clock and brings the next step on the next pass of the loop.
    if (n > 0) {
        pending_.erase(0, static_cast<std::size_t>(n));
        written_ += n;
        stall_.restart();
        timer_->setInterval(0);
        // Any positive value means busy; keep it positive.
        status_ = status_ >= 1000000 ? 1 : status_ + 1;
        return;
    }
    // A port with no room (EAGAIN) is not an error here; it falls through to the stall check.
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
        failTransfer(errnoText("write failed on", devicePath(port_)));
        return;
    }
    // The limit is shown in seconds: 30000 ms reads "30 s".
    if (stall_.elapsed() > stallMs_) {
        char limit[32];
        std::snprintf(limit, sizeof limit, "%.3g s", stallMs_ / 1000.0);
        failTransfer(devicePath(port_) + " took no data for " + limit);
        return;
    }
    timer_->setInterval(10);   // the output buffer is full: wait a little
}

// Status -1 stays until the next transfer, and lastError keeps the reason for the caller's report.
void SerialControl::failTransfer(const std::string& why) {
    lastError_ = why;
    if (transferFd_ >= 0) ::close(transferFd_);
    transferFd_ = -1;
    pending_.clear();
    timer_->stop();
    status_ = -1;
}
